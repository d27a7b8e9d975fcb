#pragma once
// An oriented box.

#include "engine/physics/collider.h"

namespace rt {

/// A box aligned with its object's axes.
class BoxCollider final : public Collider {
  RT_INSPECTABLE(BoxCollider)
 public:
  /// Centre in the object's local space (scaled with the object).
  Vector3 center;
  /// Full edge lengths in local space, each > 0 (the object's scale multiplies them; a zero or
  /// negative edge counts as 0.001 m).
  Vector3 size{1, 1, 1};

  detail::ShapeDesc Describe() const override;
};

}  // namespace rt
