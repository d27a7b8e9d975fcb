#include "game/camera/third_person_player_camera1.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/inspect/inspector.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"
#include "game/input/input_screen.h"

namespace game {
namespace {

constexpr float kVehicleDistance = 3.5f;
constexpr float kFootDistance = 2.5f;
// The ray reaches a little past the camera so a wall right behind it still counts.
constexpr float kRayExtra = 0.1f;
constexpr float kWallGap = 0.2f;
constexpr float kClosest = 0.3f;
constexpr float kSettlePitch = 10;
// Below a millimetre the character has not moved; a tenth of a second without a move is
// standing.
constexpr float kStill = 0.001f;
constexpr float kStillTime = 0.1f;
// Degrees off the camera's yaw within which a walk counts as away from it.
constexpr float kFollowWithin = 40;

}  // namespace

RT_INSPECT(ThirdPersonPlayerCamera1) {
  RT_FIELDS(i, target, distance, sensitivity, yMinLimit, yMaxLimit, isOnVehicle, useAxes, axisScale,
            walkFollowRate, walkFollowSpeed, mouseX, mouseY, isRotating, behindBy);
}

rt::Vector3 ThirdPersonPlayerCamera1::OrbitDirection(float yaw, float pitch) {
  return rt::Quaternion::Euler(pitch, yaw, 0) * rt::Vector3::Back();
}

float ThirdPersonPlayerCamera1::WallDistance(rt::Vector3 origin, rt::Vector3 dir, bool onVehicle) {
  const float d = onVehicle ? kVehicleDistance : kFootDistance;
  const uint32_t walls = 1u << kWallLayer;
  float reach = d;
  rt::RaycastHit hit;
  if (rt::Physics::Raycast(origin, dir, hit, d + kRayExtra, walls)) {
    reach = hit.distance - kWallGap;
  }
  // The sweep misses walls the sphere already touches at the target; the ray covers those.
  if (reach > kClosest && rt::Physics::SphereCast(origin, kWallGap, dir, hit, reach, walls)) {
    reach = std::min(reach, hit.distance);
  }
  return std::max(std::min(reach, d), kClosest);
}

void ThirdPersonPlayerCamera1::OnStart() {
  const rt::Vector3 e = transform().eulerAngles();
  mouseX = e.y;
  mouseY = rt::scalar::Clamp(rt::scalar::WrapAngle(e.x), yMinLimit, yMaxLimit);
}

void ThirdPersonPlayerCamera1::OnEnabled() {
  hasLastTarget_ = false;
  walking_ = false;
  sinceMove_ = 0;
}

void ThirdPersonPlayerCamera1::OnFrame() {
  rt::Transform* t = target.get();
  if (!t) return;
  const float dt = rt::Time::frameDelta();
  float dragX = 0;
  float dragY = 0;
  bool turning = false;
  InputScreen* screen = InputScreen::Instance;
  if (screen && screen->IsTouchingScreen()) {
    turning = true;
    dragX = screen->GetMouseX();
    dragY = screen->GetMouseY();
  }
  if (useAxes && (rt::Input::MouseHeld(1) || rt::Input::gamepadConnected())) {
    const float ax = rt::Input::Axis("Mouse X") * axisScale;
    const float ay = rt::Input::Axis("Mouse Y") * axisScale;
    if (ax != 0 || ay != 0 || rt::Input::MouseHeld(1)) turning = true;
    dragX += ax;
    dragY += ay;
  }
  if (turning) {
    isRotating = true;
    mouseX += dragX * sensitivity * dt;
    mouseY = rt::scalar::Clamp(mouseY - dragY * sensitivity * dt, yMinLimit, yMaxLimit);
  } else if (isOnVehicle) {
    isRotating = false;
    mouseX = rt::scalar::LerpAngle(mouseX, t->eulerAngles().y, 3 * dt);
    mouseY = rt::scalar::LerpAngle(mouseY, kSettlePitch, rt::scalar::Clamp01(2 * dt));
  } else {
    isRotating = false;
    FollowWalk(*t, dt);
  }
  if (!hasLastTarget_ || (t->position() - lastTarget_).Magnitude() > kStill) {
    lastTarget_ = t->position();
  }
  hasLastTarget_ = true;
}

void ThirdPersonPlayerCamera1::FollowWalk(const rt::Transform& t, float dt) {
  if (!hasLastTarget_ || dt <= 0 || walkFollowRate <= 0) return;
  // The character moves on physics steps, which not every frame has: his speed is the way
  // since the last step over the time since then.
  rt::Vector3 step = t.position() - lastTarget_;
  step.y = 0;
  sinceMove_ += dt;
  if (step.Magnitude() > kStill) {
    walking_ = step.Magnitude() / sinceMove_ >= walkFollowSpeed;
    sinceMove_ = 0;
  } else if (sinceMove_ > kStillTime) {
    walking_ = false;
  }
  if (!walking_) return;
  // Only a walk away from the camera pulls it round, the more squarely away the more: a
  // diagonal on the keys (45 degrees) or a walk sideways would circle with the character for
  // ever, and toward the camera it would swing the view over his head.
  const float heading = t.eulerAngles().y;
  const float off = std::fabs(rt::scalar::DeltaAngle(mouseX, heading));
  if (off >= kFollowWithin) return;
  const float away = 1 - off / kFollowWithin;
  mouseX = rt::scalar::LerpAngle(mouseX, heading, rt::scalar::Clamp01(walkFollowRate * away * dt));
}

void ThirdPersonPlayerCamera1::OnAfterFrame() {
  rt::Transform* t = target.get();
  if (!t) return;
  const rt::Vector3 origin = t->position();
  const rt::Vector3 dir = OrbitDirection(mouseX, mouseY);
  distance = WallDistance(origin, dir, isOnVehicle);
  behindBy = rt::scalar::DeltaAngle(t->eulerAngles().y, mouseX);
  transform().SetPosition(origin + dir * distance);
  transform().LookAt(origin);
}

}  // namespace game
