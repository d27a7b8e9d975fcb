/*
 * Describes a sphere to the physics code by copying its centre and radius, unscaled, into a shape
 * description.
 */
#include "engine/physics/sphere_collider.h"
#include "engine/inspect/inspector.h"

namespace rt {

detail::ShapeDesc SphereCollider::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeKind::Sphere;
  d.center = center;
  d.radius = radius;
  return d;
}

RT_INSPECT(SphereCollider) {
  i.Base<Collider>();
  RT_FIELDS(i, center, radius);
}

}  // namespace rt
