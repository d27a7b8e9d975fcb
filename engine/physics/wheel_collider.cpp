#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/inspect/inspector.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_impl.h"

namespace rt {
namespace {

// The body's centre of mass and principal axes in the world, worked out once per wheel step.
struct BodyFrame {
  Vector3 centerOfMass;
  Quaternion axes;
  Quaternion toAxes;  // the inverse of axes
};

BodyFrame FrameOf(const Rigidbody& rb) {
  const Quaternion axes = rb.rotation() * rb.inertiaTensorRotation;
  return {rb.worldCenterOfMass(), axes, Quaternion::Inverse(axes)};
}

// Mass the body shows to a push along `dir` at `point`: 1 / (1/m + (r x d) . I^-1 (r x d)).
float EffectiveMass(const Rigidbody& rb, const BodyFrame& frame, Vector3 point, Vector3 dir) {
  Vector3 r = point - frame.centerOfMass;
  Vector3 rxd = Vector3::Cross(r, dir);
  const Quaternion& axes = frame.axes;
  Vector3 local = frame.toAxes * rxd;
  Vector3 i = rb.inertiaTensor;
  auto inv = [](float v) { return v > 0 ? 1.f / v : 0.f; };
  Vector3 scaled{local.x * inv(i.x), local.y * inv(i.y), local.z * inv(i.z)};
  float angular = Vector3::Dot(rxd, axes * scaled);
  return 1.f / (1.f / std::max(rb.mass, 1e-7f) + angular);
}

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
  float s = std::fabs(slip);
  if (!(extremumSlip > 0)) return asymptoteValue;
  if (s <= extremumSlip) {
    float t = s / extremumSlip;
    return extremumValue * t * (2.f - t);  // steep at first, flat at the extremum
  }
  if (s >= asymptoteSlip || asymptoteSlip <= extremumSlip) return asymptoteValue;
  float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
  return extremumValue + (asymptoteValue - extremumValue) * t * t * (3.f - 2.f * t);
}

void WheelCollider::OnEnabled() {
  if (detail::WorldImpl* w = detail::CurrentWorld()) w->AddWheel(*this);
}

void WheelCollider::OnDisabled() {
  if (world_) world_->RemoveWheel(*this);
  isGrounded = false;
  hadContact_ = false;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!isGrounded) return false;
  hit = hit_;
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = transform();
  position = t.TransformPoint(center) - t.up() * travel_;
  rotation = t.rotation() * Quaternion::AngleAxis(steerAngle, Vector3::Up()) *
             Quaternion::AngleAxis(spinDegrees_, Vector3::Right());
}

void WheelCollider::FindBody() {
  body_ = object().FindInParents<Rigidbody>();
}

void WheelCollider::SuspensionRay(Vector3& from, Vector3& direction, float& length) const {
  const Transform& t = transform();
  from = t.TransformPoint(center);
  direction = -t.up();
  length = std::max(0.f, suspensionDistance) + std::max(1e-3f, radius);
}

void WheelCollider::StepSuspension(float /*dt*/) {
  const float travelMax = std::max(0.f, suspensionDistance);
  const float r = std::max(1e-3f, radius);
  detail::BodyRecord* body = detail::WorldImpl::RecordOf(body_);
  Vector3 from, down;
  float length = 0;
  SuspensionRay(from, down, length);
  RaycastHit h;
  isGrounded = world_ && world_->RayClosest(from, down, length, layerMask, false, body, &h);
  if (isGrounded) {
    travel_ = std::clamp(h.distance - r, 0.f, travelMax);
    hit_.point = h.point;
    hit_.normal = h.normal;
    hit_.collider = h.collider;
  } else {
    travel_ = travelMax;
  }
  compression_ = isGrounded ? travelMax - travel_ : 0.f;
}

