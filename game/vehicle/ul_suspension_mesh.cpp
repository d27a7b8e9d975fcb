/*
 * Saves both local positions on start, then each frame places this object at its own saved
 * position plus the wheel's offset from its saved one, so no error adds up.
 */
#include "game/vehicle/ul_suspension_mesh.h"
#include "engine/inspect/inspector.h"

namespace game {

RT_INSPECT(Ul_SuspensionMesh) {
  RT_FIELDS(i, wheel, m_TargetOriginalPosition, m_Origin);
}

void Ul_SuspensionMesh::OnStart() {
  if (rt::Transform* w = wheel.get()) m_TargetOriginalPosition = w->localPosition();
  m_Origin = transform().localPosition();
}

void Ul_SuspensionMesh::OnFrame() {
  rt::Transform* w = wheel.get();
  if (!w) return;
  transform().SetLocalPosition(m_Origin + (w->localPosition() - m_TargetOriginalPosition));
}

}  // namespace game
