// Rays, shape casts and overlap tests against the world.

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/bt_convert.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel_collider.h"
#include "engine/physics/world_impl.h"

namespace rt {
namespace detail {
namespace {

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Shared test of what a query may report.
struct QueryFilter {
  uint32_t mask = 0;
  bool triggers = false;
  const BodyRecord* skipBody = nullptr;
  const btCollisionObject* skipObject = nullptr;

  bool Accepts(const btBroadphaseProxy* proxy) const {
    if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == skipObject) return false;
    const ProxyInfo* info = InfoOf(o);
    if (!info) return false;
    if (info->trigger && !triggers) return false;
    return !skipBody || info->body != skipBody;
  }
  // Bodies can mix layers among their parts: the part itself must match.
  bool AcceptsPart(const ColliderRecord* rec) const {
    return rec && ((1u << rec->layer) & mask) && (triggers || !rec->trigger);
  }
};

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
  return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

// Whether `point` lies inside (or on) the convex shape a ray hit: the object's own shape, or
// the compound child `childIndex` of a body. Bullet's ray against a convex shape reports a hit
// at distance 0 from most points inside it, so such hits are dropped by this test instead.
bool StartsInside(const btCollisionObject* object, int childIndex, const btVector3& point) {
  const btCollisionShape* shape = object->getCollisionShape();
  btTransform pose = object->getWorldTransform();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return false;
    pose = pose * compound->getChildTransform(childIndex);
    shape = compound->getChildShape(childIndex);
  }
  if (!shape->isConvex()) return false;
  // Nearly every ray starts well outside what it hits (a wheel above the pavement): the box
  // around the shape, margin included, settles those before the costly distance test.
  constexpr btScalar kSlack = 1e-4f;
  btVector3 lo, hi;
  shape->getAabb(pose, lo, hi);
  for (int i = 0; i < 3; ++i) {
    if (point[i] < lo[i] - kSlack || point[i] > hi[i] + kSlack) return false;
  }
  btGjkEpaSolver2::sResults results;
  btScalar d = btGjkEpaSolver2::SignedDistance(point, 0, static_cast<const btConvexShape*>(shape),
                                               pose, results);
  return d < 1e-5f;
}

// A ray against a lone plane (the ground), answered here exactly: Bullet would hand the ray
// two huge triangles, which costs more than the rest of a short ray together. The same rule as
// those triangles: a hit only from above the plane and only if the ray ends below it. Returns
// whether `object` is such a plane; the hit, if nearer than the ray's best, goes to
// `addSingleResult` as Bullet would send it. A plane inside a body's compound takes Bullet's way.
template <class Ray>
bool AnswerPlane(Ray& ray, const btCollisionObject* object) {
  const btCollisionShape* shape = object->getCollisionShape();
  if (shape->getShapeType() != STATIC_PLANE_PROXYTYPE) return false;
  const auto* plane = static_cast<const btStaticPlaneShape*>(shape);
  const btTransform& pose = object->getWorldTransform();
  const btVector3 n = pose.getBasis() * plane->getPlaneNormal();
  const btScalar offset = n.dot(pose.getOrigin()) + plane->getPlaneConstant();
  const btScalar above = n.dot(ray.from) - offset;
  const btScalar end = n.dot(ray.to) - offset;
  if (above <= 0 || end >= 0) return true;
  const btScalar fraction = above / (above - end);
  if (fraction >= ray.m_closestHitFraction) return true;
  btCollisionWorld::LocalRayResult hit(object, nullptr, n, fraction);
  ray.addSingleResult(hit, true);
  return true;
}

// Mesh colliders are solid from the front only, like the models drawn on them. Rays against
// convex shapes go through GJK: the default sub-simplex cast loses centimetres on a box tens
// of metres wide, which a wheel's suspension reads as travel. The street itself is a plane,
// exact and cheap without it (the flag does not apply to planes); GJK is still needed for the
// boxes wheels ride on: the pavement slabs (90 m) and whatever else is wide and flat.
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_FilterBackfaces |
                               btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

struct ClosestRay final : btCollisionWorld::RayResultCallback {
  ClosestRay() { m_flags = kRayFlags; }
  const WorldImpl* world = nullptr;
  QueryFilter filter;
  btVector3 from, to;
  ColliderRecord* record = nullptr;
  btVector3 normal;
  int triangle = -1;

