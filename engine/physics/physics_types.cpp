/*
 * Resolves what hits and collisions refer to, and lists their fields for the inspector. The
 * accessors go through the collider reference on each call, so they return null once that collider
 * is destroyed.
 */
#include "engine/physics/physics_types.h"

#include "engine/core/scene_object.h"
#include "engine/inspect/inspector.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace rt {

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  Collider* c = collider.get();
  return c ? &c->transform() : nullptr;
}

ContactPoint Collision::GetContact(int index) const {
  // Covers negative indices as well as an empty list, so GetContact(0) on an exit call gives a
  // default point with null colliders.
  if (index < 0 || index >= contactCount()) return {};
  return contacts[static_cast<size_t>(index)];
}

SceneObject* Collision::object() const {
  Collider* c = collider.get();
  return c ? &c->object() : nullptr;
}

Transform* Collision::transform() const {
  Collider* c = collider.get();
  return c ? &c->transform() : nullptr;
}

RT_INSPECT(PhysicsMaterial) {
  RT_FIELDS(i, dynamicFriction, staticFriction, bounciness, frictionCombine, bounceCombine);
}
RT_INSPECT(RaycastHit) {
  RT_FIELDS(i, point, normal, distance, collider, triangleIndex);
}
RT_INSPECT(ContactPoint) {
  RT_FIELDS(i, point, normal, separation, thisCollider, otherCollider);
}
RT_INSPECT(Collision) {
  RT_FIELDS(i, collider, rigidbody, contacts, impulse, relativeVelocity);
}

}  // namespace rt
