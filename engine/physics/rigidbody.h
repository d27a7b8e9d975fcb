#pragma once
// A simulated body: the colliders on its object and below it (down to the next Rigidbody)
// make one compound shape.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"  // the inspector needs the complete object type
#include "engine/inspect/inspectable.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_types.h"

namespace rt {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
struct WorldImpl;
}  // namespace detail

/// A rigid body moved by the simulation. Its fields are plain data that the world reads at
/// every step and writes back after it, so a write takes effect at once: a velocity written
/// mid-step is what the step integrates from, and reading it back gives what was written.
///
/// Each step integrates, in this order: forces, torques and impulses added since the last
/// step, gravity, then drag (v *= max(0, 1 - dt * drag), the same for the angular velocity
/// with angularDrag), the angular speed limit and the constraints; then contacts are solved
/// and the pose advances. Writing the object's transform moves the body there before the next
/// step, keeping its velocity (Engine::Teleport also zeroes it).
class Rigidbody final : public Component {
  RT_INSPECTABLE(Rigidbody)
 public:
  ~Rigidbody() override;

  /// World velocity of the centre of mass, m/s.
  Vector3 velocity;
  /// World angular velocity, rad/s (positive turns clockwise looking along the axis).
  Vector3 angularVelocity;
  /// Kilograms, > 0 (smaller values count as 1e-7).
  float mass = 1.f;
  /// Linear drag per second, >= 0; 5000 stops a body within a step.
  float drag = 0.f;
  /// Angular drag per second, >= 0.
  float angularDrag = 0.05f;
  bool useGravity = true;
  /// Moved only by MovePosition/MoveRotation and transform writes; pushes dynamic bodies and
  /// ignores forces.
  bool isKinematic = false;
  /// Frozen world axes.
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  /// Centre of mass in the object's local space (unscaled). Computed from the colliders
  /// (uniform density) until written; ResetCenterOfMass() returns to the computed value.
  Vector3 centerOfMass;
  /// Principal moments of inertia, kg m^2, each > 0. Computed from the colliders and the mass
  /// (reads zero until the body's first step) until written; ResetInertiaTensor() returns to
  /// the computed value.
  Vector3 inertiaTensor;
  /// Orientation of the principal axes relative to the object.
  Quaternion inertiaTensorRotation;
  /// Angular speed cap in rad/s, >= 0.
  float maxAngularVelocity = 50.f;
  /// Mass-normalised kinetic energy (m^2/s^2) below which a body at rest for 2 s sleeps.
  /// 0: never sleeps. Any force or velocity write wakes a sleeping body.
  float sleepThreshold = 0.005f;

  /// Adds a world force for the next integration (ignored on kinematic or inactive bodies).
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// Like AddForce with the vector in the body's own axes.
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// Adds a world torque (N m; with Acceleration or VelocityChange it is rad/s^2 or rad/s and
  /// ignores the inertia).
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// A world force at a world point: the force plus the torque (point - worldCenterOfMass) x
  /// force, both in `mode`.
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);

  /// Moves the body to `position` during the next step (a kinematic body sweeps there and
  /// pushes what it meets; a dynamic one is placed there keeping its velocity).
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);
  /// Velocity of a world point carried by the body, m/s.
  Vector3 GetPointVelocity(Vector3 worldPoint) const;
  /// Velocity of a point given in the object's local space.
  Vector3 GetRelativePointVelocity(Vector3 localPoint) const;
  /// The centre of mass in world space.
  Vector3 worldCenterOfMass() const;
  /// The body's pose (the object's world pose).
  Vector3 position() const;
  Quaternion rotation() const;

  void ResetCenterOfMass();
  void ResetInertiaTensor();
  /// Puts the body to sleep now (velocities become zero).
  void Sleep();
  void WakeUp();
  /// True while the body sleeps (false when it is not in a world).
  bool IsSleeping() const;
  /// True while the body is part of a physics world.
  bool inWorld() const { return record_ != nullptr; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;
  friend struct detail::WorldImpl;
  friend struct detail::BodyRecord;
  detail::BodyRecord* record_ = nullptr;
  bool destroyed_ = false;
  // Mass properties as the world last computed them: a field that differs was written.
  Vector3 appliedCom_;
  Vector3 appliedInertia_;
  Quaternion appliedInertiaRotation_;
  bool manualCom_ = false;
  bool manualInertia_ = false;
};

}  // namespace rt
