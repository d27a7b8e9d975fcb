#pragma once
// An endless flat ground.

#include "engine/physics/collider.h"

namespace rt {

/// A plane through the object's position (plus `center`), facing the object's up axis, solid
/// from above and endless in every direction. Made for the ground: short rays onto it are
/// exact to the millimetre anywhere and cost a fraction of a ray onto a huge box, and bodies
/// resting on it meet one face instead of a box's corners. Scale does not apply. On a body it
/// is carried along like a mesh and adds no mass.
class PlaneCollider final : public Collider {
  RT_INSPECTABLE(PlaneCollider)
 public:
  /// An offset of the plane in the object's local space.
  Vector3 center;

  detail::ShapeDesc Describe() const override;
};

}  // namespace rt
