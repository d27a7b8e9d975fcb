#pragma once
// A sphere.

#include "engine/physics/collider.h"

namespace rt {

/// A sphere; the largest axis of the object's scale scales its radius.
class SphereCollider final : public Collider {
  RT_INSPECTABLE(SphereCollider)
 public:
  /// Centre in the object's local space.
  Vector3 center;
  /// Metres before scaling, > 0 (smaller values count as 0.001 m).
  float radius = 0.5f;

  detail::ShapeDesc Describe() const override;
};

}  // namespace rt
