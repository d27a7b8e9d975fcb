#include "game/camera/cam_par.h"
#include "engine/inspect/inspector.h"

namespace game {

RT_INSPECT(CamPar) {
  (void)i;  // nothing to show: it only levels itself
}

void CamPar::OnAfterFrame() {
  rt::Transform* parent = transform().parent();
  const rt::Vector3 e = (parent ? parent : &transform())->eulerAngles();
  transform().SetRotation(rt::Quaternion::Euler(e.x, e.y, 0));
}

}  // namespace game
