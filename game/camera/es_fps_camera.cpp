#include "game/camera/es_fps_camera.h"

#include "engine/input/input.h"
#include "engine/math/mathf.h"

namespace game {

RT_INSPECT(ESFpsCamera) {
  RT_FIELDS(i, Target, findbyname, Gameobjname, SmoothSpeed, mouseXclamp, mouseYclamp, mouseX,
            mouseY);
}

void ESFpsCamera::Update() {
  if (!Target && findbyname && !Gameobjname.empty()) Target = rt::FindObject(Gameobjname);
  if (!Target || !rt::Input::GetMouseButton(1)) return;
  mouseX = rt::mathf::Clamp(mouseX + rt::Input::GetAxis("Mouse X") * SmoothSpeed, -mouseXclamp,
                            mouseXclamp);
  mouseY = rt::mathf::Clamp(mouseY - rt::Input::GetAxis("Mouse Y") * SmoothSpeed, -mouseYclamp,
                            mouseYclamp);
  transform().SetLocalRotation(rt::Quaternion::Euler(mouseY, mouseX, 0));
}

}  // namespace game
