// One physics step: follow the transforms, integrate, solve, write the poses back.

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/bt_convert.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layer_settings.h"
#include "engine/physics/wheel_collider.h"
#include "engine/physics/world_impl.h"

namespace rt::detail {
namespace {

bool SameTransform(const btTransform& a, const btTransform& b) {
  constexpr float eps = 1e-5f;
  return (a.getOrigin() - b.getOrigin()).length2() < eps * eps &&
         std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.f) < eps;
}

// A kinematic body that stood still this many steps lets Bullet take its volumes for still
// ones (which is costly to undo): a walker out of sight moves every fourth step.
constexpr int kKeepMovingSteps = 8;

Vector3 Mul(Vector3 a, Vector3 b) {
  return Vector3::Scale(a, b);
}

}  // namespace

void WorldImpl::Sync() {
  if (matrixVersion != LayerMatrixVersion()) {
    // Pairs were filtered when they formed: re-insert everything so the new matrix applies.
    matrixVersion = LayerMatrixVersion();
    for (auto& rec : colliders) {
      if (!rec->inBullet) continue;
      RemoveOwn(*rec);
      InsertOwn(*rec);
    }
    for (auto& body : bodies) RemoveBodyFromBullet(*body);
  }
  if (movingStale) {
    movingStale = false;
    movingColliders.clear();
    for (auto& rec : colliders) {
      if (rec->moving()) movingColliders.push_back(rec.get());
    }
  }
  // Moving colliders every step, static ones only when something changed them; in the order of
  // `colliders`, as when every collider was visited.
  ++syncPasses;
  syncWork.assign(movingColliders.begin(), movingColliders.end());
  bool added = false;
  for (ColliderRecord* rec : changed) {
    rec->queued = false;
    if (rec->moving()) continue;  // already in
    syncWork.push_back(rec);
    added = true;
  }
  changed.clear();
  if (added) {
    std::sort(syncWork.begin(), syncWork.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->index < b->index; });
  }
  for (ColliderRecord* rec : syncWork) {
    if (rec->syncPass == syncPasses) continue;
    rec->syncPass = syncPasses;
    SyncCollider(*rec);
  }
  for (auto& body : bodies) SyncBody(*body);
  FlushDirty();
}

void WorldImpl::SyncCollider(ColliderRecord& rec) {
  Collider& c = *rec.collider;
  Transform& t = c.transform();
  SceneObject& o = c.object();
  const bool moved = t.changeCount() != rec.changeCount;
  rec.changeCount = t.changeCount();

  ShapeDesc desc = c.Describe();
  Vector3 scale = moved && !rec.controller ? t.lossyScale() : rec.scale;
  bool trigger = !rec.controller && c.isTrigger;
  int layer = o.layer();
  bool rebuild = !(desc == rec.desc) || !(scale == rec.scale) || trigger != rec.trigger ||
                 layer != rec.layer || !(c.material == rec.material);
  if (o.components().size() != rec.componentCount) {
    rec.componentCount = o.components().size();
    bool wants = HasContactListeners(o);
    if (wants != rec.wantsContacts) {
      rec.wantsContacts = wants;
      rebuild = true;
    }
  }

  // A collider that moved may have been moved under another body (or out from under one).
  BodyRecord* body = rec.body;
  if (moved && !rec.controller && (!body || &body->rb->object() != &o)) {
    bool pending = false;
    body = ResolveBody(c, pending);
    if (pending) body = rec.body;  // its new body is not in the world yet: stay put
  }

  if (rebuild || body != rec.body) {
    DropPairs(rec.seq);
    Detach(rec);
    RemoveOwn(rec);  // Bullet must let go of the old shape before it is replaced
    rec.desc = desc;
    rec.scale = scale;
    rec.trigger = trigger;
    rec.layer = layer;
    rec.material = c.material;
    BuildShape(rec);
    Attach(rec, body);
    return;
  }
  if (!moved) return;
  const bool carried = rec.trigger || IsCarriedShape(rec.desc.kind);
  const bool solidChild = rec.body && !carried;
  if (solidChild) {
    // A part moved relative to its body: the compound changes.
    btTransform rel = ObjectPose(rec.body->rb->transform()).inverse() * ShapePose(rec);
    if (!SameTransform(rel, rec.rel)) RemoveBodyFromBullet(*rec.body);
  } else {
    PlaceOwn(rec);
  }
}

