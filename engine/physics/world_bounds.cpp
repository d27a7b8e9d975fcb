// Broad-phase bounds of the moving objects. Each gets bounds a little larger than it is, wider
// along the way it moves, and the broad phase hears of a move only once the object leaves
// them: most steps then search neither of Bullet's trees. Pairs come a little early, and the
// narrow phase still decides every touch on the true shapes.

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/bt_convert.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/world_impl.h"

namespace rt::detail {
namespace {

// Metres every bound keeps on each side beyond the object (Bullet's own leaves add 5 cm more),
// and the steps of travel at the current velocity it keeps ahead along each axis. A walker
// then refreshes its bounds about every eighth step, a car at town speed every third or so.
constexpr float kBoundsSlack = 0.05f;
constexpr float kStepsAhead = 4.f;
// Past this much travel per step the bounds stop growing: such an object refreshes every step,
// as without the slack.
constexpr float kMaxReach = 2.f;

bool Inside(const btVector3& lo, const btVector3& hi, const btBroadphaseProxy& p) {
  return p.m_aabbMin.x() <= lo.x() && p.m_aabbMin.y() <= lo.y() && p.m_aabbMin.z() <= lo.z() &&
         hi.x() <= p.m_aabbMax.x() && hi.y() <= p.m_aabbMax.y() && hi.z() <= p.m_aabbMax.z();
}

btVector3 Reach(Vector3 velocity) {
  auto axis = [](float v) {
    const float d = std::fabs(v) * kStepDelta * kStepsAhead;
    return kBoundsSlack + (std::isfinite(d) ? std::min(d, kMaxReach) : kMaxReach);
  };
  return btVector3(axis(velocity.x), axis(velocity.y), axis(velocity.z));
}

}  // namespace

void WorldImpl::UpdateBounds(btCollisionObject& o, Vector3 velocity) {
  btBroadphaseProxy* proxy = o.getBroadphaseHandle();
  if (!proxy) return;
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  // What Bullet's own refresh covers: the contact threshold, and for a body in flight the pose
  // it comes from as well.
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                            gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
  if (o.getInternalType() == btCollisionObject::CO_RIGID_BODY && !o.isStaticOrKinematicObject()) {
    btVector3 lo2, hi2;
    o.getCollisionShape()->getAabb(o.getInterpolationWorldTransform(), lo2, hi2);
    lo.setMin(lo2 - threshold);
    hi.setMax(hi2 + threshold);
  }
  if (Inside(lo, hi, *proxy)) {
    KeepBounds(o);
    return;
  }
  if (!((hi - lo).length2() < btScalar(1e12))) {
    world.updateSingleAabb(&o);  // Bullet's own handling of a body gone far out of bounds
    return;
  }
  const btVector3 reach = Reach(velocity);
  broadphase.setAabb(proxy, lo - reach, hi + reach, &dispatcher);
}

void WorldImpl::KeepBounds(btCollisionObject& o) {
  // Handing the broad phase its own bounds back costs it no search, and keeps the object among
  // its moving ones: left alone two steps, it would move the object into its tree of still
  // ones, and back out at the next refresh, each time at a tree's rebuilding cost.
  btBroadphaseProxy* proxy = o.getBroadphaseHandle();
  if (!proxy) return;
  const btVector3 lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;
  broadphase.setAabb(proxy, lo, hi, &dispatcher);
}

void WorldImpl::UpdateBodyBounds(BodyRecord& body) {
  if (!body.inBullet || body.proxy.shapeless) return;
  UpdateBounds(*body.body, FromBt(body.body->getLinearVelocity()));
}

Vector3 WorldImpl::VelocityOf(const ColliderRecord& rec) {
  if (rec.controller) return rec.controller->velocity;
  if (rec.body) return rec.body->rb->velocity;
  return Vector3::Zero();
}

}  // namespace rt::detail
