/*
 * Starts the ad placement SDK when the component starts and publishes the component through
 * Instance. Init fills a set of handlers with empty functions, hands it to the service and then
 * initialises the service.
 */
#include "game/services/gadsme_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/services/services.h"

namespace game {

GadsmeManager* GadsmeManager::Instance = nullptr;

RT_INSPECT(GadsmeManager) {
  RT_STATICS(i, Instance);
  RT_OPS(i, Init);
}

void GadsmeManager::OnCreate() {
  Instance = this;
}

void GadsmeManager::OnDestroyed() {
  // Leaves the pointer alone if a later instance has replaced this one.
  if (Instance == this) Instance = nullptr;
}

void GadsmeManager::OnStart() {
  Init();
}

void GadsmeManager::Init() {
  // The surfaces run themselves; the handlers are registered only so the SDK reports to us.
  rt::AdPlacementHandlers h;
  // To react to an event, give its function a body here; nothing else needs registering.
  h.onPlacementLoaded = [](const std::string&) {};
  h.onPlacementVisible = [](const std::string&) {};
  h.onPlacementViewable = [](const std::string&) {};
  h.onPlacementClicked = [](const std::string&) {};
  h.onPlacementFailed = [](const std::string&, const std::string&) {};
  h.onAdContentLoaded = [](const std::string&) {};
  h.onAdContentVisible = [](const std::string&) {};
  h.onAdContentViewable = [](const std::string&) {};
  h.onAdContentClicked = [](const std::string&) {};
  h.onAdContentFailed = [](const std::string&, const std::string&) {};
  h.onAudioAdLoad = [] {};
  h.onAudioAdCancelled = [](const std::string&) {};
  h.onAudioAdReadyToPlay = [] {};
  h.onAudioAdPlay = [] {};
  h.onAudioAdIncompletePlaythrough = [] {};
  h.onAudioAdFinished = [](bool) {};
  rt::AdPlacementService& sdk = rt::Services::AdPlacement();
  // Handlers go in before Init, so an event raised during initialisation already finds them.
  sdk.SetHandlers(std::move(h));
  sdk.Init();
  // Logged as soon as Init returns; no result from the SDK is checked.
  rt::Log::Info("Gadsme init done");
}

}  // namespace game