void WorldImpl::SyncBody(BodyRecord& body) {
  if (body.dirty) return;  // rebuilt from the current state anyway
  Rigidbody& rb = *body.rb;
  const bool massEdited = NoteMassEdits(rb);
  if (massEdited || rb.mass != body.mass || rb.isKinematic != body.kinematic ||
      rb.constraints != body.constraints || rb.sleepThreshold != body.sleepThreshold) {
    RemoveBodyFromBullet(body);
    return;
  }
  Transform& t = rb.transform();
  if (t.changeCount() == body.changeCount) return;
  body.changeCount = t.changeCount();
  // A transform write teleports the body; the velocity stays.
  btTransform pose = ObjectPose(t) * body.comFrame;
  btRigidBody& b = *body.body;
  b.setWorldTransform(pose);
  b.setInterpolationWorldTransform(pose);
  if (b.getActivationState() == ISLAND_SLEEPING) b.activate(true);
  UpdateBodyBounds(body);
}

void WorldImpl::Integrate(BodyRecord& body, float dt) {
  Rigidbody& rb = *body.rb;
  btRigidBody& b = *body.body;
  if (body.kinematic) {
    if (body.hasMovePosition || body.hasMoveRotation) {
      const Transform& t = rb.transform();
      Vector3 p = body.hasMovePosition ? body.movePosition : t.position();
      Quaternion q = body.hasMoveRotation ? body.moveRotation : t.rotation();
      // Only the target moves: Bullet derives the sweep velocity that pushes what it meets.
      b.setWorldTransform(ToBt(p, q) * body.comFrame);
    }
    body.wasActive = true;
    body.ClearForces();
    return;
  }
  bool written =
      !(rb.velocity == body.writtenVelocity) || !(rb.angularVelocity == body.writtenAngular);
  if (body.hasMovePosition || body.hasMoveRotation) {
    const Transform& t = rb.transform();
    Vector3 p = body.hasMovePosition ? body.movePosition : t.position();
    Quaternion q = body.hasMoveRotation ? body.moveRotation : t.rotation();
    btTransform pose = ToBt(p, q) * body.comFrame;
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(pose);
    written = true;
  }
  const bool sleeping = b.getActivationState() == ISLAND_SLEEPING;
  if (sleeping && !body.pushed && !written) {
    body.wasActive = false;
    return;
  }
  if (sleeping) b.activate(true);
  body.wasActive = true;

  const float mass = std::max(rb.mass, 1e-7f);
  const float invMass = 1.f / mass;
  Vector3 v = rb.velocity;
  v +=
      (body.force * invMass + body.acceleration + (rb.useGravity ? gravity : Vector3::Zero())) * dt;
  v += body.impulse * invMass + body.velocityChange;
  v *= std::max(0.f, 1.f - dt * std::max(0.f, rb.drag));
  v = Mul(v, FromBt(b.getLinearFactor()));

  Vector3 w = rb.angularVelocity;
  Vector3 angularMomentum = body.torque * dt + body.angularImpulse;
  if (!(angularMomentum == Vector3::Zero())) {
    // I^-1 in world axes: turn into the principal frame, scale, turn back.
    Quaternion axes = rb.transform().rotation() * rb.inertiaTensorRotation;
    Vector3 local = Quaternion::Inverse(axes) * angularMomentum;
    w += axes * Mul(local, body.invInertia);
  }
  w += body.angularAcceleration * dt + body.angularVelocityChange;
  w *= std::max(0.f, 1.f - dt * std::max(0.f, rb.angularDrag));
  float limit = std::max(0.f, rb.maxAngularVelocity);
  float speed = w.Magnitude();
  if (speed > limit) w = speed > 0 ? w * (limit / speed) : Vector3::Zero();
  w = Mul(w, FromBt(b.getAngularFactor()));

  b.setLinearVelocity(ToBt(v));
  b.setAngularVelocity(ToBt(w));
  body.ClearForces();
}

