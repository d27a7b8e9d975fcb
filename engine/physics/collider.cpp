/*
 * Moves a collider in and out of the physics world as its component is enabled, disabled,
 * destroyed or freed. The exits and Refresh act only while record_ is set.
 */
#include "engine/physics/collider.h"

#include "engine/inspect/inspector.h"
#include "engine/physics/world_impl.h"

namespace rt {

Collider::~Collider() {
  // Normally gone through OnDisabled; a component freed without its calls still leaves.
  if (record_) record_->world->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  return record_ && record_->body ? record_->body->rb : nullptr;
}

void Collider::Refresh() {
  if (record_) record_->world->Queue(*record_);
}

void Collider::OnEnabled() {
  if (detail::WorldImpl* w = detail::CurrentWorld()) w->AddCollider(*this);
}

void Collider::OnDisabled() {
  // Uses the record's own world, because CurrentWorld() may by now be a newer one.
  if (record_) record_->world->RemoveCollider(*this);
}

void Collider::OnDestroyed() {
  if (record_) record_->world->RemoveCollider(*this);
}

RT_INSPECT(Collider) {
  RT_FIELDS(i, isTrigger, material);
  RT_OPS(i, inWorld, Refresh);
  i.AfterWrite(&Collider::Refresh);
}

}  // namespace rt
