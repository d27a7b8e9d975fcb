/*
 * Splits the orbit in two: the frame update turns the yaw and pitch, and the physics step reads
 * them to place the camera. isRotating carries the button state from one to the other.
 */
#include "game/camera/es_third_person_camera360.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/inspect/inspector.h"
#include "engine/math/scalar.h"

namespace game {

RT_INSPECT(ESThirdPersonCamera360) {
  RT_FIELDS(i, Target, DistanceFromTarget, FollowSpeed, Sensitivity, HeightDamping, YMinLimit,
            YMaxLimit, mouseX, mouseY, isRotating);
}

void ESThirdPersonCamera360::OnFrame() {
  rt::SceneObject* target = Target.get();
  if (!target) return;
  if (rt::Input::MouseHeld(1)) {
    isRotating = true;
    mouseX += rt::Input::Axis("Mouse X") * Sensitivity;
    mouseY =
        rt::scalar::Clamp(mouseY - rt::Input::Axis("Mouse Y") * Sensitivity, YMinLimit, YMaxLimit);
    // Skips the swing back below, which would pull against the player's drag.
    return;
  }
  isRotating = false;
  // A 0.02 s frame gives 0.03, so yaw and pitch each close 3 percent of their gap.
  const float t = rt::scalar::Clamp01(1.5f * rt::Time::frameDelta());
  mouseX = rt::scalar::LerpAngle(mouseX, target->transform().eulerAngles().y, t);
  mouseY = rt::scalar::LerpAngle(mouseY, 0, t);
}

void ESThirdPersonCamera360::OnStep() {
  rt::SceneObject* target = Target.get();
  if (!target) return;
  const rt::Vector3 look = target->transform().position() + rt::Vector3::Up() * HeightDamping;
  const rt::Vector3 desired =
      look + rt::Quaternion::Euler(mouseY, mouseX, 0) * rt::Vector3{0, 0, -DistanceFromTarget};
  // With the default 50, a delta of 0.02 s gives a blend of 1 while turning and 0.5 otherwise.
  const float f = isRotating ? FollowSpeed : FollowSpeed * 0.5f;
  transform().SetPosition(rt::Vector3::Lerp(transform().position(), desired,
                                            rt::scalar::Clamp01(f * rt::Time::frameDelta())));
  transform().LookAt(look);
}

}  // namespace game
