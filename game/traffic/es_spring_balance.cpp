/*
 * Applies an anti-roll couple to one axle: each frame it measures how far both suspensions are
 * extended and turns the difference into opposite forces along the wheels' up axes.
 */
#include "game/traffic/es_spring_balance.h"

#include "engine/inspect/type_info.h"

namespace game {

RT_INSPECT(ESSpringBalance) {
  RT_FIELDS(i, m_mywheelleft, m_mywheelright, AntiRollFactor, CarRigidBody);
}

namespace {

// 0 fully compressed .. 1 fully extended (and 1 in the air).
float Travel(const rt::WheelCollider& wheel, rt::WheelHit& hit) {
  if (!wheel.GetGroundHit(hit)) return 1.f;
  if (wheel.suspensionDistance <= 0) return 1.f;
  const float y = wheel.transform().InverseTransformPoint(hit.point).y;
  // In the wheel's local space the contact lies below the centre, so y is negative. With radius
  // 0.35, suspensionDistance 0.2 and y = -0.45 this gives (0.45 - 0.35) / 0.2 = 0.5, half
  // extended.
  return (-y - wheel.radius) / wheel.suspensionDistance;
}

}  // namespace

void ESSpringBalance::OnStart() {
  CarRigidBody = object().Get<rt::Rigidbody>();
}

void ESSpringBalance::OnFrame() {
  rt::WheelCollider* left = m_mywheelleft.get();
  rt::WheelCollider* right = m_mywheelright.get();
  rt::Rigidbody* body = CarRigidBody.get();
  if (!left || !right || !body) return;
  rt::WheelHit hit;
  const float travelL = Travel(*left, hit);
  const float travelR = Travel(*right, hit);
  if (hit.normal == rt::Vector3{}) return;
  // Travel 0.2 on the left and 0.6 on the right give f = -0.4 * 5000 = -2000: the left side is
  // pushed up, the right side down. A wheel in the air counts as 1 here, but the isGrounded checks
  // keep it from receiving a force.
  const float f = (travelL - travelR) * AntiRollFactor;
  if (left->isGrounded) {
    body->AddForceAtPosition(left->transform().up() * -f, left->transform().position());
  }
  if (right->isGrounded) {
    body->AddForceAtPosition(right->transform().up() * f, right->transform().position());
  }
}

}  // namespace game
