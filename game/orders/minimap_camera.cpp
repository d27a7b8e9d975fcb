/*
 * Each step eases the camera towards a point offset from the target and turns it to the player's
 * heading while it looks straight down. Zoom then compares the rider's speed with a threshold and
 * changes the offset height that Follow reads on the next step. Without a controller the speed
 * counts as zero.
 */
#include "game/orders/minimap_camera.h"

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"

namespace game {

RT_INSPECT(MinimapCamera) {
  RT_FIELDS(i, target, player, speed, rotationSpeed, velocityRequiredToZoomOut, offset,
            zoomOutDistance, playerRb, zoomedOut);
}

void MinimapCamera::OnStart() {
  transform().SetRotation(rt::Quaternion::Euler({90, 0, 0}));
  if (player) playerRb = player->object().Get<rt::CharacterController>();
}

void MinimapCamera::OnStep() {
  Follow();
  Zoom();
}

void MinimapCamera::Follow() {
  if (!target) return;
  const float step = rt::Time::stepDelta();
  const rt::Transform& t = *target;
  const rt::Vector3 desired =
      t.position() + t.forward() * offset.z + t.right() * offset.x + t.up() * offset.y;
  // Covers the fraction speed * step of the remaining gap: a tenth at speed 5 and a 0.02 s step.
  // The clamp makes a very long step land on the point, not beyond it.
  transform().SetPosition(rt::Vector3::Lerp(transform().position(), desired,
                                            rt::scalar::Clamp(speed * step, 0.f, 1.f)));
  const float heading = player ? player->eulerAngles().y : 0.f;
  transform().SetRotation(rt::Quaternion::Slerp(
      transform().rotation(), rt::Quaternion::Euler({90, heading, 0}), rotationSpeed * step));
}

void MinimapCamera::Zoom() {
  const float v = playerRb ? playerRb->velocity.Magnitude() : 0.f;
  // The flag allows one change per crossing, so the default height goes from 170 to 220 and back
  // instead of growing each step. At exactly the threshold neither branch runs.
  if (v > velocityRequiredToZoomOut && !zoomedOut) {
    offset.y += zoomOutDistance;
    zoomedOut = true;
  } else if (v < velocityRequiredToZoomOut && zoomedOut) {
    offset.y -= zoomOutDistance;
    zoomedOut = false;
  }
}

}  // namespace game
