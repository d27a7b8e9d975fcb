/*
 * Puts the game's ad placement rules between callers and the AdsControl facade. A forced
 * interstitial passes the table row and cool-down, then the readiness check, then a short break
 * overlay, and only then reaches the facade, whose completion reports the result. Rewarded
 * requests skip the table and the clock, while banner and app-open requests depend on a table flag
 * or a remote value. Until InitDataStructAds fills the table, forced ads find no row and are
 * refused. Two routines run beside this: a connectivity poll and a break-time counter that reads
 * the same cool-down clock.
 */
#include "game/ads/ads_manager.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/inspect/inspector.h"
#include "engine/services/services.h"
#include "game/ads/ads_break.h"
#include "game/ads/ads_control.h"
#include "game/config/remote_config_controller.h"
#include "game/services/firebase_analytics_control.h"

namespace game {

AdsManager* AdsManager::instance = nullptr;

RT_INSPECT(AdsManager) {
  RT_STATICS(i, instance);
  RT_FIELDS(i, adsControl, structAds, lastTiemShowAds, adsCutter, noAdPanel, noInternet,
            lastInternetStatus, isShowingAds, testRewards, testRewardOnMainThread);
  RT_OPS(i, ShowForceAds, ShowFAAfterCut, ShowOpenAds, ShowFirstBanner, ShowBanner,
         InitDataStructAds, CheckInternet, CountBreak, TestRewarded);
}

namespace {

void ReportAds(adType kind, const std::string& label, bool shown) {
  if (FirebaseAnalyticsControl* analytics = FirebaseAnalyticsControl::Instance) {
    analytics->LogEventAds(kind, label, shown);
  }
}

}  // namespace

void AdsManager::OnCreate() {
  instance = this;
  mainThread_ = std::this_thread::get_id();
  rt::SceneManager::KeepAcrossLoads(object());
}

void AdsManager::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

AdsControl* AdsManager::Facade() const {
  // The assigned reference wins; the static instance is the fallback. Both can be null, so callers
  // test the result.
  if (AdsControl* c = adsControl.get()) return c;
  return AdsControl::Instance;
}

AdsBreak* AdsManager::Cutter() const {
  return adsCutter.get();
}

void AdsManager::CloseCutter() {
  if (AdsBreak* cutter = Cutter()) cutter->Close();
}

void AdsManager::ShowForceAds(AdsPos adPos, std::string adsString) {
  rt::Log::Info("Force Ads");
  auto row = structAds.structAds.find(NameOf(adPos));
  // The clock is shared but the limit belongs to the row. With timeShow 30 and the last ad at 100,
  // a press at 120 is refused (20 < 30) and one at 130 passes. A refusal here sends no event.
  if (row == structAds.structAds.end() || !row->second.isShow ||
      rt::Time::game() - lastTiemShowAds < row->second.timeShow) {
    CloseCutter();
    return;
  }
  AdsControl* facade = Facade();
  // Having no ad ready is reported as not shown and leaves the clock untouched, so the next press
  // can try again without a new wait.
  if (facade == nullptr || !facade->CheckFA()) {
    CloseCutter();
    ReportAds(adType::fa, adsString, false);
    return;
  }
  // Stamped before the break, so the cool-down counts from the decision even if the ad later fails
  // to display.
  lastTiemShowAds = rt::Time::game();
  if (AdsBreak* cutter = Cutter()) cutter->Open(adPos, adsString);
  CallLaterReal("ShowFAAfterCut", kBreakSeconds, [this, adPos, adsString] {
    CloseCutter();
    ShowFAAfterCut(adPos, adsString);
  });
}

void AdsManager::ShowFAAfterCut(AdsPos /*adPos*/, std::string adsString) {
  CloseCutter();
  AdsControl* facade = Facade();
  if (facade == nullptr) return;
  // The completion may run much later, so it holds its own reference to the facade it asked and
  // reads faShown from that one.
  rt::Ref<AdsControl> asked(facade);
  facade->ShowFAAds([asked, adsString] {
    // A request that no service put on screen is reported as not shown.
    ReportAds(adType::fa, adsString, asked && asked->faShown);
  });
}

void AdsManager::ShowRewaredAds(std::function<void()> ac, AdsPos adpos) {
  AdsControl* facade = Facade();
  const char* name = NameOf(adpos);
  // The order matters: the action is moved away only after CheckRW succeeds. True means the
  // request was accepted, not that the reward was granted.
  if (facade != nullptr && facade->CheckRW() && facade->ShowReward(std::move(ac))) {
    ReportAds(adType::rw, name, true);
    return;
  }
  ReportAds(adType::rw, name, false);
  if (noAdPanel) noAdPanel->SetActive(true);
}

void AdsManager::ShowOpenAds() {
  const RemoteConfigController* remote = RemoteConfigController::instance;
  if (remote == nullptr || remote->isShowOA != 1) return;
  if (AdsControl* facade = Facade()) facade->ShowOpenAds();
}

void AdsManager::ShowFirstBanner() {
  if (!structAds.configBanner.isShow) return;
  if (AdsControl* facade = Facade()) facade->ShowBannerFirstGame();
}

void AdsManager::ShowBanner() {
  if (!structAds.configBanner.isShow) return;
  if (AdsControl* facade = Facade()) facade->ShowBanner();
}

void AdsManager::InitDataStructAds(std::string value) {
  structAds = StructAdsConfig::Parse(value);
}

bool AdsManager::IsConnectedToInternet() {
  const rt::NetworkReachability r = rt::Services::Reachability().Current();
  return r == rt::NetworkReachability::MobileData || r == rt::NetworkReachability::LocalNetwork;
}

void AdsManager::OnAppPause(bool pause) {
  rt::Log::Info("Pause");
  AdsControl* facade = Facade();
  if (pause) {
    // Copied at pause because the facade's flag may already be cleared on resume; the copy stops
    // an app-open ad from following straight after another ad.
    isShowingAds = facade != nullptr && facade->isShowingAds;
    return;
  }
  if (isShowingAds) return;  // back from one of the game's own full-screen ads
  ShowOpenAds();
}

void AdsManager::CheckInternet() {
  const RemoteConfigController* remote = RemoteConfigController::instance;
  if (remote == nullptr || remote->isCheckInternet != 1) return;
  if (checkInternetCor && rt::Engine::Current().routines().IsRunning(checkInternetCor)) return;
  // Starting from connected makes a first poll without a connection count as a change, so the
  // panel appears.
  lastInternetStatus = true;
  checkInternetCor = StartRoutine(WatchInternet());
}

rt::Routine AdsManager::WatchInternet() {
  while (true) {
    co_await rt::WaitSeconds(5.f);
    const bool connected = IsConnectedToInternet();
    // The panel is touched only on a change, not at every five-second poll.
    if (connected != lastInternetStatus) {
      if (noInternet) noInternet->SetActive(!connected);
      lastInternetStatus = connected;
    }
  }
}

void AdsManager::CountBreak() {
  countBreak = StartRoutine(CountBreakRoutine());
}

rt::Routine AdsManager::CountBreakRoutine() {
  const RemoteConfigController* remote = RemoteConfigController::instance;
  const float seconds = remote ? static_cast<float>(remote->timeCountBreak) : 0.f;
  if (seconds > 0.f) {
    co_await rt::WaitSeconds(seconds);
  } else {
    co_await rt::NextFrame();  // a zero counter must not loop inside one frame
  }
  // Each round is a new routine started through CountBreak, so the remote interval is read afresh
  // every time.
  ShowBreakTime([this] { CountBreak(); });
}

void AdsManager::ShowBreakTime(std::function<void()> onDone) {
  auto row = structAds.structAds.find(NameOf(AdsPos::breaktime));
  if (row == structAds.structAds.end() || !row->second.isShow ||
      rt::Time::game() - lastTiemShowAds < row->second.timeShow) {
    // A missing or disabled row also continues the counting; only an enabled row whose time has
    // passed ends it.
    if (onDone) onDone();
  }
}

void AdsManager::TestRewarded(AdsPos adpos) {
  ShowRewaredAds(
      [this] {
        ++testRewards;
        testRewardOnMainThread = std::this_thread::get_id() == mainThread_;
        rt::Log::Info("reward granted");
      },
      adpos);
}

}  // namespace game