  // Planes are answered on the spot and so need nothing more from Bullet.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(proxy) &&
           !AnswerPlane(*const_cast<ClosestRay*>(this),
                        static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    int child = ChildIndex(r.m_localShapeInfo);
    ColliderRecord* rec = world->RecordOfHit(r.m_collisionObject, child);
    if (!filter.AcceptsPart(rec)) return m_closestHitFraction;
    if (StartsInside(r.m_collisionObject, child, from)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    record = rec;
    normal = normalInWorld
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    triangle = rec->desc.kind == ShapeKind::Mesh && r.m_localShapeInfo
                   ? r.m_localShapeInfo->m_triangleIndex
                   : -1;
    return r.m_hitFraction;
  }
};

struct AllRay final : btCollisionWorld::RayResultCallback {
  AllRay() { m_flags = kRayFlags; }
  const WorldImpl* world = nullptr;
  QueryFilter filter;
  struct Found {
    float fraction;
    ColliderRecord* record;
    btVector3 normal;
    int triangle;
  };
  btVector3 from, to;
  std::vector<Found> found;

  // Planes are answered on the spot and so need nothing more from Bullet.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(proxy) &&
           !AnswerPlane(*const_cast<AllRay*>(this),
                        static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    int child = ChildIndex(r.m_localShapeInfo);
    ColliderRecord* rec = world->RecordOfHit(r.m_collisionObject, child);
    if (!filter.AcceptsPart(rec)) return m_closestHitFraction;
    if (StartsInside(r.m_collisionObject, child, from)) return m_closestHitFraction;
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    int tri = rec->desc.kind == ShapeKind::Mesh && r.m_localShapeInfo
                  ? r.m_localShapeInfo->m_triangleIndex
                  : -1;
    // One entry per collider: its nearest hit.
    for (Found& f : found) {
      if (f.record != rec) continue;
      if (r.m_hitFraction < f.fraction) f = {r.m_hitFraction, rec, n, tri};
      return m_closestHitFraction;
    }
    found.push_back({r.m_hitFraction, rec, n, tri});
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;
  }
};

struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
  const WorldImpl* world = nullptr;
  QueryFilter filter;
  btVector3 motion;
  SweepHit hit;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    ColliderRecord* rec =
        world->RecordOfHit(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
    if (!filter.AcceptsPart(rec)) return m_closestHitFraction;
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface the shape already leaves (touching or overlapping at the start) is no hit.
    if (n.dot(motion) >= 0) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    hit.hit = true;
    hit.fraction = r.m_hitFraction;
    hit.normal = FromBt(n.normalized());
    hit.point = FromBt(r.m_hitPointLocal);
    hit.record = rec;
    return r.m_hitFraction;
  }
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
  const WorldImpl* world = nullptr;
  QueryFilter filter;
  const btCollisionObject* probe = nullptr;
  const std::function<bool(Collider&)>* stillWanted = nullptr;
  std::vector<ColliderRecord*> found;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!filter.Accepts(proxy)) return false;
    if (!stillWanted) return true;
    const ProxyInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (info->moving || !info->collider || !info->collider->collider) return true;
    return (*stillWanted)(*info->collider->collider);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (cp.getDistance() > 0) return 0;
    bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other =
        probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderRecord* rec = world->RecordOfHit(other, probeFirst ? i1 : i0);
    if (!filter.AcceptsPart(rec)) return 0;
    if (std::find(found.begin(), found.end(), rec) == found.end()) found.push_back(rec);
    return 0;
  }
};

// How far a ray may usefully go: to the far side of everything in the world.
float Reach(const btBroadphaseInterface& broadphase, Vector3 origin, float maxDistance) {
  if (maxDistance < 1e4f) return maxDistance;
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  btVector3 centre = (lo + hi) * 0.5f;
  float reach = (ToBt(origin) - centre).length() + (hi - lo).length() * 0.5f + 1.f;
  return std::min(maxDistance, reach);
}

