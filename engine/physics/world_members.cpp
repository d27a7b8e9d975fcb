// Which components are in the world, and which body each collider belongs to.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/wheel_collider.h"
#include "engine/physics/world_impl.h"

namespace rt::detail {

// Contact calls only need gathering for objects with components beyond the physics ones.
bool HasContactListeners(const SceneObject& object) {
  for (const auto& c : object.components()) {
    const Component* p = c.get();
    // A character controller is found here through its Collider base, so having one does not make
    // the object a listener.
    if (!dynamic_cast<const Collider*>(p) && !dynamic_cast<const Rigidbody*>(p) &&
        !dynamic_cast<const WheelCollider*>(p)) {
      return true;
    }
  }
  return false;
}

// Heard on every write to a followed transform (a static collider's) and on layer or
// component changes of its object.
void NoteFollowedChange(Transform& t) {
  for (const auto& c : t.object().components()) {
    auto* collider = dynamic_cast<Collider*>(c.get());
    if (!collider) continue;
    // A collider with no record is in no world and is skipped. The change goes to the record's own
    // world, which need not be the current one.
    if (ColliderRecord* rec = WorldImpl::RecordOf(collider)) rec->world->Queue(*rec);
  }
}

// Following is wanted only with neither a body nor a controller. SetFollowed runs just when that
// answer flips, so repeated calls never mark or unmark a transform twice for one record.
void WorldImpl::UpdateFollowing(ColliderRecord& rec) {
  const bool follow = !rec.moving();
  if (follow == rec.following) return;
  rec.following = follow;
  rec.collider->transform().SetFollowed(follow);
}

// The flag keeps each record in the list at most once: ten writes to a transform before the next
// Sync leave one entry.
void WorldImpl::Queue(ColliderRecord& rec) {
  if (rec.queued) return;
  rec.queued = true;
  changed.push_back(&rec);
}

// The list holds raw pointers, so this must run before a record is freed. The flag spares the
// search for records that are not waiting.
void WorldImpl::Unqueue(ColliderRecord& rec) {
  if (!rec.queued) return;
  rec.queued = false;
  std::erase(changed, &rec);
}

WorldImpl* CurrentWorld() {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? &w->impl() : nullptr;
}

// Targets of a pending move are left alone; they have their own flags.
void BodyRecord::ClearForces() {
  force = acceleration = impulse = velocityChange = Vector3::Zero();
  torque = angularAcceleration = angularImpulse = angularVelocityChange = Vector3::Zero();
  pushed = false;
}

void WorldImpl::AdoptExisting() {
  if (!Engine::HasCurrent()) return;
  // Bodies first, so their colliders join them instead of becoming static for a moment.
  std::vector<Ref<Component>> found;
  for (const auto& o : AllObjects()) {
    if (!o->IsActive()) continue;
    for (Rigidbody* rb : o->GetAll<Rigidbody>()) found.emplace_back(rb);
  }
  for (const auto& o : AllObjects()) {
    if (!o->IsActive()) continue;
    for (Collider* c : o->GetAll<Collider>()) found.emplace_back(c);
    for (WheelCollider* w : o->GetAll<WheelCollider>()) found.emplace_back(w);
  }
  // Components were gathered as Refs before any joined, so each is checked again here for having
  // gone or stopped being live.
  for (auto& ref : found) {
    Component* c = ref.get();
    if (!c || !c->IsLive()) continue;
    if (auto* rb = dynamic_cast<Rigidbody*>(c)) {
      AddBody(*rb);
    } else if (auto* col = dynamic_cast<Collider*>(c)) {
      // Colliders below a body have usually joined through AddBody already; AddCollider returns at
      // once for those.
      AddCollider(*col);
    } else if (auto* wheel = dynamic_cast<WheelCollider*>(c)) {
      AddWheel(*wheel);
    }
  }
}

// Bodies leave Bullet before the collider records are cleared, because their compounds point at
// shapes those records own. Components get null pointers, so a later Remove call on them does
// nothing. A second call finds empty lists, which lets both destructors call it.
void WorldImpl::ReleaseAll() {
  for (auto& rec : colliders) {
    if (rec->following) rec->collider->transform().SetFollowed(false);
    RemoveOwn(*rec);
    rec->collider->record_ = nullptr;
  }
  for (auto& body : bodies) {
    if (body->inBullet) world.removeRigidBody(body->body.get());
    body->inBullet = false;
    body->rb->record_ = nullptr;
  }
  for (WheelCollider* w : wheels) w->world_ = nullptr;
  colliders.clear();
  movingColliders.clear();
  changed.clear();
  bodies.clear();
  wheels.clear();
  pairs.clear();
}

// The nearest Rigidbody not marked destroyed decides, starting at the collider's own object. If
// that one is not in this world the search stops there: a collider under an inner body that is
// out, itself under an outer body that is in, yields null with `pending` set, not the outer body.
// A character controller never belongs to a body.
BodyRecord* WorldImpl::ResolveBody(Collider& collider, bool& pending) {
  pending = false;
  if (dynamic_cast<CharacterController*>(&collider)) return nullptr;
  for (Transform* t = &collider.transform(); t; t = t->parent()) {
    Rigidbody* rb = t->object().Get<Rigidbody>();
    if (!rb || rb->destroyed_) continue;
    if (rb->record_ && rb->record_->world == this) return rb->record_;
    pending = true;
    return nullptr;
  }
  return nullptr;
}

void WorldImpl::AddCollider(Collider& collider) {
  if (collider.record_) return;
  bool pending = false;
  BodyRecord* body = ResolveBody(collider, pending);
  if (pending) return;  // joins when its body enters the world

  auto owned = std::make_unique<ColliderRecord>();
  ColliderRecord& rec = *owned;
  rec.world = this;
  rec.collider = &collider;
  rec.controller = dynamic_cast<CharacterController*>(&collider);
  // Bodies draw from the same counter. Pair keys are ordered by this number, so it must not change
  // while the record lives.
  rec.seq = nextSeq++;
  rec.index = colliders.size();
  Transform& t = collider.transform();
  rec.desc = collider.Describe();
  rec.scale = t.lossyScale();
  rec.layer = collider.object().layer();
  // A controller is recorded as solid whatever its isTrigger says.
  rec.trigger = !rec.controller && collider.isTrigger;
  rec.material = collider.material;
  rec.changeCount = t.changeCount();
  rec.componentCount = collider.object().components().size();
  rec.wantsContacts = HasContactListeners(collider.object());
  collider.record_ = &rec;
  // Only the owning pointer moves, so `rec` and other pointers to the record survive growth of the
  // vector.
  colliders.push_back(std::move(owned));
  BuildShape(rec);
  Attach(rec, body);
  // Fields are usually set just after Add (which joins at once): read them again next step.
  Queue(rec);
}

// Everything that refers to the record must let go before pop_back frees it; movingColliders is
// marked stale instead, to be rebuilt.
void WorldImpl::RemoveCollider(Collider& collider) {
  ColliderRecord* rec = collider.record_;
  if (!rec) return;
  DropPairs(rec->seq);
  Detach(*rec);
  // Detach returns early for a static collider, so its own object is taken out here.
  RemoveOwn(*rec);
  collider.record_ = nullptr;
  Unqueue(*rec);
  if (rec->following) collider.transform().SetFollowed(false);
  movingStale = true;
  // Swap-remove: the order of this list never reaches the simulation or the calls.
  size_t i = rec->index;
  if (i + 1 != colliders.size()) {
    // Removing index 1 of 4 moves the record at 3 into slot 1 and renumbers it; the last record is
    // just popped.
    std::swap(colliders[i], colliders.back());
    colliders[i]->index = i;
  }
  colliders.pop_back();
}

// The record must not be in another body's lists: call Detach first when it has a body.
void WorldImpl::Attach(ColliderRecord& rec, BodyRecord* body) {
  rec.body = body;
  // Needs rec.body set already, since moving() reads it.
  UpdateFollowing(rec);
  movingStale = true;
  if (body) {
    // Triggers and meshes are carried as their own objects; the rest make the compound.
    bool carried = rec.trigger || IsCarriedShape(rec.desc.kind);
    if (carried) {
      body->attached.push_back(&rec);
      RefreshProxy(rec);
      InsertOwn(rec);
    } else {
      body->solids.push_back(&rec);
      // A compound child has no object of its own in Bullet, so one left from its time as a static
      // collider goes.
      RemoveOwn(rec);
      RemoveBodyFromBullet(*body);
    }
  } else {
    RefreshProxy(rec);
    InsertOwn(rec);
  }
}

// Does nothing for a static collider. Following is not updated here, so Attach or the record's
// removal has to come next.
void WorldImpl::Detach(ColliderRecord& rec) {
  BodyRecord* body = rec.body;
  if (!body) return;
  auto solid = std::find(body->solids.begin(), body->solids.end(), &rec);
  if (solid != body->solids.end()) {
    body->solids.erase(solid);
    // Bullet must not keep a compound that points at this shape.
    RemoveBodyFromBullet(*body);
  }
  // Both lists are searched rather than picked by rec.trigger, which may have changed since
  // Attach.
  std::erase(body->attached, &rec);
  RemoveOwn(rec);
  rec.body = nullptr;
  movingStale = true;
}

void WorldImpl::AddBody(Rigidbody& rb) {
  if (rb.record_ || rb.destroyed_) return;
  auto owned = std::make_unique<BodyRecord>();
  BodyRecord& body = *owned;
  body.world = this;
  body.rb = &rb;
  body.seq = nextSeq++;
  body.comFrame.setIdentity();
  body.proxy.kind = ProxyKind::Body;
  body.proxy.body = &body;
  body.proxy.moving = true;
  // Mass 1 and the empty shape only let the object exist; `dirty` starts true, so the real values
  // come with the rebuild.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &body.empty);
  body.body = std::make_unique<btRigidBody>(info);
  body.body->setUserPointer(&body.proxy);
  // Starting from the present velocities keeps them from looking like a later write by hand.
  body.writtenVelocity = rb.velocity;
  body.writtenAngular = rb.angularVelocity;
  // Must be set before the loop below, because ResolveBody finds this body through it.
  rb.record_ = &body;
  bodies.push_back(std::move(owned));
  RemoveBodyFromBullet(body);

  // Colliders below that were static (or waiting for this body) join it.
  for (Collider* c : rb.object().FindAllInChildren<Collider>()) {
    if (!c->IsLive()) continue;
    bool pending = false;
    // Colliders under a nearer body resolve to that one, or wait for it, and are left alone.
    if (ResolveBody(*c, pending) != &body) continue;
    if (c->record_) {
      if (c->record_->body == &body) continue;
      // The collider was static or on a body further up. Its old pairs go, but it keeps its record
      // and its registration number.
      DropPairs(c->record_->seq);
      Detach(*c->record_);
      RemoveOwn(*c->record_);
      Attach(*c->record_, &body);
    } else {
      AddCollider(*c);
    }
  }
  for (WheelCollider* w : rb.object().FindAllInChildren<WheelCollider>()) {
    if (w->IsLive()) AddWheel(*w);
  }
}

void WorldImpl::RemoveBody(Rigidbody& rb) {
  BodyRecord* body = rb.record_;
  if (!body) return;
  // Its colliders leave with it; they come back when the body (or their own enable) does.
  std::vector<ColliderRecord*> members = body->solids;
  members.insert(members.end(), body->attached.begin(), body->attached.end());
  for (ColliderRecord* rec : members) RemoveCollider(*rec->collider);
  if (body->inBullet) world.removeRigidBody(body->body.get());
  body->inBullet = false;
  rb.record_ = nullptr;
  auto it = std::find_if(bodies.begin(), bodies.end(), [&](auto& b) { return b.get() == body; });
  // Erased in place, not swapped with the last, so the list stays in registration order. This
  // frees the record.
  if (it != bodies.end()) bodies.erase(it);
}

// Unlike a collider, a wheel joins without waiting for a body.
void WorldImpl::AddWheel(WheelCollider& wheel) {
  if (wheel.world_) return;
  wheel.world_ = this;
  wheels.push_back(&wheel);
}

void WorldImpl::RemoveWheel(WheelCollider& wheel) {
  if (wheel.world_ != this) return;
  wheel.world_ = nullptr;
  std::erase(wheels, &wheel);
}

// The number may be on either side of a key. Erasing keeps the rest in order, so the list stays
// sorted.
void WorldImpl::DropPairs(uint64_t seq) {
  std::erase_if(pairs, [seq](const PairState& p) { return p.key.a == seq || p.key.b == seq; });
}

}  // namespace rt::detail

