// The Bullet world itself: construction, the pair filter and the surface rules.

#include "engine/physics/world_impl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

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
  matrixVersion = LayerMatrixVersion();
  Transform::SetFollowHook(&NoteFollowedChange);
}

WorldImpl::~WorldImpl() {
  ReleaseAll();
}

}  // namespace rt::detail