// Most rays are cast along a unit axis (a wheel's down): those skip the square root, with the
// same result to the bit.
Vector3 Unit(Vector3 v) {
  return v.SqrMagnitude() == 1.f ? v : v.Normalized();
}

bool Triggers(TriggerQuery q) {
  return q == TriggerQuery::Collide ||
         (q == TriggerQuery::UseGlobal && Physics::queriesHitTriggers);
}

RaycastHit MakeHit(ColliderRecord* rec, Vector3 point, Vector3 normal, float distance, int tri) {
  RaycastHit h;
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.collider = rec->collider;
  h.triangleIndex = tri;
  return h;
}

// Everything the broad phase holds in a box.
struct ScopeCollector final : btBroadphaseAabbCallback {
  std::vector<const btBroadphaseProxy*>* out = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    out->push_back(proxy);
    return true;
  }
};

bool Inside(const btVector3& p, const btVector3& lo, const btVector3& hi) {
  return lo.x() <= p.x() && lo.y() <= p.y() && lo.z() <= p.z() && p.x() <= hi.x() &&
         p.y() <= hi.y() && p.z() <= hi.z();
}

// Whether the segment from `a` to `b` meets the box: the test Bullet's broad phase puts a ray
// to before it looks at an object's shape.
bool SegmentMeetsBox(const btVector3& a, const btVector3& b, const btVector3& lo,
                     const btVector3& hi) {
  btScalar enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    const btScalar d = b[i] - a[i];
    if (d == 0) {
      if (a[i] < lo[i] || a[i] > hi[i]) return false;
      continue;
    }
    btScalar t0 = (lo[i] - a[i]) / d, t1 = (hi[i] - a[i]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

void WorldImpl::GatherWheelRays() {
  const uint64_t step = steps + 1;
  for (WheelCollider* w : wheels) {
    if (!w->IsLive()) continue;
    BodyRecord* body = RecordOf(w->body_);
    if (!body || !body->inBullet) continue;
    Vector3 origin, down;
    float length = 0;
    w->SuspensionRay(origin, down, length);
    // Anything odd takes the ordinary way in RayClosest.
    if (!Finite(origin) || !Finite(down) || !(length > 0) || !(length < 1e3f)) continue;
    const Vector3 dir = Unit(down);
    const btVector3 a = ToBt(origin), b = ToBt(origin + dir * length);
    btVector3 lo = a, hi = a;
    lo.setMin(b);
    hi.setMax(b);
    if (body->rayScopeStep != step) {
      body->rayScopeStep = step;
      body->rayLo = lo;
      body->rayHi = hi;
    } else {
      body->rayLo.setMin(lo);
      body->rayHi.setMax(hi);
    }
  }
  for (auto& body : bodies) {
    if (body->rayScopeStep != step) continue;
    body->rayScope.clear();
    ScopeCollector collect;
    collect.out = &body->rayScope;
    broadphase.aabbTest(body->rayLo, body->rayHi, collect);
  }
}

ColliderRecord* WorldImpl::RecordOfHit(const btCollisionObject* object, int childIndex) const {
  ProxyInfo* info = InfoOf(object);
  if (!info) return nullptr;
  if (info->collider) return info->collider;
  BodyRecord* body = info->body;
  if (!body || body->solids.empty()) return nullptr;
  if (!body->compoundUsed) return body->solids.front();
  if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size())) return nullptr;
  return body->solids[static_cast<size_t>(childIndex)];
}

