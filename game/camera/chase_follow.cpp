/*
 * Works out one chase step from the camera's present pose; no state is kept here, so the easing
 * comes from calling it repeatedly.
 */
#include "game/camera/chase_follow.h"

#include "engine/math/scalar.h"

namespace game {

void ChaseFollow(rt::Transform& camera, const rt::Transform& target, float headingOffset,
                 float distance, float height, float rotationFraction, float heightFraction,
                 float blend, LerpType lerp) {
  const rt::Vector3 targetPos = target.position();
  const float goal = target.eulerAngles().y + headingOffset;
  const float heading =
      rt::scalar::LerpAngle(camera.eulerAngles().y, goal, rt::scalar::Clamp01(rotationFraction));
  // Uses the eased heading, not the target's own, so the camera swings round gradually.
  const rt::Vector3 behind = rt::Quaternion::Euler(0, heading, 0) * rt::Vector3::Forward();
  const rt::Vector3 desired = targetPos - behind * distance;
  const rt::Vector3 old = camera.position();
  rt::Vector3 moved = lerp == LerpType::spherical ? rt::Vector3::Slerp(old, desired, blend)
                                                  : rt::Vector3::Lerp(old, desired, blend);
  // Starts from the old height, not the blended one: old 1, target 0, height 2 and fraction 0.5
  // give 1.5.
  moved.y = old.y + (targetPos.y + height - old.y) * rt::scalar::Clamp01(heightFraction);
  camera.SetPosition(moved);
  camera.LookAt(targetPos);
}

}  // namespace game
