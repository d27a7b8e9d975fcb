#pragma once
// The back end of typeMediation 0: the mediation service and the ad network side by side. Each
// mediation interstitial or rewarded load is followed by a network load from the cheapest floor
// that beats the mediation ad's revenue by `valueAdd`; at show time the network ad wins unless
// the mediation value is higher than the network floor. After a network ad has been shown, the
// next one is asked from a higher floor (or the benchmark unit). Failed mediation and app-open
// loads retry after 2^min(6, n) seconds of game time. Every paid impression is reported
// through FirebaseEvent.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/services/ad_mediation.h"
#include "engine/services/ad_network.h"
#include "game/ads/struct_id.h"

namespace game {

class AdsControl;
template <class B>
class MediationListeners;

class AdmobVsMaxMediationManager : public rt::Component {
  RT_INSPECTABLE(AdmobVsMaxMediationManager)
 public:
  /// The facade whose shared flags this back end sets; null means AdsControl::Instance.
  rt::Ref<AdsControl> adsControl;
  /// The services to use; null means rt::Services (tests put fakes here).
  rt::AdMediationService* mediationService = nullptr;
  rt::AdNetworkService* networkService = nullptr;

  std::string maxSDK;
  std::string idFAMax, idRWMax, idBNMax, idOpenAds;
  std::string idOpenAdAdmob;
  /// 0: app-open ads from the mediation service; 1: from the ad network; other: none.
  int typeOpenAd = 0;
  /// Network floor ladders, sorted by value ascending.
  std::vector<StructID> listManualIDFA, listManualIDRW;
  StructID benchmarkFA, benchmarkRW;
  /// Margin in floor units added to the mediation value before a floor is chosen.
  float valueAdd = 0;

  bool initMax = false;         ///< the mediation service was asked to start
  bool initingMax = false;      ///< its start is under way
  bool InitSuccessMax = false;  ///< its last start succeeded
  bool initAdmob = false;       ///< the ad network was asked to start
  bool initingAdmob = false;    ///< its start is under way
  bool isInit = false;          ///< the ad network has started

  /// Attribution source names passed with every revenue report.
  std::string mediationSource = "max";
  std::string networkSource = "admob";

  int interstitialRetryAttempt = 0, rewardedRetryAttempt = 0, openAdsRetryAttempt = 0;
  /// Revenue per impression of the last mediation interstitial / rewarded ad loaded.
  double faValueMax = 0, rwValueMax = 0;
  bool isLoadingFAAdmob = false, isLoadingRWAdmob = false;
  /// Floor (per thousand) of the network unit chosen last, per kind.
  double valueFAAdmob = 0, valueRWAdmob = 0;
  bool isShowingBanner = false;

  /// The loaded network ads, if any.
  std::shared_ptr<rt::NetworkFullScreenAd> interstitialAd, _rewardedAd, appOpenAdAdmob;

  void OnDestroyed() override;

  /// Stores the units and ladders (sorted), starts the mediation service unless it was asked
  /// before, and starts the ad network. `structIDsBN` is not used.
  void Init(std::string maxSDK, std::string idFaMax, std::string idRWMax, std::string idBnMax,
            std::string idOpenAds, std::string idOpenAdsAdmob, int typeOpenAds, float valueadd,
            std::vector<StructID> structIDsFA, std::vector<StructID> structIDsRW,
            std::vector<StructID> structIDsBN, StructID benchmarkFA, StructID benchmarkRW);
  /// Like Init, but the mediation service is always started again.
  void ReInit(std::string maxSDK, std::string idFaMax, std::string idRWMax, std::string idBnMax,
              std::string idOpenAds, std::string idOpenAdsAdmob, int typeOpenAds, float valueadd,
              std::vector<StructID> structIDsFA, std::vector<StructID> structIDsRW,
              std::vector<StructID> structIDsBN, StructID benchmarkFA, StructID benchmarkRW);
  /// Asks the facade to restart this back end when `isForce`, or when the mediation service is
  /// neither starting nor started.
  void ReInit(bool isForce);
  /// Stops the back end for good (until the next Init): drops every handler, retry and held
  /// ad, so nothing of it reports revenue or touches the facade again.
  void Stop();

