/*
 * Brings up the remote configuration, then the ads, then optionally waits for the opening ad. The
 * order matters because both ad components are set up with strings read from the configuration, so
 * its fetch must finish or be given up first. The flags for configuration, ads and completion are
 * raised in that order, for others such as the loading screen to poll.
 */
#include "game/boot/init_remote_plus_ads.h"

#include <chrono>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/inspect/inspector.h"
#include "game/ads/ads_control.h"
#include "game/ads/ads_manager.h"
#include "game/config/remote_config_controller.h"

namespace game {

RT_INSPECT(InitRemotePlusAds) {
  RT_FIELDS(i, remoteConfigController, adsControl, adsManager, isInitRemote, isInitAds,
            isLoadedDone, isInit, remoteWaitLimit, openAdsWaitLimit);
  RT_OPS(i, IsInitRemote, IsInitAds);
}

void InitRemotePlusAds::OnStart() {
  isInit = true;
  isInitRemote = false;
  isInitAds = false;
}

// Run works through a handle instead of this, because the component may be freed while the routine
// is suspended; the handle is tested again after each wait.
rt::Routine InitRemotePlusAds::Init() {
  return Run(rt::Ref<InitRemotePlusAds>(this));
}

rt::Routine InitRemotePlusAds::Run(rt::Ref<InitRemotePlusAds> self) {
  if (!self) co_return;
  if (RemoteConfigController* remote = self->remoteConfigController.get()) {
    remote->Init();
    // Both clocks must pass the limit: a headless run simulates real time much faster than
    // the wall clock on which a real server answers.
    const double started = rt::Time::realAsDouble();
    const auto wallStarted = std::chrono::steady_clock::now();
    while (true) {
      if (!self) co_return;
      // Fetched again on each pass, since the configuration can also disappear between frames.
      // Losing it ends the wait as if it had finished.
      remote = self->remoteConfigController.get();
      if (remote == nullptr || remote->isInit) break;
      const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStarted;
      if (rt::Time::realAsDouble() - started >= self->remoteWaitLimit &&
          wall.count() >= self->remoteWaitLimit) {
        // Reached only on timeout; start-up then continues with whatever values the configuration
        // holds.
        remote->GiveUpFetch();
        break;
      }
      co_await rt::NextFrame();
    }
  } else {
    rt::Log::Error("the start-up has no remote configuration; going on with the local values");
  }
  if (!self) co_return;
  self->isInitRemote = true;

  const RemoteConfigController* remote = self->remoteConfigController.get();
  if (AdsControl* ads = self->adsControl.get()) {
    // A missing configuration does not stop the ads: they are initialised with an empty string.
    ads->Init(remote ? remote->my_mediation : std::string());
  } else {
    rt::Log::Error("the start-up has no ads facade; running without ads");
  }
  if (AdsManager* policy = self->adsManager.get()) {
    policy->InitDataStructAds(remote ? remote->dataAdsConfig : std::string());
  }
  self->isInitAds = true;

  if (remote == nullptr || remote->isWaitOpen != 1) {
    self->isLoadedDone = true;
    co_return;
  }
  float timer = 0;
  // The handle is tested first because the other conditions read through it. The wait also ends
  // when the ads component goes, the ad loads or the limit passes.
  while (self && self->adsControl && !self->adsControl->isLoadOpenAdsDone &&
         timer < self->openAdsWaitLimit) {
    timer += rt::Time::realFrameDelta();
    co_await rt::NextFrame();
  }
  // Also set after a timeout, so it does not mean that an ad is loaded.
  if (self) self->isLoadedDone = true;
}

}  // namespace game
