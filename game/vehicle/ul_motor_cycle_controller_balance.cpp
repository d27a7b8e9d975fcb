// The controller's stabilisation: drifts, lean, balance, sideways grip and the speed caps. The
// body's roll and yaw rates never carry over from one step to the next: every step rewrites
// them and adds fresh torques, so lean answers like a direct control and the bike cannot spin
// up or slide away.

#include <cmath>

#include "engine/core/engine.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"
#include "game/vehicle/bike_rules.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "game/vehicle/ul_surface_detector.h"
#include "game/vehicle/ul_suspension.h"

namespace game {

namespace {

bool Grounded(const rt::Ref<Ul_Suspension>& wheel) {
  const Ul_Suspension* w = wheel.get();
  return w && w->m_isgrounded;
}

// Below this pitch rate (rad/s), for this many steps in a row, the body has stopped pitching.
constexpr float kPitchRestRate = 0.05f;
constexpr int kPitchRestSteps = 10;

}  // namespace

bool UL_MotorCycleController::RestsOnBothWheels() const {
  return Grounded(FrontWheel) && Grounded(RearWheel) && pitchRestSteps >= kPitchRestSteps;
}

void UL_MotorCycleController::Drifiting(float brakeval, float sideval) {
  Ul_Suspension* front = FrontWheel.get();
  if (!front) return;
  if (!front->m_isgrounded) {
    IsDrifting = false;
    return;
  }
  rt::Quaternion now = transform().rotation();
  Ul_SurfaceDetector* detector = surfaceDetector.get();
  if (!detector) {
    // The drift tuning lives on the surface detector: without one the bike never drifts.
    IsDrifting = false;
    oldrot = now;
    return;
  }
  float a = rt::Quaternion::Angle(oldrot, now);
  RotationDifference = sideval != 0.f ? detector->RotationDifferenceLimit : a;
  if (CurrentSpeed > DriftSpeed) {
    if (sideval != 0.f && brakeval > 0.f && Accel != 0.f) IsDrifting = true;
    if (IsDrifting && (CurrentSpeed < KillDriftSpeed || Accel < 0.f ||
                       RotationDifference < detector->RotationDifferenceLimit)) {
      IsDrifting = false;
    }
  } else {
    IsDrifting = false;
  }
  oldrot = now;
}

void UL_MotorCycleController::BodyRotation(float /*shoebrake*/) {
  rt::Rigidbody* rb = MotorRb.get();
  RefreshAngles();
  if (!rb) return;
  float f = bike::LeanFactor(CurrentSpeed);
  const rt::Vector3 axis = rt::Vector3::Forward();
  bool steering = Lerp != 0.f;

  if (steering && CurrentSpeed > 20.f) {
    float g = std::fabs(eulerz) > MaxLerpAngle ? 0.5f : 1.f;
    const Ul_Suspension* rear = RearWheel.get();
    // High above the last ground (a jump off a roof) the rider cannot lean the bike.
    if (rear && rear->HeightAboveGround < 10.f) {
      rb->AddRelativeTorque(axis * SideLerpTorque * g * f * (-Lerp));
    }
    // The lean torque never stops while the rider steers, and the roll has no momentum, so a
    // held turn would lay the bike on its side. Past MaxLerpAngle the righting torque grows
    // with the excess and holds the lean just beyond it.
    float excess = std::fabs(eulerz) - MaxLerpAngle;
    if (excess > 0.f) {
      rb->AddRelativeTorque(axis * (-Balancingforce * std::copysign(excess, eulerz) / 3.f));
    }
  } else if (steering || std::fabs(eulerz) > 3.f) {
    if (eulerz > 3.f) rb->AddRelativeTorque(axis * (-Balancingforce));
    if (eulerz < -3.f) rb->AddRelativeTorque(axis * Balancingforce);
  } else if (CurrentSpeed > 0.5f) {
    // Within 3 degrees a fixed push of 0.5 N m moved nothing: a bike let go after a turn rode
    // on leaning for good. The righting torque fades with the lean instead, so the bike comes
    // upright without rocking past it.
    rb->AddRelativeTorque(axis * (-Balancingforce * eulerz / 3.f));
  } else {
    if (eulerz > 0.f) rb->AddRelativeTorque(axis * -500.5f);
    if (eulerz < 0.f) rb->AddRelativeTorque(axis * 500.5f);
  }

  BodyDrag(0.f);
  TweakSpeed();

  // The angular velocity the body has now; this step's torques act only at integration.
  rt::Vector3 w = transform().InverseTransformDirection(rb->angularVelocity);
  float k;
  // The parking clamps freeze the body where it stands. Clamped the moment both wheels touch,
  // a bike that stopped with its nose up (the front wheel just reaching the ground) stayed
  // pitched for good; they wait until the body has stopped pitching on its springs.
  pitchRestSteps = std::fabs(w.x) < kPitchRestRate ? pitchRestSteps + 1 : 0;
  bool bothDown = RestsOnBothWheels();
  if (CurrentSpeed > 0.5f) {
    SeizeRot = true;
    rb->angularDrag = 5.f;
    k = steering ? 0.999f : CurrentFrictionForce;
  } else {
    if (SeizeRot) {
      // The step the bike comes to rest: park its rotation even when it leans.
      rb->angularDrag = bothDown ? 1000.f : 0.01f;
      SeizeRot = false;
    } else {
      rb->angularDrag = (bothDown && std::fabs(eulerz) < 3.f) ? 1000.f : 0.01f;
    }
    k = 0.000001f;
  }
  rb->angularVelocity = transform().TransformDirection({w.x, w.y * k, w.z * 1e-10f});
}

void UL_MotorCycleController::BodyDrag(float /*unused*/) {
  rt::Rigidbody* rb = MotorRb.get();
  if (!rb) return;
  rt::Vector3 world = rb->velocity;
  rt::Vector3 v = transform().InverseTransformDirection(world);
  const Ul_SurfaceDetector* detector = surfaceDetector.get();
  float grip = (IsDrifting && detector) ? detector->SideGrip : SideGrip;
  // A bike without throttle stops rolling at walking pace.
  if (Accel == 0.f && world.Magnitude() < 2.f) v.z *= 0.000001f;
  v.x *= grip;
  if (CurrentSpeed < 2.f && !IsDrifting) v.x *= 0.0001f;
  rb->velocity = transform().TransformDirection(v);
  TweakSpeed();
}

void UL_MotorCycleController::TweakSpeed() {
  rt::Rigidbody* rb = MotorRb.get();
  if (!rb) return;
  rt::Vector3 v = rb->velocity;
  rt::Vector3 w = rb->angularVelocity;
  CurrentSpeed = bike::SpeedUnits(v);
  CurrentRotateSpeed = bike::RotateSpeedUnits(w);
  bool anyDown = Grounded(FrontWheel) || Grounded(RearWheel);
  float limit = bike::AngularSpeedLimit(IsDrifting, anyDown, CurrentSpeed);
  if (v.Magnitude() > 10.f) {
    // The full 3-D velocity is rescaled, the vertical part included.
    if (CurrentSpeed > TopSpeed) rb->velocity = bike::WithMagnitude(v, TopSpeed / bike::kPi);
  } else if (pre_accel_mul < 0.f) {
    limit = 0.9f;
    if (CurrentSpeed > 10.f) rb->velocity = bike::WithMagnitude(v, bike::kBackwardCapMetres);
  }
  if (CurrentRotateSpeed > limit) rb->angularVelocity = bike::WithMagnitude(w, limit / bike::kPi);
}

}  // namespace game
