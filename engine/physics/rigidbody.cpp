/*
 * Queues pushes and pose requests for a simulated body, answers questions about its motion, and
 * joins or leaves the physics world with the component's life. Forces and move targets are only
 * stored in the record behind record_, so without a record they are dropped. Enabling asks the
 * current world to add the body, and disabling or destroying it goes back through the record's own
 * world. Velocities come from the public fields, the pose from the object's transform.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/scene_object.h"
#include "engine/inspect/inspector.h"
#include "engine/physics/bt_convert.h"
#include "engine/physics/world_impl.h"

namespace rt {

namespace {
// Adds `v` to the bucket of `mode`.
void Bucket(ForceMode mode, Vector3 v, Vector3& force, Vector3& acceleration, Vector3& impulse,
            Vector3& velocityChange) {
  switch (mode) {
    case ForceMode::Force:
      force += v;
      break;
    case ForceMode::Acceleration:
      acceleration += v;
      break;
    case ForceMode::Impulse:
      impulse += v;
      break;
    case ForceMode::VelocityChange:
      velocityChange += v;
      break;
  }
}

// One NaN let into a running sum would survive every later addition, so a single bad component
// rejects the whole vector.
bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (record_) record_->world->RemoveBody(*this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  detail::BodyRecord* r = record_;
  if (!r || r->kinematic || !Finite(force)) return;
  Bucket(mode, force, r->force, r->acceleration, r->impulse, r->velocityChange);
  r->pushed = true;
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
  // The rotation at the time of the call is used; turning the object afterwards does not redirect
  // a push already queued.
  AddForce(transform().rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  detail::BodyRecord* r = record_;
  if (!r || r->kinematic || !Finite(torque)) return;
  Bucket(mode, torque, r->torque, r->angularAcceleration, r->angularImpulse,
         r->angularVelocityChange);
  r->pushed = true;
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
  AddTorque(transform().rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  // Checked before either half is queued: a bad position would otherwise add the force and lose
  // its torque.
  if (!record_ || !Finite(position)) return;
  AddForce(force, mode);
  AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::MovePosition(Vector3 position) {
  if (!record_ || !Finite(position)) return;
  // A later call replaces the target, whereas forces add up.
  record_->hasMovePosition = true;
  record_->movePosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  if (!record_) return;
  record_->hasMoveRotation = true;
  record_->moveRotation = rotation.Normalized();
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  // With velocity (1,0,0), angular velocity (0,2,0) and a point (0,0,3) from the centre of mass,
  // the cross product is (6,0,0) and the result (7,0,0).
  return velocity + Vector3::Cross(angularVelocity, worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 localPoint) const {
  return GetPointVelocity(transform().TransformPoint(localPoint));
}

Vector3 Rigidbody::worldCenterOfMass() const {
  const Transform& t = transform();
  // Rotated but not scaled: an offset of (0,1,0) stays one metre long on an object scaled by 2.
  return t.position() + t.rotation() * centerOfMass;
}

Vector3 Rigidbody::position() const {
  return transform().position();
}

Quaternion Rigidbody::rotation() const {
  return transform().rotation();
}

void Rigidbody::ResetCenterOfMass() {
  manualCom_ = false;
  appliedCom_ = centerOfMass;  // not an edit: the next build computes it again
  if (record_) record_->world->RemoveBodyFromBullet(*record_);
}

void Rigidbody::ResetInertiaTensor() {
  manualInertia_ = false;
  // Equal copies mean no edit, so the old hand-written tensor is not taken for a new one.
  appliedInertia_ = inertiaTensor;
  appliedInertiaRotation_ = inertiaTensorRotation;
  if (record_) record_->world->RemoveBodyFromBullet(*record_);
}

void Rigidbody::Sleep() {
  if (!record_ || !record_->body) return;
  velocity = angularVelocity = Vector3::Zero();
  // Kept equal to the fields, so that zeroing them does not count as a velocity write, which would
  // wake the body.
  record_->writtenVelocity = record_->writtenAngular = Vector3::Zero();
  record_->ClearForces();
  btRigidBody& b = *record_->body;
  b.setLinearVelocity(btVector3(0, 0, 0));
  b.setAngularVelocity(btVector3(0, 0, 0));
  // A body barred from deactivation keeps that state and is merely stopped.
  if (b.getActivationState() != DISABLE_DEACTIVATION) b.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (record_ && record_->body) record_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  return record_ && record_->body && record_->inBullet &&
         record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::OnEnabled() {
  if (detail::WorldImpl* w = detail::CurrentWorld()) w->AddBody(*this);
}

void Rigidbody::OnDisabled() {
  if (record_) record_->world->RemoveBody(*this);
}

void Rigidbody::OnDestroyed() {
  destroyed_ = true;
  if (record_) record_->world->RemoveBody(*this);
  // The colliders below stay behind when only this component goes: they become static or
  // join the next body up.
  if (object().dying()) return;
  if (detail::WorldImpl* w = detail::CurrentWorld()) {
    for (Collider* c : object().FindAllInChildren<Collider>()) {
      // Colliders already in a world are skipped, so none is added twice.
      if (c->IsLive() && !c->inWorld()) w->AddCollider(*c);
    }
  }
}

RT_INSPECT(Rigidbody) {
  RT_FIELDS(i, velocity, angularVelocity, mass, drag, angularDrag, useGravity, isKinematic,
            constraints, centerOfMass, inertiaTensor, inertiaTensorRotation, maxAngularVelocity,
            sleepThreshold);
  RT_OPS(i, AddForce, AddRelativeForce, AddTorque, AddRelativeTorque, AddForceAtPosition,
         MovePosition, MoveRotation, GetPointVelocity, worldCenterOfMass, ResetCenterOfMass,
         ResetInertiaTensor, Sleep, WakeUp, IsSleeping, inWorld);
}

}  // namespace rt
