/*
 * Resolves the followed object and hands the shared chase step the caller's position blend, with
 * both damping rates scaled by the smoothed frame time.
 */
#include "game/camera/chase_camera.h"

#include "engine/core/time.h"
#include "engine/inspect/inspector.h"

namespace game {

RT_INSPECT(ChaseCamera) {
  RT_FIELDS(i, Target, FollowSpeed, DistanceFromTarget, HeightFromTarget, RotationDamping,
            HeightDamping, findbyname, Gameobjname, _lerptype);
}

rt::Transform* ChaseCamera::FindTarget() {
  // A found object is kept in Target, so the search by name runs again only while that reference
  // is empty.
  if (!Target && findbyname && !Gameobjname.empty()) Target = rt::FindObject(Gameobjname);
  rt::SceneObject* t = Target.get();
  return t ? &t->transform() : nullptr;
}

void ChaseCamera::Follow(float blend) {
  rt::Transform* target = FindTarget();
  if (!target) return;
  const float dt = rt::Time::smoothedFrameDelta();
  ChaseFollow(transform(), *target, 0, DistanceFromTarget, HeightFromTarget, RotationDamping * dt,
              HeightDamping * dt, blend, _lerptype);
}

}  // namespace game