bool WorldImpl::RayClosest(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                           bool hitTriggers, const BodyRecord* skipBody, RaycastHit* hit) {
  if (!Finite(origin) || !Finite(direction) || !(maxDistance > 0)) return false;
  Vector3 dir = Unit(direction);
  if (dir == Vector3::Zero()) return false;
  FlushDirty();
  float reach = Reach(broadphase, origin, maxDistance);
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + dir * reach);
  ClosestRay cb;
  cb.world = this;
  cb.filter = {mask, hitTriggers, skipBody, nullptr};
  cb.from = from;
  cb.to = to;
  if (skipBody && skipBody->rayScopeStep == steps + 1 &&
      Inside(from, skipBody->rayLo, skipBody->rayHi) &&
      Inside(to, skipBody->rayLo, skipBody->rayHi)) {
    // A wheel's ray: what the broad phase holds around the body's wheels was gathered once.
    const btTransform fromPose(btQuaternion::getIdentity(), from);
    const btTransform toPose(btQuaternion::getIdentity(), to);
    for (const btBroadphaseProxy* proxy : skipBody->rayScope) {
      if (cb.m_closestHitFraction == 0) break;
      if (!SegmentMeetsBox(from, to, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
      auto* p = const_cast<btBroadphaseProxy*>(proxy);
      if (!cb.needsCollision(p)) continue;
      auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
      btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(),
                                      o->getWorldTransform(), cb);
    }
  } else {
    world.rayTest(from, to, cb);
  }
  if (!cb.record) return false;
  if (hit) {
    float distance = cb.m_closestHitFraction * reach;
    *hit = MakeHit(cb.record, origin + dir * distance, FromBt(cb.normal).Normalized(), distance,
                   cb.triangle);
  }
  return true;
}

SweepHit WorldImpl::Sweep(const btConvexShape& shape, const btTransform& from,
                          const btTransform& to, uint32_t mask, bool hitTriggers,
                          const btCollisionObject* skip) {
  FlushDirty();
  ClosestSweep cb;
  cb.world = this;
  cb.filter = {mask, hitTriggers, nullptr, skip};
  cb.motion = to.getOrigin() - from.getOrigin();
  if (cb.motion.length2() <= 0) return {};
  world.convexSweepTest(&shape, from, to, cb, 0.f);
  return cb.hit;
}

}  // namespace detail

using detail::CurrentWorld;
using detail::Finite;
using detail::Triggers;
using detail::WorldImpl;

bool Physics::queriesHitTriggers = false;

Vector3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::Current();
  return w ? w->gravity() : Vector3{0, -9.81f, 0};
}

void Physics::SetGravity(Vector3 gravity) {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(gravity);
}

void Physics::SyncTransforms() {
  if (WorldImpl* w = CurrentWorld()) w->Sync();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, TriggerQuery triggers, const Rigidbody* ignoreBody) {
  WorldImpl* w = CurrentWorld();
  return w && w->RayClosest(origin, direction, maxDistance, layerMask, Triggers(triggers),
                            WorldImpl::RecordOf(ignoreBody), &hit);
}

