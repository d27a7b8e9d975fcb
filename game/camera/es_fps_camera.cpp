/*
 * Adds the look axes to a clamped yaw and pitch that persist between frames, so letting go of the
 * button leaves the view where it was.
 */
#include "game/camera/es_fps_camera.h"

#include "engine/input/input.h"
#include "engine/inspect/inspector.h"
#include "engine/math/scalar.h"

namespace game {

RT_INSPECT(ESFpsCamera) {
  RT_FIELDS(i, Target, findbyname, Gameobjname, SmoothSpeed, mouseXclamp, mouseYclamp, mouseX,
            mouseY);
}

void ESFpsCamera::OnFrame() {
  if (!Target && findbyname && !Gameobjname.empty()) Target = rt::FindObject(Gameobjname);
  if (!Target || !rt::Input::MouseHeld(1)) return;
  // Frame time plays no part: with the default speed, an axis value of 8 adds 1 degree.
  mouseX = rt::scalar::Clamp(mouseX + rt::Input::Axis("Mouse X") * SmoothSpeed, -mouseXclamp,
                             mouseXclamp);
  mouseY = rt::scalar::Clamp(mouseY - rt::Input::Axis("Mouse Y") * SmoothSpeed, -mouseYclamp,
                             mouseYclamp);
  transform().SetLocalRotation(rt::Quaternion::Euler(mouseY, mouseX, 0));
}

}  // namespace game
