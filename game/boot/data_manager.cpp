/*
 * Drives the loading screen with routines that run beside the frame update. OnStart launches
 * Loading, which starts the tip rotation, waits for the start-up component and then swaps the
 * loading panel for the Play panel. Play hands over to SwitchScene, which reuses the same bar for
 * the city load. The routines only change plain values, and OnFrame moves the count and has Show
 * copy them to the interface.
 */
#include "game/boot/data_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/inspect/inspector.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_control.h"
#include "game/ads/ads_manager.h"
#include "game/boot/init_remote_plus_ads.h"
#include "game/config/remote_config_controller.h"
#include "game/services/firebase_analytics_control.h"
#include "game/ui/audio_control.h"

namespace game {

RT_INSPECT(DataManager) {
  RT_FIELDS(i, count, target, speed, bar, barFill, tips, tipText, currentTip, tipAlpha,
            transDuration, init, objLoading, objChooseMap, playBtn, playInteractable,
            playAnimatorEnabled, loadingMap);
  RT_OPS(i, Play, IsPlayReady);
}

namespace {

constexpr int kCityScene = 1;
constexpr float kTipFadeSeconds = 0.5f;
constexpr float kWorking = 90.f;
constexpr float kDone = 100.f;

void SetShown(const rt::Ref<rt::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void DataManager::OnStart() {
  StartRoutine(Loading());
  target = kWorking;
}

void DataManager::OnFrame() {
  if (target > count) count += rt::Time::frameDelta() * speed;
  // The fill is derived again each frame, so a lasting change to the bar must go through count: 45
  // gives 0.45.
  barFill = count / 100.f;
  Show();
}

void DataManager::Show() {
  if (bar) {
    if (auto* image = bar->Get<rt::Image>()) image->fillAmount = barFill;
  }
  if (tipText) {
    if (auto* label = tipText->Get<rt::Text>()) {
      if (label->text != currentTip) label->text = currentTip;
      label->color.a = tipAlpha;
    }
  }
  if (playBtn) {
    if (auto* button = playBtn->Get<rt::Button>()) {
      button->interactable = playInteractable;
    }
  }
}

bool DataManager::IsPlayReady() const {
  return objChooseMap && objChooseMap->IsActive() && playInteractable;
}

rt::Routine DataManager::Loading() {
  StartRoutine(Tips());
  if (InitRemotePlusAds* start = init.get()) {
    // Waits for the whole start-up routine, including any wait for the opening ad, before the
    // panels change.
    co_await start->Init();
  } else {
    rt::Log::Error(
        "the loading screen has no start-up component; showing Play without remote "
        "configuration and ads");
  }
  while (init && !init->isInitRemote) co_await rt::NextFrame();

  target = kDone;
  SetShown(objLoading, false);
  SetShown(objChooseMap, true);
  if (FirebaseAnalyticsControl* analytics = FirebaseAnalyticsControl::Instance) {
    analytics->LogTimePlay();
  }
  const RemoteConfigController* remote = RemoteConfigController::instance;
  // With this setting at 1 the start-up routine already does the waiting for the opening ad, so it
  // is requested at once. Otherwise the ad gets 5 seconds and is shown only if it has loaded by
  // then.
  if (remote != nullptr && remote->isWaitOpen == 1) {
    if (AdsManager::instance) AdsManager::instance->ShowOpenAds();
  } else {
    co_await rt::WaitSeconds(5.f);
    if (AdsControl::Instance && AdsControl::Instance->isLoadOpenAdsDone && AdsManager::instance) {
      AdsManager::instance->ShowOpenAds();
    }
  }
  if (AdsManager::instance) AdsManager::instance->ShowFirstBanner();
}

rt::Routine DataManager::Fade(float to) {
  rt::Tween fade = rt::tween::To([this] { return tipAlpha; }, [this](float a) { tipAlpha = a; }, to,
                                 kTipFadeSeconds)
                       .SetTarget(this);
  // The awaiting routine goes on with the alpha at its goal either way.
  if (!fade.IsActive()) {
    tipAlpha = to;  // no tween system this run: jump there
    co_return;
  }
  co_await rt::WaitWhile([fade] { return fade.IsActive(); });
}

rt::Routine DataManager::Tips() {
  if (tips.empty()) {
    rt::Log::Error("the loading screen has no tips; the tip label stays empty");
    co_return;
  }
  while (true) {
    const int64_t frame = rt::Time::frame();
    co_await Fade(0.f);
    // The text changes while the label is fully faded out, so the swap is not seen. Draws are
    // independent, so a tip may repeat.
    currentTip = tips[static_cast<size_t>(rt::Random::Range(0, static_cast<int>(tips.size())))];
    co_await Fade(1.f);
    // The two half-second fades account for the subtracted second: a duration of 4 holds the tip
    // for 3.
    co_await rt::WaitRealSeconds(transDuration - 1.f);
    // With no tween system and no hold the cycle would never yield.
    if (rt::Time::frame() == frame) co_await rt::NextFrame();
  }
}

void DataManager::Play() {
  // SwitchScene clears this flag, so a second press cannot start another load.
  if (!playInteractable) return;
  if (FirebaseAnalyticsControl* analytics = FirebaseAnalyticsControl::Instance) {
    analytics->LogEventName(FireBaseEventName::Screen_Lobby);
  }
  rt::Log::Info("Test");
  if (AdsManager::instance) AdsManager::instance->ShowForceAds(AdsPos::btnPlay, "btnPlay");
  if (AudioControl::Instance) AudioControl::Instance->PlayButton();
  StartRoutine(SwitchScene());
}

rt::Routine DataManager::SwitchScene() {
  SetShown(loadingMap, true);
  playInteractable = false;
  playAnimatorEnabled = false;
  barFill = 0;
  // Count is reset along with the fill because OnFrame would otherwise restore the old value.
  // Calling Show straight away puts the empty bar and disabled button on screen without waiting
  // for the next frame.
  count = 0;
  Show();
  std::shared_ptr<rt::SceneLoad> load = rt::SceneManager::LoadInBackground(kCityScene);
  if (!load) {
    rt::Log::Error("the city scene could not be loaded");
    co_return;
  }
  // Holds the new scene back so the bar can finish before the switch.
  load->activateWhenReady = false;
  target = kWorking;
  while (load->progress < 0.9f) co_await rt::NextFrame();
  target = kDone;
  // Gives the bar time to run up to 100: at the default speed of 50 it can cover 50 points in this
  // second.
  co_await rt::WaitSeconds(1.f);
  load->activateWhenReady = true;
}

}  // namespace game