void WorldImpl::WriteBack() {
  std::vector<BodyRecord*> moved;
  for (auto& owned : bodies) {
    BodyRecord& body = *owned;
    if (!body.inBullet) continue;
    Rigidbody& rb = *body.rb;
    btRigidBody& b = *body.body;
    if (body.kinematic) {
      rb.velocity = FromBt(b.getLinearVelocity());
      rb.angularVelocity = FromBt(b.getAngularVelocity());
      if (body.hasMovePosition || body.hasMoveRotation) {
        btTransform pose = body.comIdentity ? b.getWorldTransform()
                                            : b.getWorldTransform() * body.comFrame.inverse();
        rb.transform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        moved.push_back(&body);
        body.stillSteps = 0;
      } else if (body.stillSteps < kKeepMovingSteps) {
        ++body.stillSteps;
        for (ColliderRecord* c : body.attached) {
          if (c->inBullet) KeepBounds(*c->object);
        }
      }
    } else if (body.wasActive || b.isActive()) {
      btTransform pose = body.comIdentity ? b.getWorldTransform()
                                          : b.getWorldTransform() * body.comFrame.inverse();
      rb.transform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
      rb.velocity = FromBt(b.getLinearVelocity());
      rb.angularVelocity = FromBt(b.getAngularVelocity());
      moved.push_back(&body);
    }
    body.writtenVelocity = rb.velocity;
    body.writtenAngular = rb.angularVelocity;
    body.hasMovePosition = body.hasMoveRotation = false;
  }
  // Counts are taken once every pose is written: a body's write moves its children too, and
  // none of that is a teleport.
  for (BodyRecord* body : moved) {
    body->changeCount = body->rb->transform().changeCount();
    for (ColliderRecord* c : body->solids) c->changeCount = c->collider->transform().changeCount();
    PlaceAttached(*body);
  }
}

void WorldImpl::PlaceAttached(BodyRecord& body) {
  for (ColliderRecord* c : body.attached) {
    PlaceOwn(*c);
    c->changeCount = c->collider->transform().changeCount();
  }
}

void WorldImpl::Teleport(SceneObject& object) {
  FlushDirty();
  for (Rigidbody* rb : object.FindAllInChildren<Rigidbody>(true)) {
    rb->velocity = rb->angularVelocity = Vector3::Zero();
    BodyRecord* body = rb->record_;
    if (!body || body->world != this) continue;
    body->ClearForces();
    body->hasMovePosition = body->hasMoveRotation = false;
    body->writtenVelocity = body->writtenAngular = Vector3::Zero();
    btRigidBody& b = *body->body;
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    btTransform pose = ObjectPose(rb->transform()) * body->comFrame;
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(pose);
    UpdateBodyBounds(*body);
    body->changeCount = rb->transform().changeCount();
    for (ColliderRecord* c : body->solids) c->changeCount = c->collider->transform().changeCount();
    PlaceAttached(*body);
  }
  for (CharacterController* cc : object.FindAllInChildren<CharacterController>(true)) {
    cc->velocity = Vector3::Zero();
    cc->fallSpeed_ = 0;
    if (cc->record_ && cc->record_->world == this) {
      PlaceOwn(*cc->record_);
      cc->record_->changeCount = cc->transform().changeCount();
    }
  }
  // Static colliders and triggers that came along follow at once too.
  for (Collider* c : object.FindAllInChildren<Collider>(true)) {
    ColliderRecord* rec = c->record_;
    if (!rec || rec->world != this || rec->body || rec->controller) continue;
    PlaceOwn(*rec);
    rec->changeCount = c->transform().changeCount();
  }
}

void StepWorld::updateAabbs() {
  BT_PROFILE("updateAabbs");
  for (auto& body : impl.bodies) {
    if (body->body->isActive()) impl.UpdateBodyBounds(*body);
  }
}

void WorldImpl::Step(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) return;
  Sync();
  // Wheels first: their forces join the bodies' integration.
  for (WheelCollider* w : wheels) {
    if (w->IsLive()) w->FindBody();
  }
  GatherWheelRays();
  for (WheelCollider* w : wheels) {
    if (w->IsLive()) w->StepSuspension(dt);
  }
  // Each body's share of the load is split among its wheels: count them per body first (a
  // wheel without a body in the world pushes nothing and needs no count).
  for (WheelCollider* w : wheels) {
    if (!w->IsLive()) continue;  // its body pointer may be stale
    if (BodyRecord* body = RecordOf(w->body_)) body->wheelsTotal = body->wheelsGrounded = 0;
  }
  for (WheelCollider* w : wheels) {
    if (!w->IsLive()) continue;
    BodyRecord* body = RecordOf(w->body_);
    if (!body) continue;
    ++body->wheelsTotal;
    if (w->isGrounded) ++body->wheelsGrounded;
  }
  for (WheelCollider* w : wheels) {
    if (!w->IsLive()) continue;
    const BodyRecord* body = RecordOf(w->body_);
    w->StepForces(dt, body ? body->wheelsGrounded : 0, body ? body->wheelsTotal : 0);
  }
  for (auto& body : bodies) {
    if (body->inBullet) Integrate(*body, dt);
  }
  world.stepSimulation(dt, 0, dt);
  ++steps;
  WriteBack();
  DeliverContacts();
}

}  // namespace rt::detail
