/*
 * Accumulates the look axes into a heading offset and a height, then passes both to the shared
 * chase step. The input is taken before the target check, so it builds up even without a target.
 */
#include "game/camera/ul_bike_third_cam.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/inspect/inspector.h"
#include "engine/math/scalar.h"
#include "game/camera/chase_follow.h"

namespace game {

RT_INSPECT(UL_BikeThirdCam) {
  RT_FIELDS(i, Target, DistanceFromTarget, FollowSpeed, Sensitivity, RotationDamping, HeightDamping,
            ClampValue, lowerbound, findbyname, Gameobjname, HeightFromTarget, rottarget, mouseX,
            mouseY);
}

void UL_BikeThirdCam::OnStep() {
  const float dt = rt::Time::frameDelta();
  mouseX += rt::Input::Axis("Mouse X") * Sensitivity * dt;
  mouseY = rt::scalar::Clamp(mouseY + rt::Input::Axis("Mouse Y") * Sensitivity * dt, -ClampValue,
                             lowerbound);
  rottarget = mouseX;
  if (!Target && findbyname && !Gameobjname.empty()) Target = rt::FindObject(Gameobjname);
  rt::SceneObject* target = Target.get();
  if (!target) return;
  // The sign flips here, so a positive axis value lowers the camera: mouseY -1.5 means 1.5 metres
  // up.
  HeightFromTarget = -mouseY;
  // The offset is added to the target's heading, so the chosen angle turns with the bike.
  ChaseFollow(transform(), target->transform(), rottarget, DistanceFromTarget, HeightFromTarget,
              RotationDamping * dt, HeightDamping * dt, rt::scalar::Clamp01(FollowSpeed * dt),
              LerpType::Linear);
}

}  // namespace game
