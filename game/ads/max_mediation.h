#pragma once
// The mediation service on its own, for typeMediation 1 and 2. It loads the interstitial, the
// rewarded ad and the app-open ad, reports whether each is ready and what it pays, and shows
// them; the facade compares its values with the network loader beside it. When "banner_type"
// is 0 it also serves the banner. Failed loads retry after 2^min(6, n) seconds of game time;
// every paid impression is reported through FirebaseEvent.

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/services/ad_mediation.h"

namespace game {

class AdsControl;
template <class B>
class MediationListeners;

class MaxMediation : public rt::Component {
  RT_INSPECTABLE(MaxMediation)
 public:
  /// The facade whose shared flags this back end sets; null means AdsControl::Instance.
  rt::Ref<AdsControl> adsControl;
  /// The service to use; null means rt::Services (tests put a fake here).
  rt::AdMediationService* mediationService = nullptr;

  std::string maxSDK;
  std::string idFAMax, idRWMax, idBNMax, idOpenAds;
  /// The service has been asked to start (once per run of this back end).
  bool initMax = false;
  /// Attribution source name passed with every revenue report.
  std::string mediationSource = "max";
  int interstitialRetryAttempt = 0, rewardedRetryAttempt = 0;
  /// Never reset: once six app-open loads have failed, every later retry waits 64 s.
  int openAdsRetryAttempt = 0;
  /// Revenue per impression of the last interstitial / rewarded ad loaded.
  double faValue = 0, rwValue = 0;
  bool isShowingBanner = false;

  void OnDestroyed() override;

  /// Stores the key and units (logging the units, never the key) and starts the service
  /// unless it was asked to start before.
  void Init(std::string maxSDK, std::string idFaMax, std::string idRWMax, std::string idBnMax,
            std::string idOpenAds);
  /// Stops this back end until the next Init: handlers, retries and the banner are dropped.
  void Stop();

  /// faValue while an interstitial is ready (and the service was asked to start), else -1.
  double GetFA();
  /// rwValue while a rewarded ad is ready (and the service was asked to start), else -1.
  double GetRW();
  /// Shows the ready interstitial unless a full-screen ad is on screen; false when nothing
  /// was shown (no event follows then).
  bool ShowForceAds();
  /// Shows the ready rewarded ad; false when nothing was shown.
  bool ShowRewarded();
  /// Shows the app-open ad when one is ready and no full-screen ad is on screen.
  bool ShowOpenAdIfReady();
  /// Shows the mediation banner once (the facade has already chosen it by "banner_type").
  void ShowBanner();

  /// Loads (also the retry targets).
  void LoadInterstitial();
  void LoadRewarded();
  void LoadOpenAds();

  rt::AdMediationService& Mediation();

 private:
  friend class MediationListeners<MaxMediation>;
  AdsControl* Facade() const;
  void OnStarted();
  /// A mediation ad has loaded: keep its value for the facade's comparison.
  void InterstitialLoaded(double revenue);
  void RewardedLoaded(double revenue);
  void EndFullScreen(bool interstitial, bool rewarded);
  /// Shows a ready full-screen ad of `format`; `overAnother` lets it go ahead while the facade
  /// counts an ad as up.
  bool ShowFullScreen(rt::AdFormat format, const std::string& unit, bool overAnother);
  template <class Fn>
  auto Guard(Fn fn);

  unsigned generation_ = 0;  // bumped by Stop: handlers of older starts do nothing
};

template <class Fn>
auto MaxMediation::Guard(Fn fn) {
  return
      [self = rt::Ref<MaxMediation>(this), gen = generation_, fn = std::move(fn)](auto&&... args) {
        MaxMediation* m = self.get();
        if (m == nullptr || m->generation_ != gen) return;
        fn(*m, std::forward<decltype(args)>(args)...);
      };
}

}  // namespace game
