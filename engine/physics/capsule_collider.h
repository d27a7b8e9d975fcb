#pragma once
// A capsule: a cylinder with a half sphere on each end.

#include "engine/physics/collider.h"

namespace rt {

/// A capsule along one of its object's axes.
class CapsuleCollider final : public Collider {
  RT_INSPECTABLE(CapsuleCollider)
 public:
  /// Centre in the object's local space.
  Vector3 center;
  /// Metres before scaling (the larger of the two cross axes' scales applies), > 0.
  float radius = 0.5f;
  /// Total length, caps included, in metres before scaling; below 2 * radius it is a sphere.
  float height = 2.f;
  /// The axis it lies along: 0 = X, 1 = Y, 2 = Z (others count as Y).
  int direction = 1;

  detail::ShapeDesc Describe() const override;
};

}  // namespace rt
