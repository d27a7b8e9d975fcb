#include "game/vehicle/ul_suspension.h"

#include <cmath>

#include "engine/inspect/inspector.h"
#include "engine/math/scalar.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {

RT_INSPECT(Ul_Suspension) {
  RT_FIELDS(i, WheelYOffset, WheelRaduis, RestLenght, RiderWeight, SuspensionDistance,
            SpringConstant, DamperConstant, MotorTorque, RollTorque, isFront, brake);
  RT_FIELDS(i, MotorRb, controller, wheelheight, m_isgrounded, wheelhit, GroundLevel,
            HeightAboveGround, PreLenght, CurrentLenght, SpringVelocity, SpringForce, Damperforce,
            totalforce, WheelMesh, TotalDownWardForce);
  RT_OPS(i, GetWorldPos, ApplyBrake, CalculateHeight);
}

void Ul_Suspension::OnCreate() {
  rt::Transform* parent = transform().parent();
  rt::Rigidbody* body = nullptr;
  if (parent) body = parent->object().Get<rt::Rigidbody>();
  if (!body && parent && parent->parent()) {
    body = parent->parent()->object().Get<rt::Rigidbody>();
  }
  if (!body) body = transform().root().object().Get<rt::Rigidbody>();
  MotorRb = body;
  if (body) controller = body->object().Get<UL_MotorCycleController>();
}

void Ul_Suspension::OnStart() {
  wheelheight = WheelRaduis + RestLenght;
}

void Ul_Suspension::OnStep() {
  rt::Rigidbody* rb = MotorRb.get();
  UL_MotorCycleController* c = controller.get();
  if (!rb || !c) return;
  rt::Vector3 p = transform().position();
  rt::Vector3 u = transform().up();
  // A bike that lost control falls freely: the last hit and grounded flag freeze.
  if (c->LooseControl) return;

  // The ray starts inside the bike's own colliders and passes through all of them: a bike
  // that read itself as ground would push itself up with the spring's full force.
  rt::RaycastHit hit;
  m_isgrounded = rt::Physics::Raycast(p - u * WheelYOffset, -u, hit, wheelheight,
                                      rt::Layers::kEverything, rt::TriggerQuery::Ignore, rb);
  // A wheel in the air has no ground under it: the surface rules and the skid marks must not
  // keep reading the last ground it touched.
  wheelhit = m_isgrounded ? hit : rt::RaycastHit{};

  if (rt::Transform* mesh = WheelMesh.get()) {
    mesh->SetPosition(m_isgrounded ? hit.point + u * (wheelheight - 0.013f)
                                   : p - u * SuspensionDistance);
  }
  rb->AddForceAtPosition(rt::Vector3{0, -500.f, 0}, p);
  if (!isFront && std::fabs(c->eulerz) > 25.f) {
    rb->AddForceAtPosition(rt::Vector3{0, -RiderWeight, 0}, p);
  }
  if (m_isgrounded) {
    SpringAndDamper(*rb, u);
    rb->AddRelativeForce(rt::Vector3::Forward() * MotorTorque);
    GroundLevel = rb->position().y;
  }
  CalculateHeight();
  rb->AddRelativeTorque(rt::Vector3::Up() * RollTorque);
}

void Ul_Suspension::SpringAndDamper(rt::Rigidbody& rb, rt::Vector3 up) {
  PreLenght = CurrentLenght;
  CurrentLenght = RestLenght - (wheelhit.distance - WheelRaduis);
  float dt = rt::Time::smoothedFrameDelta();
  // The damper differentiates over the smoothed frame time, which is 0 on the first frame
  // and while the game is paused: that step the spring works alone instead of pushing with an
  // infinite force.
  if (dt > 0.f) {
    SpringVelocity = rt::scalar::Clamp((CurrentLenght - PreLenght) / dt, -5.f, 5.f);
  } else {
    SpringVelocity = 0.f;
  }
  SpringForce = SpringConstant * CurrentLenght;
  Damperforce = DamperConstant * SpringVelocity;
  totalforce = up * (SpringForce + Damperforce);
  rb.AddForceAtPosition(totalforce, wheelhit.point);
}

void Ul_Suspension::CalculateHeight() {
  if (rt::Rigidbody* rb = MotorRb.get()) HeightAboveGround = rb->position().y - GroundLevel;
}

void Ul_Suspension::ApplyBrake(float BrakeTorque, float Dir) {
  rt::Rigidbody* rb = MotorRb.get();
  if (!rb) return;
  rb->AddForceAtPosition(transform().forward() * (rt::Time::stepDelta() * BrakeTorque * -Dir),
                         transform().position(), rt::ForceMode::Impulse);
}

void Ul_Suspension::GetWorldPos(rt::Transform* _WheelMesh, float /*angle*/, float Acceleration) {
  WheelMesh = _WheelMesh;
  UL_MotorCycleController* c = controller.get();
  rt::Rigidbody* rb = MotorRb.get();
  if (!c || !rb) return;
  float a = TotalDownWardForce;
  float s = rb->velocity.SqrMagnitude();
  if (MotorTorque == 0.f) {
    if (Acceleration > 0.f) a += s;
    if (Acceleration < 0.f) a -= s;
  }
  // A wheel without a radius would spin by an infinite angle; it keeps its angle instead.
  float perRadius = WheelRaduis > 0.f ? MotorTorque / WheelRaduis : 0.f;
  if (c->CurrentSpeed < 20.f && c->Accel > 0.f) {
    // Pulling away: the wheel spins up faster than the bike moves (a burnout).
    if (m_isgrounded) {
      if (Acceleration > 0.f) a += perRadius / 5.f;
      c->BackWheelSkidding = true;
    }
  } else {
    c->BackWheelSkidding = false;
    if (a < 2050.f) {
      if (Acceleration > 0.f) a += perRadius / 10.f;
      if (Acceleration < 0.f) a -= perRadius / 10.f;
    } else {
      if (Acceleration > 0.f) a += s;
      if (Acceleration < 0.f) a -= s;
    }
  }
  TotalDownWardForce = a;
  if (rt::Transform* mesh = WheelMesh.get()) {
    mesh->SetLocalRotation(rt::Quaternion::AngleAxis(a, rt::Vector3::Right()));
  }
}

}  // namespace game
