/*
 * Describes the plane by kind and local offset alone; the other shape fields keep their defaults.
 */
#include "engine/physics/plane_collider.h"

#include "engine/inspect/inspector.h"

namespace rt {

detail::ShapeDesc PlaneCollider::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeKind::Plane;
  d.center = center;
  return d;
}

RT_INSPECT(PlaneCollider) {
  i.Base<Collider>();
  RT_FIELDS(i, center);
}

}  // namespace rt
