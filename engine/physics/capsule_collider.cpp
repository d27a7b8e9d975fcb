/*
 * Turns the capsule's fields into a shape description and exposes them to the inspector.
 */
#include "engine/physics/capsule_collider.h"
#include "engine/inspect/inspector.h"

namespace rt {

detail::ShapeDesc CapsuleCollider::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeKind::Capsule;
  d.center = center;
  d.radius = radius;
  d.height = height;
  // Out-of-range values such as 7 or -1 become 1.
  d.direction = (direction == 0 || direction == 2) ? direction : 1;
  return d;
}

RT_INSPECT(CapsuleCollider) {
  i.Base<Collider>();
  RT_FIELDS(i, center, radius, height, direction);
}

}  // namespace rt
