/*
 * Initialises the social SDK on creation and reports the activation once it is ready. If the SDK
 * is not up yet, OnCreate hands it two static callbacks: InitCallback completes the activation,
 * and OnGameVisibility switches the time scale.
 */
#include "game/services/facebook.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/services.h"

namespace game {

RT_INSPECT(facebook) {
  RT_OPS(i, OnGameShown);
}

namespace {

void Activate() {
  rt::Services::Social().ActivateApp();
  rt::Log::Info("Social SDK ready: app activation reported");
}

}  // namespace

void facebook::OnCreate() {
  rt::SocialService& sdk = rt::Services::Social();
  // An SDK that is already up is not initialised twice, and its callbacks are not passed again.
  if (sdk.IsInitialized()) {
    Activate();
    return;
  }
  sdk.Init(&facebook::InitCallback, &facebook::OnGameVisibility);
}

void facebook::InitCallback() {
  if (rt::Services::Social().IsInitialized()) {
    Activate();
  } else {
    // Not retried: the game runs on without the activation report.
    rt::Log::Info("Failed to Initialize the social SDK");
  }
}

void facebook::OnGameShown(bool isGameShown) {
  OnGameVisibility(isGameShown);
}

void facebook::OnGameVisibility(bool isGameShown) {
  // Showing the game sets 1 whatever the scale was before it was hidden.
  rt::Time::SetScale(isGameShown ? 1.f : 0.f);
  rt::Log::Info(isGameShown ? "Social SDK: game shown, time runs"
                            : "Social SDK: game hidden, time stopped");
}

}  // namespace game
