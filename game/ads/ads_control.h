#pragma once
// The single entry point to the ad services. It reads the mediation settings (the remote value
// "my_mediation", else the last good copy in the store, else the authored default), starts the
// back end that `typeMediation` names, answers "is an ad ready?", forwards show requests, holds
// the pending completion and reward actions, and raises an input blocker while a full-screen
// ad opens. Reward actions always run on the main thread, in the frame update after the reward.

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "game/ads/data_ads_mediation_config.h"

namespace game {

class AdmobVsMaxMediationManager;
class MaxMediation;
class AdmobManualManager;
class AdmobAutoFloorManager;
class NativeAdmobManager;
class AdmobBanner;

class AdsControl : public rt::Component {
  RT_INSPECTABLE(AdsControl)
 public:
  /// The running instance, set on creation; its object survives scene loads.
  static AdsControl* Instance;

  /// Authored default settings (JSON of a DataAdsMediationConfig), used when neither the remote
  /// value nor the stored copy reads.
  std::string defaultData;
  /// Store key of the last good settings text.
  std::string nameDefaultData = "data_adsconfig_default";
  /// The settings in force; meaningful only while hasSettings.
  DataAdsMediationConfig dataAdsMediationConfig;
  /// False: no settings could be read, so no ad of any kind is ever ready.
  bool hasSettings = false;
  /// The settings have been read (with or without success). Never goes back to false.
  bool isInit = false;
  /// The back ends: typeMediation 0 runs the two-service one; 1 runs the mediation service
  /// with the manual ID list, 2 with the floor tiers. All exist; only the chosen ones start.
  rt::Ref<AdmobVsMaxMediationManager> admobVsMaxMediationManager;
  rt::Ref<game::MaxMediation> maxMediation;
  rt::Ref<game::AdmobManualManager> admobManualManager;
  rt::Ref<game::AdmobAutoFloorManager> admobAutoFloorManager;
  /// The native-ad loader and the ad network's banner.
  rt::Ref<game::NativeAdmobManager> nativeAdmobManager;
  rt::Ref<game::AdmobBanner> admobBanner;
  /// A full-screen ad (interstitial, rewarded or app-open) is on screen or opening.
  bool isShowingAds = false;
  /// A rewarded ad granted its reward; consumed by the next frame update.
  bool isGetReward = false;
  /// Copies of the remote "banner_collab" and "banner_type", taken whenever settings are read.
  int banner_collab = 0;
  int banner_type = 0;
  /// Reward action of the pending rewarded request (kept until its own ad ends).
  std::function<void()> rwAction;
  /// Completion action of the pending interstitial request.
  std::function<void()> faAction;
  /// The last interstitial request reached the screen; false when it was refused (nothing
  /// ready, another full-screen ad on screen) or failed to display. Read by the completion.
  bool faShown = false;
  /// Full-screen input blocker, shown while a full-screen ad is being opened.
  rt::Ref<rt::SceneObject> objBlockShowAds;
  /// A banner service is ready.
  bool isCanShowBanner = false;
  /// The first app-open load has ended, or there is nothing to wait for.
  bool isLoadOpenAdsDone = false;
  /// Real seconds after a show request at which a blocker still up with no ad on screen is
  /// lowered (and the pending completion run), so input can never stay blocked.
  float blockerSafetySeconds = 3.f;
  /// typeMediation of the back end now running; -1 for none.
  int runningMediation = -1;

  void OnCreate() override;
  void OnDestroyed() override;
  void OnFrame() override;

  /// Start-up from the boot, with the remote value "my_mediation".
  void Init();
  /// Reads the settings from `data` and starts the chosen back end; once only.
  void Init(std::string data);
  /// Like Init(data) without the once-only guard (a successful re-fetch). A back end that the
  /// new settings no longer name is stopped.
  void ReInitAllData(std::string data);
  /// Restarts the two-service back end (it asks for this when its mediation start failed).
  void ReInitMediation();
  /// On regained focus after a good fetch: restarts the two-service back end's mediation
  /// service if it is neither starting nor started.
  void CheckOnPause();

  /// An interstitial is ready.
  bool CheckFA();
  /// Shows an interstitial; `a` runs when it closes or fails, or at once when nothing can be
  /// tried. When the back end finds nothing to show, the blocker comes down and `a` runs at
  /// once.
  void ShowFAAds(std::function<void()> a);
  /// A rewarded ad is ready and may be shown now (false while a full-screen ad is on screen).
  bool CheckRW();
  /// Shows a rewarded ad; `a` runs in a later frame update once the reward is granted. Returns
  /// false (and `a` is dropped) when the ad could not be shown; a request while a full-screen
  /// ad is on screen is refused and leaves the pending action alone.
  bool ShowReward(std::function<void()> a);
  void ShowOpenAds();
  void ShowBanner();
  /// Waits until a banner service is ready (and a frame more in the loading scene), then shows
  /// the banner. Ends without a banner when "banner_type" names no service or there are no
  /// settings.
  void ShowBannerFirstGame();
  /// Shows or hides the input blocker.
  void SetActiveBlockShowFAAds(bool v);
  /// Runs and clears the pending interstitial completion.
  void CallActionFA();
  /// Shows the mediation service's consent flow to a player in the GDPR geography.
  void ManagerExistingPrivacySettings();
  /// A rewarded ad has left the screen: its action stays only if the reward is pending.
  void OnRewardedAdEnded();
  /// A full-screen ad of a mediation back end has left the screen (or failed to show): no ad
  /// is up any more, the blocker comes down, and the interstitial's completion runs or the
  /// rewarded action is settled.
  void OnFullScreenEnded(bool interstitial, bool rewarded);
  /// A full-screen ad is really on screen (the back ends call this from their displayed and
  /// opened events); until then the blocker's safety net may lower the blocker.
  void OnFullScreenOpened();

  // Read accessors.
  game::NativeAdmobManager* NativeAdmobManager() const;
  game::AdmobBanner* AdmobBanner() const;
  int Banner_type() const { return banner_type; }
  int Banner_collab() const { return banner_collab; }
  bool IsLoadOpenAdsDone() const { return isLoadOpenAdsDone; }
  void IsLoadOpenAdsDone(bool v) { isLoadOpenAdsDone = v; }

 private:
  /// Steps 2-4 of reading the settings: the fall-back chain, then isInit.
  void ReadSettings(const std::string& data);
  void StartBackEnd();
  void StopBackEnd();
  AdmobVsMaxMediationManager* TwoService() const;
  /// Stops every running back end that `keep` (a typeMediation) does not use.
  void StopBackEndsExcept(int keep);
  /// Lowers the blocker and completes an interstitial request that nothing could show.
  void RefuseFA();
  void ArmBlockerSafety(bool interstitial);
  rt::Routine FirstBanner();

  unsigned showRequests_ = 0;  // each blocker raise gets its own safety check
  bool adOpened_ = false;      // an ad opened since the last blocker raise
};

}  // namespace game