  /// An interstitial is ready on either side.
  bool GetFA();
  /// Shows an interstitial (see the class comment for the choice). False, with no event to
  /// follow, when a full-screen ad is already showing or nothing could be shown.
  bool ShowForceAds();
  /// A rewarded ad is ready on either side.
  bool CheckRewardReady();
  /// Shows a rewarded ad; false when nothing could be shown.
  bool ShowRewarded();
  /// Shows the app-open ad of the chosen source if one is ready; false otherwise.
  bool ShowOpenAdIfReady();
  /// Shows the banner once (later calls do nothing).
  void ShowBanner();

  /// Loads of the mediation side (also the retry targets).
  void LoadInterstitial();
  void LoadRewarded();
  void LoadOpenAds();
  /// Network loads for a mediation value `v` (revenue per impression).
  void LoadInterstitialAdAdmob(double v, bool withBenchmark);
  void LoadRewardedAdAdmob(double v, bool withBenchmark);

  /// Network unit for a mediation interstitial / rewarded value (stores the chosen floor), or
  /// "" when none may be loaded now.
  std::string GetIDFA(double curV);
  std::string GetIDFAWithBenchmark(double curV);
  std::string GetIDRW(double curV);
  std::string GetIDRWWithBenchmark(double curV);

  /// The floor choice on a sorted ladder for a target in floor units: the first entry, among
  /// all but the last, whose value is at least `target`; else the last. "" for an empty ladder.
  /// `chosen` gets the entry's value.
  static std::string PickFloor(const std::vector<StructID>& ladder, double target, double& chosen);
  /// The benchmark when it is available and `target` is at most its value; else PickFloor.
  static std::string PickFloorWithBenchmark(const std::vector<StructID>& ladder,
                                            const StructID& benchmark, double target,
                                            double& chosen);
  /// Seconds before the retry after the n-th failed load in a row: 2^min(6, n) (2 .. 64).
  static float RetryDelay(int n);

  rt::AdMediationService& Mediation();
  rt::AdNetworkService& Network();

 private:
  AdsControl* Facade() const;
  void Store(std::string maxSDK, std::string idFaMax, std::string idRWMax, std::string idBnMax,
             std::string idOpenAds, std::string idOpenAdsAdmob, int typeOpenAds, float valueadd,
             std::vector<StructID> structIDsFA, std::vector<StructID> structIDsRW,
             StructID benchmarkFA, StructID benchmarkRW);
  void StartMediation();
  void StartNetwork();
  void OnMediationStarted(const rt::MediationSdkConfiguration& configuration);
  void OnNetworkStarted();
  std::string ChooseUnit(bool rewarded, double curV, bool withBenchmark);

  // Handlers (admob_vs_max_mediation_handlers.cpp; the mediation listeners are
  // mediation_listeners.h).
  friend class MediationListeners<AdmobVsMaxMediationManager>;
  /// A mediation ad has loaded: ask the network for an ad above its value.
  void InterstitialLoaded(double revenue);
  void RewardedLoaded(double revenue);
  void OnNetworkInterstitialLoaded(rt::NetworkLoadResult result);
  void OnNetworkRewardedLoaded(rt::NetworkLoadResult result);
  void LoadOpenAdAdmob();
  void OnNetworkOpenAdLoaded(rt::NetworkLoadResult result);
  /// A network interstitial / rewarded ad has ended: reload one step up the ladder.
  rt::Routine ReloadInterstitialAdmob();
  rt::Routine ReloadRewardedAdmob();
  void ReportNetworkRevenue(const rt::AdValue& value, const std::string& adNetwork);
  /// A full-screen ad of this back end has left the screen.
  void EndFullScreen(bool interstitial, bool rewarded);
  /// Makes a handler that runs `fn` only while this start of the back end is current.
  template <class Fn>
  auto Guard(Fn fn);

  unsigned generation_ = 0;       // bumped by Stop: handlers of older starts do nothing
  unsigned mediationStarts_ = 0;  // only the latest mediation start's completion counts
};

}  // namespace game

namespace game {

template <class Fn>
auto AdmobVsMaxMediationManager::Guard(Fn fn) {
  return [self = rt::Ref<AdmobVsMaxMediationManager>(this), gen = generation_,
          fn = std::move(fn)](auto&&... args) {
    AdmobVsMaxMediationManager* m = self.get();
    if (m == nullptr || m->generation_ != gen) return;
    fn(*m, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace game
