#pragma once
// Moves a fork or swing-arm model so that it follows a wheel model's travel.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

class Ul_SuspensionMesh : public rt::Component {
  RT_INSPECTABLE(Ul_SuspensionMesh)
 public:
  /// The wheel model to follow; none keeps this object still.
  rt::Ref<rt::Transform> wheel;
  /// The wheel model's local position on start.
  rt::Vector3 m_TargetOriginalPosition;
  /// This object's local position on start.
  rt::Vector3 m_Origin;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
