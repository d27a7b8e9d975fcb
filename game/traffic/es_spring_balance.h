#pragma once
// Anti-roll for one axle of a four-wheeled car: pushes the more compressed wheel's side up
// and the other down, in proportion to the difference of their compressions.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace game {

class ESSpringBalance : public rt::Component {
  RT_INSPECTABLE(ESSpringBalance)
 public:
  /// The axle's two wheels (authored).
  rt::Ref<rt::WheelCollider> m_mywheelleft;
  rt::Ref<rt::WheelCollider> m_mywheelright;
  /// Newtons per unit of compression difference.
  float AntiRollFactor = 5000;
  /// The car's body, taken from the same object on start.
  rt::Ref<rt::Rigidbody> CarRigidBody;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
