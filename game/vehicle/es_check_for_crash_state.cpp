/*
 * Removes vehicles that have tipped over or been left far behind, with one tilt test and one
 * player lookup shared by two components. ESCheckForCrashState tests the tilt every frame and
 * needs no player for it; its distance check runs on a repeating timer and is skipped without a
 * mesh or a player. ESCheckFlip adds up overturned frame time and does nothing at all without a
 * player.
 */
#include "game/vehicle/es_check_for_crash_state.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/inspect/type_info.h"
#include "game/vehicle/vehicle_overturn.h"

namespace game {

RT_INSPECT(ESCheckForCrashState) {
  RT_FIELDS(i, OptimizeForMobile, UpdateSpeed, player, mesh);
  RT_OPS(i, CheckForFlip, UpdateVehicleState);
}

RT_INSPECT(ESCheckFlip) {
  RT_FIELDS(i, mytime, player);
  RT_OPS(i, CheckForFlipState);
}

namespace {

constexpr float kFarFromPlayer = 100.f;

rt::Transform* FindPlayer() {
  rt::SceneObject* p = rt::FindWithTag("Player");
  return p ? &p->transform() : nullptr;
}

}  // namespace

// Both dot products measure how far an axis points downward. A roll of 60 degrees gives up = -0.5,
// which passes the first two tests, but |right| = 0.87 exceeds 0.825 and counts as overturned.
bool IsOverturned(const rt::Transform& vehicle) {
  const rt::Vector3 down{0, -1, 0};
  const float up = rt::Vector3::Dot(vehicle.up(), down);
  const float right = rt::Vector3::Dot(vehicle.right(), down);
  return up > 0 || std::fabs(up) < 0.125f || std::fabs(right) > 0.825f;
}

void ESCheckForCrashState::OnStart() {
  player = FindPlayer();
  if (!mesh) mesh = object().FindInChildren<rt::MeshRenderer>();
  // Read only here, so changing OptimizeForMobile after start neither starts nor stops the timer.
  if (OptimizeForMobile) {
    CallEvery("UpdateVehicleState", 1.f, UpdateSpeed, &ESCheckForCrashState::UpdateVehicleState);
  }
}

void ESCheckForCrashState::OnFrame() {
  CheckForFlip();
}

void ESCheckForCrashState::CheckForFlip() {
  if (IsOverturned(transform())) object().SetActive(false);
}

void ESCheckForCrashState::UpdateVehicleState() {
  if (!mesh || !player) return;
  const float d = rt::Vector3::Distance(transform().position(), player->position());
  if (d > kFarFromPlayer && !mesh->isVisible()) object().SetActive(false);
}

void ESCheckFlip::OnStart() {
  player = FindPlayer();
}

void ESCheckFlip::OnFrame() {
  CheckForFlipState();
}

void ESCheckFlip::CheckForFlipState() {
  if (!player || !IsOverturned(transform())) return;
  mytime += rt::Time::frameDelta();
  if (mytime > 5.f &&
      rt::Vector3::Distance(transform().position(), player->position()) > kFarFromPlayer) {
    rt::Destroy(&object());
  }
}

}  // namespace game
