#pragma once
// The base of every shape that takes part in physics.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"  // the inspector needs the complete object type
#include "engine/inspect/inspectable.h"
#include "engine/math/vector.h"
#include "engine/physics/physics_types.h"

namespace rt {

class PhysicsWorld;

namespace detail {
struct ColliderRecord;
struct WorldImpl;

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Mesh, Controller, Plane };

/// Meshes and planes are never parts of a body's compound: a body carries them along.
inline bool IsCarriedShape(ShapeKind kind) {
  return kind == ShapeKind::Mesh || kind == ShapeKind::Plane;
}

/// A collider's shape in its object's local space, before the object's scale. The world
/// compares it every step to notice edits.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vector3 center;
  Vector3 size;
  float radius = 0.f;
  float height = 0.f;
  int direction = 1;
  uint64_t meshVersion = 0;
  bool operator==(const ShapeDesc&) const = default;
};
}  // namespace detail

/// A shape on a scene object. It belongs to the nearest Rigidbody on its object or an
/// ancestor (one compound body per Rigidbody); without one it is static. Inactive objects and
/// disabled colliders are not in the world: no contacts, no trigger calls, no query hits.
/// The object's scale (lossy scale) scales the shape. Fields are read at the first step after
/// the collider joins, then every step for colliders on a body or a controller. A static
/// collider costs nothing per step: its fields are read again only when its object moves,
/// changes layer or components, after a write through an inspector path (a scenario, the
/// console), or after Refresh().
class Collider : public Component {
  RT_INSPECTABLE(Collider)
 public:
  ~Collider() override;

  /// A trigger reports overlaps through OnVolumeEnter/Stay/Exit and never blocks anything.
  /// Triggers report pairs in which at least one side moves (a rigid body, kinematic or not, a
  /// character controller, or a trigger carried by one).
  bool isTrigger = false;
  /// Friction and bounce of this surface.
  PhysicsMaterial material;

  /// The body this collider belongs to, or null when static (or not in a world).
  Rigidbody* attachedRigidbody() const;
  /// True while the collider is part of a physics world.
  bool inWorld() const { return record_ != nullptr; }
  /// Edits in code to the fields of a static collider that has not moved reach the world at
  /// the next step only after this call (writes through a path make it themselves).
  void Refresh();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  /// The shape as the world builds it (implemented by each collider type).
  virtual detail::ShapeDesc Describe() const = 0;

 private:
  friend class PhysicsWorld;
  friend struct detail::WorldImpl;
  friend struct detail::ColliderRecord;
  detail::ColliderRecord* record_ = nullptr;
};

}  // namespace rt