bool Physics::RaycastAny(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                         TriggerQuery triggers, const Rigidbody* ignoreBody) {
  WorldImpl* w = CurrentWorld();
  return w && w->RayClosest(origin, direction, maxDistance, layerMask, Triggers(triggers),
                            WorldImpl::RecordOf(ignoreBody), nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            uint32_t layerMask, TriggerQuery triggers,
                                            const Rigidbody* ignoreBody) {
  std::vector<RaycastHit> out;
  WorldImpl* w = CurrentWorld();
  if (!w || !Finite(origin) || !Finite(direction) || !(maxDistance > 0)) return out;
  Vector3 dir = detail::Unit(direction);
  if (dir == Vector3::Zero()) return out;
  w->FlushDirty();
  float reach = detail::Reach(w->broadphase, origin, maxDistance);
  detail::AllRay cb;
  cb.world = w;
  cb.from = detail::ToBt(origin);
  cb.to = detail::ToBt(origin + dir * reach);
  cb.filter = {layerMask, Triggers(triggers), WorldImpl::RecordOf(ignoreBody), nullptr};
  w->world.rayTest(cb.from, cb.to, cb);
  std::stable_sort(cb.found.begin(), cb.found.end(),
                   [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
  for (const auto& f : cb.found) {
    float d = f.fraction * reach;
    out.push_back(detail::MakeHit(f.record, origin + dir * d, detail::FromBt(f.normal).Normalized(),
                                  d, f.triangle));
  }
  return out;
}

namespace {

bool ShapeCast(const btConvexShape& shape, const btTransform& start, Vector3 direction,
               RaycastHit& hit, float maxDistance, uint32_t mask, TriggerQuery triggers) {
  WorldImpl* w = CurrentWorld();
  if (!w || !Finite(direction) || !(maxDistance > 0)) return false;
  Vector3 dir = direction.Normalized();
  if (dir == Vector3::Zero()) return false;
  Vector3 origin = detail::FromBt(start.getOrigin());
  float reach = detail::Reach(w->broadphase, origin, maxDistance);
  btTransform end(start.getBasis(), detail::ToBt(origin + dir * reach));
  detail::SweepHit s = w->Sweep(shape, start, end, mask, Triggers(triggers), nullptr);
  if (!s.hit) return false;
  hit = detail::MakeHit(s.record, s.point, s.normal, s.fraction * reach, -1);
  return true;
}

std::vector<Collider*> Overlap(const btCollisionShape& shape, const btTransform& pose,
                               uint32_t mask, TriggerQuery triggers,
                               const std::function<bool(Collider&)>* stillWanted = nullptr) {
  std::vector<Collider*> out;
  WorldImpl* w = CurrentWorld();
  if (!w) return out;
  w->FlushDirty();
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  probe.setWorldTransform(pose);
  detail::OverlapCollector cb;
  cb.world = w;
  cb.filter = {mask, Triggers(triggers), nullptr, nullptr};
  cb.probe = &probe;
  cb.stillWanted = stillWanted;
  w->world.contactTest(&probe, cb);
  std::sort(cb.found.begin(), cb.found.end(),
            [](const detail::ColliderRecord* a, const detail::ColliderRecord* b) {
              return a->seq < b->seq;
            });
  for (detail::ColliderRecord* rec : cb.found) out.push_back(rec->collider);
  return out;
}

// A capsule between two cap centres as a Bullet shape along Y, and the pose that lays it there.
btTransform CapsulePose(Vector3 p0, Vector3 p1) {
  Vector3 axis = p1 - p0;
  Quaternion q = axis.SqrMagnitude() > 1e-12f ? Quaternion::FromToRotation(Vector3::Up(), axis)
                                              : Quaternion::Identity();
  return detail::ToBt((p0 + p1) * 0.5f, q);
}

bool ValidRadius(float r) {
  return r > 0 && std::isfinite(r);
}

}  // namespace

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, TriggerQuery triggers) {
  if (!ValidRadius(radius) || !Finite(origin)) return false;
  btSphereShape sphere(radius);
  return ShapeCast(sphere, detail::ToBt(origin, Quaternion::Identity()), direction, hit,
                   maxDistance, layerMask, triggers);
}

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                          RaycastHit& hit, float maxDistance, uint32_t layerMask,
                          TriggerQuery triggers) {
  if (!ValidRadius(radius) || !Finite(point1) || !Finite(point2)) return false;
  btCapsuleShape capsule(radius, (point2 - point1).Magnitude());
  return ShapeCast(capsule, CapsulePose(point1, point2), direction, hit, maxDistance, layerMask,
                   triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, uint32_t layerMask,
                                              TriggerQuery triggers) {
  if (!ValidRadius(radius) || !Finite(position)) return {};
  btSphereShape sphere(radius);
  return Overlap(sphere, detail::ToBt(position, Quaternion::Identity()), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                           uint32_t layerMask, TriggerQuery triggers) {
  return OverlapBox(center, halfExtents, rotation, layerMask, triggers, {});
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                           uint32_t layerMask, TriggerQuery triggers,
                                           const std::function<bool(Collider&)>& stillWanted) {
  if (!Finite(center) || !(halfExtents.x > 0 && halfExtents.y > 0 && halfExtents.z > 0)) return {};
  btBoxShape box(detail::ToBt(halfExtents));
  box.setMargin(
      std::min(0.04f, 0.2f * std::min(halfExtents.x, std::min(halfExtents.y, halfExtents.z))));
  return Overlap(box, detail::ToBt(center, rotation.Normalized()), layerMask, triggers,
                 stillWanted ? &stillWanted : nullptr);
}

std::vector<Collider*> Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                               uint32_t layerMask, TriggerQuery triggers) {
  if (!ValidRadius(radius) || !Finite(point0) || !Finite(point1)) return {};
  btCapsuleShape capsule(radius, (point1 - point0).Magnitude());
  return Overlap(capsule, CapsulePose(point0, point1), layerMask, triggers);
}

bool Physics::CheckSphere(Vector3 position, float radius, uint32_t layerMask,
                          TriggerQuery triggers) {
  return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

}  // namespace rt
