#pragma once
// Plain values the physics facility takes and gives: force modes, query options, hits,
// contacts and surface materials. Axes are the game's: left-handed, +Y up, +Z forward.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"  // the inspector needs the complete object type
#include "engine/inspect/inspectable.h"
#include "engine/math/vector.h"

namespace rt {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// How Rigidbody::AddForce and friends read their vector. Everything added during a step
/// acts when the step integrates, before drag.
enum class ForceMode {
  /// Newtons: dv = F / m * dt.
  Force = 0,
  /// Newton seconds: dv = I / m, once.
  Impulse = 1,
  /// Metres per second, mass ignored: dv = v, once.
  VelocityChange = 2,
  /// Metres per second squared, mass ignored: dv = a * dt.
  Acceleration = 5,
};

/// Whether a query reports trigger volumes.
enum class TriggerQuery {
  /// Follow Physics::queriesHitTriggers (false unless changed).
  UseGlobal = 0,
  /// Never report triggers.
  Ignore = 1,
  /// Report triggers like solid colliders.
  Collide = 2,
};

/// Axes a rigid body may not move along or turn about (world axes); bits combine.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints bit) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(bit)) != 0;
}

/// Which sides of a character controller touched something during its last Move; bits.
enum class CollisionFlags : uint32_t {
  None = 0,
  Sides = 1,
  Above = 2,
  Below = 4,
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags bit) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(bit)) != 0;
}

/// How two colliders' friction or bounciness values make the value of their contact.
/// When the two sides ask for different modes, the larger enum value wins.
enum class PhysicsMaterialCombine {
  Average = 0,
  Multiply = 1,
  Minimum = 2,
  Maximum = 3,
};

/// Surface of a collider. Read when the collider enters the world and polled every step.
struct PhysicsMaterial {
  RT_INSPECTABLE(PhysicsMaterial)
 public:
  /// Coulomb friction while sliding, >= 0 (the solver has one coefficient: this one).
  float dynamicFriction = 0.6f;
  /// Friction at rest, >= 0; kept for authoring (the solver uses dynamicFriction).
  float staticFriction = 0.6f;
  /// 0 (no bounce) to 1 (keeps all its speed).
  float bounciness = 0.f;
  PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
  PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;
  bool operator==(const PhysicsMaterial&) const = default;
};

/// What a ray or shape cast hit.
struct RaycastHit {
  RT_INSPECTABLE(RaycastHit)
 public:
  /// World point of impact (for shape casts: the contact point at the hit).
  Vector3 point;
  /// World surface normal at the point, unit length, pointing out of the hit collider.
  Vector3 normal;
  /// Metres from the query's origin to the point along the direction (for shape casts: how
  /// far the shape travelled).
  float distance = 0.f;
  /// The collider hit; null once it is destroyed.
  Ref<Collider> collider;
  /// Triangle index for mesh colliders, -1 otherwise.
  int triangleIndex = -1;

  /// The hit collider's body, or null for static colliders and once destroyed.
  Rigidbody* rigidbody() const;
  /// The hit collider's transform, or null once destroyed.
  Transform* transform() const;
};

/// One point of a contact between two colliders, seen from the receiving side.
struct ContactPoint {
  RT_INSPECTABLE(ContactPoint)
 public:
  /// World point of contact.
  Vector3 point;
  /// Unit world normal pointing from the other collider toward this one.
  Vector3 normal;
  /// Signed distance between the surfaces in metres (negative while they overlap).
  float separation = 0.f;
  /// The receiving side's collider and the other side's.
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

/// A contact between two solid colliders, delivered to OnContactBegin/Stay/Exit of the
/// components on each side (and on the object of each side's rigid body).
struct Collision {
  RT_INSPECTABLE(Collision)
 public:
  /// The other side's collider; null once destroyed.
  Ref<Collider> collider;
  /// The other side's rigid body, or null when it is static.
  Ref<Rigidbody> rigidbody;
  /// Contact points of this step (empty on exit).
  std::vector<ContactPoint> contacts;
  /// Total impulse of the step's contact forces on this side, in newton seconds.
  Vector3 impulse;
  /// The other body's velocity minus this body's (a static side counts as at rest), m/s.
  Vector3 relativeVelocity;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  /// Contact `index`, or a default point when out of range.
  ContactPoint GetContact(int index) const;
  /// The other side's object, or null once destroyed.
  SceneObject* object() const;
  Transform* transform() const;
};

}  // namespace rt
