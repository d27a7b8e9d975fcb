#pragma once
// The ad placement policy: whether a full-screen ad follows a button press (per-position table
// plus one cool-down clock shared by every position), rewarded ads on request, the banner and
// the app-open ad at the right moments. Every decision that passes the cool-down is reported as
// an "ads_status" event.

#include <functional>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "game/ads/ads_pos.h"
#include "game/ads/struct_ads_config.h"

namespace game {

class AdsBreak;
class AdsControl;

class AdsManager : public rt::Component {
  RT_INSPECTABLE(AdsManager)
 public:
  /// The running instance, set on creation; its object survives scene loads.
  static AdsManager* instance;

  /// Real seconds the break overlay shows before the interstitial is asked for.
  static constexpr float kBreakSeconds = 1.3f;

  /// The ads facade; null means AdsControl::Instance.
  rt::Ref<AdsControl> adsControl;
  /// The per-position table (empty until InitDataStructAds).
  StructAdsConfig structAds;
  /// Game-time clock (seconds since the application started) when the last interstitial was
  /// decided; 0 at start.
  float lastTiemShowAds = 0;
  rt::Ref<AdsBreak> adsCutter;
  /// Shown when a rewarded ad was asked for and none could be shown.
  rt::Ref<rt::SceneObject> noAdPanel;
  /// Shown by the connectivity watcher while there is no connection.
  rt::Ref<rt::SceneObject> noInternet;
  bool lastInternetStatus = true;
  /// The running connectivity watcher / break-time counter (empty when not started).
  rt::RoutineHandle checkInternetCor;
  rt::RoutineHandle countBreak;
  /// The facade's isShowingAds, copied when the application pauses.
  bool isShowingAds = false;

  /// Console helper: rewards granted through TestRewarded, and whether the last one ran on the
  /// main thread.
  int testRewards = 0;
  bool testRewardOnMainThread = false;

  void OnCreate() override;
  void OnDestroyed() override;
  void OnAppPause(bool pause) override;

  /// A button asks for a full-screen ad at `adPos`; `adsString` is the label reported to
  /// analytics. The caller goes on at once and never waits for the ad.
  void ShowForceAds(AdsPos adPos, std::string adsString);
  /// The second half of ShowForceAds, when the break is over (`adPos` is not used).
  void ShowFAAfterCut(AdsPos adPos, std::string adsString);
  /// Shows a rewarded ad; `ac` runs on the main thread once the reward is granted. With no
  /// rewarded ad to show, `ac` never runs and the no-ad panel shows.
  void ShowRewaredAds(std::function<void()> ac, AdsPos adpos);
  /// The app-open ad, when "isShowOA" is 1 and one is ready.
  void ShowOpenAds();
  /// The first-game banner (waits for a banner service), when the table allows banners.
  void ShowFirstBanner();
  /// The banner at once, when the table allows banners.
  void ShowBanner();
  /// Loads the table from JSON (see StructAdsConfig::Parse); never leaves it unusable.
  void InitDataStructAds(std::string value);
  /// True when the device reports mobile data or a local network.
  static bool IsConnectedToInternet();

  /// Starts the connectivity watcher when "isCheckInternet" is 1 and none runs.
  void CheckInternet();
  /// Waits "timeCountBreak" seconds of game time, then runs ShowBreakTime, again and again.
  void CountBreak();
  /// Reads the "breaktime" row: runs `onDone` while no break is due; returns without it (so
  /// the counter stops) once the time has passed.
  void ShowBreakTime(std::function<void()> onDone);

  /// Console helper: asks for a rewarded ad at `adpos` whose reward counts testRewards.
  void TestRewarded(AdsPos adpos);

 private:
  AdsControl* Facade() const;
  AdsBreak* Cutter() const;
  void CloseCutter();
  rt::Routine WatchInternet();
  rt::Routine CountBreakRoutine();

  std::thread::id mainThread_;
};

}  // namespace game
