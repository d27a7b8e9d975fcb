/*
 * Copies the box's local centre and size into a shape description and lists both for the
 * inspector.
 */
#include "engine/physics/box_collider.h"
#include "engine/inspect/inspector.h"

namespace rt {

detail::ShapeDesc BoxCollider::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeKind::Box;
  d.center = center;
  d.size = size;
  return d;
}

RT_INSPECT(BoxCollider) {
  i.Base<Collider>();
  RT_FIELDS(i, center, size);
}

}  // namespace rt
