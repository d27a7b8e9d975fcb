#pragma once
// What the two ad-network loaders of typeMediation 1 and 2 share: each keeps one network
// interstitial and one network rewarded ad loaded by walking a list of ad units from the
// highest price floor down. A failed step moves one unit down after a pause; a success, and
// every shown ad, send the next load back to the top. How the walk picks its unit is the
// loader's own (AdmobManualManager, AdmobAutoFloorManager).
//
// The pause after a failure is the settings' `timeDelayLoad`, but never less than the
// back-off 2^min(6, n) seconds of game time for the n-th failure in a row (so at least 2 s even
// when the settings leave the delay out); a unit with an empty id fails its step without a
// request.

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/services/ad_network.h"

namespace game {

class AdsControl;

class AdmobLoaderBase : public rt::Component {
  RT_INSPECTABLE(AdmobLoaderBase)
 public:
  /// The facade whose shared flags the loader sets; null means AdsControl::Instance.
  rt::Ref<AdsControl> adsControl;
  /// The network to use; null means rt::Services (tests put a fake here).
  rt::AdNetworkService* networkService = nullptr;

  bool initAdmob = false;  ///< the ad network has been asked to start (once per loader)
  bool isInit = false;     ///< the ad network has started; nothing is loaded before
  /// Seconds of game time between a failed load and the next step (`timeDelayLoad`).
  float delayTime = 0;
  std::shared_ptr<rt::NetworkFullScreenAd> interstitialAd, _rewardedAd;
  bool isLoadingFAAdmob = false, isLoadingRWAdmob = false;
  /// The next step of the interstitial / rewarded walk; 0 is the top.
  int indexInList = 0, indexInListRW = 0;
  /// Floor / 1000 of the unit most recently requested from the list (per impression).
  double valueFA = 0, valueRW = 0;
  /// Failed interstitial / rewarded steps in a row (reset by a load that fills).
  int retryAttemptFA = 0, retryAttemptRW = 0;
  /// Attribution source name of the ad network.
  std::string networkSource = "admob";

  void OnDestroyed() override;

  /// The next step of each walk.
  virtual void CallLoadFA() = 0;
  virtual void CallLoadRW() = 0;
  /// Shows the held interstitial / rewarded ad; false (with an error line when nothing is
  /// loaded) when nothing was shown, and then no event follows.
  bool ShowFAAd();
  bool ShowAdRW();
  /// The network has started and the held ad of that kind can be shown.
  bool FAReady() const;
  bool RWReady() const;
  /// Stops the loader until its next Init: held ads, retries and handlers are dropped.
  void Stop();

  /// Seconds before the step after the n-th failure in a row, for a configured `delay`.
  static float StepDelay(float delay, int failuresInRow);

 protected:
  /// Starts the ad network unless this loader has started it before; once it has started,
  /// a walk that had nothing to do (no list before) takes its first step with the new lists.
  void StartNetwork();
  /// Loads `unit` for the interstitial walk (rewarded: the rewarded walk).
  void LoadUnit(bool rewarded, const std::string& unit);
  /// Schedules the next step of a walk after `seconds` of game time.
  void ScheduleStep(bool rewarded, float seconds);
  /// The rewarded paid report's platform ("" for the manual list, as its operators count it).
  virtual std::string RewardedPaidPlatform() const { return networkSource; }
  /// Whether a rewarded show writes "Showing Rw ad.".
  virtual bool LogsRewardedShow() const { return false; }
  AdsControl* Facade() const;
  rt::AdNetworkService& Network();

 private:
  void OnNetworkStarted();
  void OnLoaded(bool rewarded, rt::NetworkLoadResult result);
  void Failed(bool rewarded);
  void Ended(bool rewarded);
  template <class Fn>
  auto Guard(Fn fn);

  unsigned generation_ = 0;  // bumped by Stop: handlers of older starts do nothing
};

template <class Fn>
auto AdmobLoaderBase::Guard(Fn fn) {
  return [self = rt::Ref<AdmobLoaderBase>(this), gen = generation_,
          fn = std::move(fn)](auto&&... args) {
    AdmobLoaderBase* m = self.get();
    if (m == nullptr || m->generation_ != gen) return;
    fn(*m, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace game
