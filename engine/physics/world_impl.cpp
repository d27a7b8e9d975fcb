// The Bullet world itself: construction, the pair filter and the surface rules.

#include "engine/physics/world_impl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>

#include <algorithm>

#include "engine/physics/layer_settings.h"

namespace rt::detail {
namespace {

float Combine(PhysicsMaterialCombine mode, float a, float b) {
  switch (mode) {
    case PhysicsMaterialCombine::Average:
      return 0.5f * (a + b);
    case PhysicsMaterialCombine::Multiply:
      return a * b;
    case PhysicsMaterialCombine::Minimum:
      return std::min(a, b);
    case PhysicsMaterialCombine::Maximum:
      return std::max(a, b);
  }
  return 0.5f * (a + b);
}

// Bullet's own rule (a product) for objects that are not ours, so a bare Bullet world in the
// same process behaves as it would alone.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  const ProxyInfo* pa = InfoOf(a);
  const ProxyInfo* pb = InfoOf(b);
  if (!pa || !pb) {
    btScalar f = a->getFriction() * b->getFriction();
    return std::clamp<btScalar>(f, -10, 10);
  }
  auto mode = std::max(pa->material.frictionCombine, pb->material.frictionCombine);
  return std::max(0.f, Combine(mode, pa->material.dynamicFriction, pb->material.dynamicFriction));
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  const ProxyInfo* pa = InfoOf(a);
  const ProxyInfo* pb = InfoOf(b);
  if (!pa || !pb) return a->getRestitution() * b->getRestitution();
  auto mode = std::max(pa->material.bounceCombine, pb->material.bounceCombine);
  return std::clamp(Combine(mode, pa->material.bounciness, pb->material.bounciness), 0.f, 1.f);
}

// Inside compounds the layer matrix applies child by child.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  const ColliderRecord* ra = RecordOfShape(a);
  const ColliderRecord* rb = RecordOfShape(b);
  if (!ra || !rb) return true;
  return (LayerCollisionBits(ra->layer) & (1u << rb->layer)) != 0;
}

// Whether the box lies wholly on the front side of the plane shape, further than the contact
// threshold (so no contact point can form between the plane and anything inside the box).
bool ClearOfPlane(const btCollisionObject& planeObject, const btBroadphaseProxy& other) {
  const auto* plane = static_cast<const btStaticPlaneShape*>(planeObject.getCollisionShape());
  const btTransform& pose = planeObject.getWorldTransform();
  const btVector3 n = pose.getBasis() * plane->getPlaneNormal();
  const btScalar offset = n.dot(pose.getOrigin()) + plane->getPlaneConstant();
  // The box's corner deepest along -n.
  const btVector3 corner(n.x() >= 0 ? other.m_aabbMin.x() : other.m_aabbMax.x(),
                         n.y() >= 0 ? other.m_aabbMin.y() : other.m_aabbMax.y(),
                         n.z() >= 0 ? other.m_aabbMin.z() : other.m_aabbMax.z());
  return n.dot(corner) - offset > gContactBreakingThreshold;
}

bool HasContactPoints(btCollisionAlgorithm& algorithm) {
  // Kept between calls (emptied, not freed): a new array would allocate on every pair.
  static thread_local btManifoldArray manifolds;
  manifolds.resize(0);
  algorithm.getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i) {
    if (manifolds[i]->getNumContacts() > 0) return true;
  }
  return false;
}

// Bullet's own pair work, less the pairs of the ground plane with what is well above it: the
// plane's bounds are endless, so everything that moves pairs with it, and its test would run
// on each of them every step for nothing. The bounds are the broad phase's (a little wide), so
// no touch is missed; a pair with contact points left goes through, so they are cleared.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  if (pair.m_algorithm) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool plane0 = o0->getCollisionShape()->getShapeType() == STATIC_PLANE_PROXYTYPE;
    const bool plane1 = o1->getCollisionShape()->getShapeType() == STATIC_PLANE_PROXYTYPE;
    if (plane0 != plane1 &&
        ClearOfPlane(plane0 ? *o0 : *o1, plane0 ? *pair.m_pProxy1 : *pair.m_pProxy0) &&
        !HasContactPoints(*pair.m_algorithm)) {
      return;
    }
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void InstallGlobalRules() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  gCalculateCombinedFrictionCallback = &CombinedFriction;
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
  gCompoundChildShapePairCallback = &ChildPairAllowed;
}

}  // namespace

ColliderRecord* RecordOfShape(const btCollisionShape* shape) {
  return shape ? static_cast<ColliderRecord*>(shape->getUserPointer()) : nullptr;
}

bool ProxiesInteract(const ProxyInfo& a, const ProxyInfo& b) {
  if (a.body && a.body == b.body) return false;  // parts of one body never meet
  if (a.shapeless || b.shapeless) return false;
  if (!a.moving && !b.moving) return false;  // nothing to report between still things
  if (!LayerBitsCollide(a.layerBits, b.layerBits)) return false;
  if (a.trigger || b.trigger) return true;
  // Solid pairs need a dynamic side: kinematic bodies and controllers pass through each
  // other and through static geometry (controllers find obstacles with their own sweeps).
  return a.dynamic || b.dynamic;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const ProxyInfo* a = InfoOf(static_cast<btCollisionObject*>(p0->m_clientObject));
  const ProxyInfo* b = InfoOf(static_cast<btCollisionObject*>(p1->m_clientObject));
  if (!a || !b) {
    return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
           (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
  }
  return ProxiesInteract(*a, *b);
}

WorldImpl::WorldImpl(PhysicsWorld& o) : owner(o) {
  InstallGlobalRules();
  // Gravity and drag are applied by the integration of this layer, not by Bullet.
  world.setGravity(btVector3(0, 0, 0));
  world.setForceUpdateAllAabbs(false);
  world.getPairCache()->setOverlapFilterCallback(&filter);
  dispatcher.setNearCallback(&NearCallback);
  matrixVersion = LayerMatrixVersion();
  Transform::SetFollowHook(&NoteFollowedChange);
}

WorldImpl::~WorldImpl() {
  ReleaseAll();
}

}  // namespace rt::detail