void WheelCollider::StepForces(float dt, int groundedOnBody, int wheelsOnBody) {
  const float r = std::max(1e-3f, radius);
  Rigidbody* rb = body_ && body_->inWorld() && !body_->isKinematic ? body_ : nullptr;
  if (!isGrounded || !rb) {
    // Free spin: drive and brakes act on the wheel alone.
    float inertia = 0.5f * std::max(1e-3f, mass) * r * r;
    angularVelocity_ += motorTorque / inertia * dt;
    float stop = std::max(0.f, brakeTorque + wheelDampingRate) / inertia * dt;
    angularVelocity_ = scalar::MoveTowards(angularVelocity_, 0.f, stop);
    hadContact_ = false;
    hit_.force = 0;
  } else {
    const Transform& t = transform();
    const Vector3 up = t.up();
    const Vector3 n = hit_.normal;
    const float travelMax = std::max(0.f, suspensionDistance);

    // Suspension: carries the body's share of its weight at the target point, with the spring
    // and damper around it. The weight fades in over the first few centimetres of travel so a
    // wheel that just touches does not kick.
    const float g = Physics::gravity().Magnitude();
    const float weight = rb->mass * g / static_cast<float>(std::max(1, wheelsOnBody));
    const float fadeIn = travelMax > 0 ? scalar::Clamp01(compression_ / (0.05f * travelMax)) : 1.f;
    const float speed = hadContact_ ? (compression_ - lastCompression_) / dt : 0.f;
    const float target = scalar::Clamp01(suspensionSpring.targetPosition) * travelMax;
    float load = weight * fadeIn + suspensionSpring.spring * (compression_ - target) +
                 suspensionSpring.damper * speed;
    load = std::max(0.f, load);
    const BodyFrame frame = FrameOf(*rb);
    // AddForceAtPosition's sums, with the centre of mass found once.
    const Vector3 arm = hit_.point - frame.centerOfMass;
    auto push = [&](Vector3 force) {
      rb->AddForce(force);
      rb->AddTorque(Vector3::Cross(arm, force));
    };
    push(up * load);

    // Tyre: directions in the ground plane.
    Quaternion steer = t.rotation() * Quaternion::AngleAxis(steerAngle, Vector3::Up());
    Vector3 fwd = steer * Vector3::Forward();
    Vector3 side = steer * Vector3::Right();
    fwd = (fwd - n * Vector3::Dot(fwd, n)).Normalized();
    side = (side - n * Vector3::Dot(side, n)).Normalized();
    Vector3 v = rb->velocity + Vector3::Cross(rb->angularVelocity, arm);
    float vf = Vector3::Dot(v, fwd);
    float vs = Vector3::Dot(v, side);
    // Never more than what stops this wheel's share of the contact point's motion within the
    // step: that keeps the model stable at any speed and still at rest. The contact lies below
    // the centre of mass, so a push there also rolls the body: its effective mass is less.
    // Half of it per step: cancelling all of it at once rings against the suspension's roll.
    const float wheels = 2.f * static_cast<float>(std::max(1, groundedOnBody));
    float stopForward = std::fabs(vf) * EffectiveMass(*rb, frame, hit_.point, fwd) / (dt * wheels);
    float stopSide = std::fabs(vs) * EffectiveMass(*rb, frame, hit_.point, side) / (dt * wheels);

    float drive = motorTorque / r;
    float resist = std::max(0.f, brakeTorque + wheelDampingRate) / r;
    float fx;
    if (std::fabs(vf) > 1e-3f) {
      fx = drive - std::copysign(std::min(resist, stopForward), vf);
    } else {
      // At rest the brake holds against the drive.
      fx = std::copysign(std::max(0.f, std::fabs(drive) - resist), drive);
    }
    float gripForward = forwardFriction.extremumValue * forwardFriction.stiffness * load;
    hit_.forwardSlip = gripForward > 1e-3f ? fx / gripForward * forwardFriction.extremumSlip : 0.f;
    fx = std::clamp(fx, -gripForward, gripForward);

    hit_.sidewaysSlip = vs / std::max(std::fabs(vf), 1.f);
    float gripSide =
        sidewaysFriction.Evaluate(hit_.sidewaysSlip) * sidewaysFriction.stiffness * load;
    float fy = -std::copysign(std::min(gripSide, stopSide), vs);

    push(fwd * fx + side * fy);
    hit_.force = load;
    hit_.forwardDir = fwd;
    hit_.sidewaysDir = side;
    angularVelocity_ = vf / r;
    lastCompression_ = compression_;
    hadContact_ = true;
  }
  spinDegrees_ = std::fmod(spinDegrees_ + angularVelocity_ * dt * scalar::kRad2Deg, 360.f);
  rpm = angularVelocity_ * 60.f / (2.f * scalar::kPi);
}

RT_INSPECT(WheelFrictionCurve) {
  RT_FIELDS(i, extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness);
}
RT_INSPECT(JointSpring) {
  RT_FIELDS(i, spring, damper, targetPosition);
}
RT_INSPECT(WheelHit) {
  RT_FIELDS(i, point, normal, forwardDir, sidewaysDir, force, forwardSlip, sidewaysSlip, collider);
}
RT_INSPECT(WheelCollider) {
  RT_FIELDS(i, center, radius, mass, suspensionDistance, suspensionSpring, forwardFriction,
            sidewaysFriction, motorTorque, brakeTorque, steerAngle, wheelDampingRate, layerMask,
            isGrounded, rpm);
  RT_OPS(i, compression);
}

}  // namespace rt
