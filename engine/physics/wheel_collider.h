#pragma once
// A ray-cast wheel with suspension and tyre friction, for four-wheeled traffic cars.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"  // the inspector needs the complete object type
#include "engine/inspect/inspectable.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_types.h"

namespace rt {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct WorldImpl;
}

/// Grip against slip: rises from (0, 0) to (extremumSlip, extremumValue), falls to
/// (asymptoteSlip, asymptoteValue) and stays there. The value times stiffness times the
/// wheel's load is the most the tyre can push.
struct WheelFrictionCurve {
  RT_INSPECTABLE(WheelFrictionCurve)
 public:
  float extremumSlip = 0.4f;
  float extremumValue = 1.f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.f;

  /// Grip at |slip| (smooth between the points, flat past the asymptote).
  float Evaluate(float slip) const;
};

/// The suspension spring.
struct JointSpring {
  RT_INSPECTABLE(JointSpring)
 public:
  /// Newtons per metre of compression away from the target, >= 0.
  float spring = 35000.f;
  /// Newton seconds per metre, >= 0.
  float damper = 4500.f;
  /// Rest point along the travel: 0 fully extended, 1 fully compressed.
  float targetPosition = 0.5f;
};

/// The wheel's last ground contact.
struct WheelHit {
  RT_INSPECTABLE(WheelHit)
 public:
  Vector3 point;
  Vector3 normal;
  /// Direction the tyre rolls and its sideways direction, in the ground plane.
  Vector3 forwardDir;
  Vector3 sidewaysDir;
  /// Suspension force this step, newtons.
  float force = 0.f;
  /// Longitudinal slip estimate: the drive or brake force asked for over the tyre's grip,
  /// times extremumSlip (so extremumSlip at the grip limit).
  float forwardSlip = 0.f;
  /// Sideways speed over forward speed (at least 1 m/s) at the contact.
  float sidewaysSlip = 0.f;
  Ref<Collider> collider;
};

/// One wheel of a car body: the nearest Rigidbody on its object or above. Every step it casts
/// a ray down its object's -Y from `center` (the wheel centre at full compression) over
/// suspensionDistance + radius, ignoring triggers and its own body; on contact it pushes the
/// body up with the spring and damper and drives, brakes and grips with the tyre forces at
/// the contact point. The car's own colliders should keep clear of the wheels' rays.
class WheelCollider final : public Component {
  RT_INSPECTABLE(WheelCollider)
 public:
  /// Wheel centre at full compression, in the object's local space.
  Vector3 center;
  /// Metres, > 0.
  float radius = 0.5f;
  /// Kilograms, > 0 (spin inertia 0.5 * mass * radius^2).
  float mass = 20.f;
  /// Travel of the suspension in metres, >= 0.
  float suspensionDistance = 0.3f;
  JointSpring suspensionSpring;
  WheelFrictionCurve forwardFriction;
  WheelFrictionCurve sidewaysFriction{0.2f, 1.f, 0.5f, 0.75f, 1.f};
  /// Drive torque at the axle, N m (negative drives backward).
  float motorTorque = 0.f;
  /// Brake torque, N m, >= 0; it never reverses the wheel.
  float brakeTorque = 0.f;
  /// Degrees about the object's up axis, positive to the right.
  float steerAngle = 0.f;
  /// Rolling resistance torque, N m.
  float wheelDampingRate = 0.25f;
  /// Layers the wheel stands on.
  uint32_t layerMask = 0xffffffffu & ~(1u << 2);

  /// Outputs of the last step.
  bool isGrounded = false;
  /// Revolutions per minute, positive rolling forward.
  float rpm = 0.f;

  /// The last contact; false (hit untouched) in the air.
  bool GetGroundHit(WheelHit& hit) const;
  /// Where the wheel model goes: centre moved down by the suspension, turned by the steer
  /// angle and the spin.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  /// Compression travelled from full extension, metres (0 in the air).
  float compression() const { return compression_; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend struct detail::WorldImpl;
  // The world's step work: the body carried and the suspension ray, then the forces once
  // every wheel has its ray.
  void FindBody();
  void SuspensionRay(Vector3& from, Vector3& direction, float& length) const;
  void StepSuspension(float dt);
  void StepForces(float dt, int groundedOnBody, int wheelsOnBody);

  detail::WorldImpl* world_ = nullptr;  // the world this wheel is listed in
  Rigidbody* body_ = nullptr;           // the body it carries, found every step
  WheelHit hit_;
  float compression_ = 0.f;
  float lastCompression_ = 0.f;
  float travel_ = 0.f;  // metres from full compression down to the wheel centre
  float spinDegrees_ = 0.f;
  float angularVelocity_ = 0.f;  // rad/s
  bool hadContact_ = false;
};

}  // namespace rt