namespace rt {

namespace {
// Worlds nest: the constructor saves this value and the destructor puts it back if its world is
// still the current one.
PhysicsWorld* g_currentWorld = nullptr;
}

PhysicsWorld::PhysicsWorld() : previous_(g_currentWorld) {
  impl_ = std::make_unique<detail::WorldImpl>(*this);
  g_currentWorld = this;
  // Components that already have a record or a world are passed over, so those of an earlier world
  // stay there.
  impl_->AdoptExisting();
}

PhysicsWorld::~PhysicsWorld() {
  impl_->ReleaseAll();
  if (g_currentWorld == this) g_currentWorld = previous_;
}

PhysicsWorld* PhysicsWorld::Current() {
  return g_currentWorld;
}

void PhysicsWorld::PhysicsStep(float dt) {
  impl_->Step(dt);
}

// Order among the components does not matter: RemoveBody also takes out the body's colliders, and
// removing one that is already out does nothing.
void PhysicsWorld::OnObjectDestroyed(SceneObject& object) {
  for (const auto& c : object.components()) {
    if (auto* col = dynamic_cast<Collider*>(c.get())) impl_->RemoveCollider(*col);
    if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) impl_->RemoveBody(*rb);
    if (auto* w = dynamic_cast<WheelCollider*>(c.get())) impl_->RemoveWheel(*w);
  }
}

void PhysicsWorld::OnTeleport(SceneObject& object) {
  impl_->Teleport(object);
}

Vector3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
  // One NaN or infinite component is enough to refuse the whole vector.
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
    Log::Error("physics gravity must be finite; kept the previous value");
    return;
  }
  impl_->gravity = gravity;
}

void PhysicsWorld::SyncTransforms() {
  impl_->Sync();
}

uint64_t PhysicsWorld::stepCount() const {
  return impl_->steps;
}

size_t PhysicsWorld::bodyCount() const {
  return impl_->bodies.size();
}

// Colliders still waiting for their body have no record and are not counted.
size_t PhysicsWorld::colliderCount() const {
  return impl_->colliders.size();
}

}  // namespace rt
