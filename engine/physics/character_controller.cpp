#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/inspect/inspector.h"
#include "engine/math/scalar.h"
#include "engine/physics/bt_convert.h"
#include "engine/physics/layer_settings.h"
#include "engine/physics/physics.h"
#include "engine/physics/world_impl.h"

namespace rt {
namespace {

using detail::SweepHit;
using detail::ToBt;

constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-6f;

// One Move: the capsule's centre and what it touched.
struct Mover {
  detail::WorldImpl& world;
  detail::ColliderRecord& rec;
  const btConvexShape& shape;
  uint32_t mask;
  float skin;
  float cosSlope;
  Vector3 centre;

  // Moves the centre along `delta` until it comes within the skin of something.
  SweepHit Step(Vector3 delta) {
    float length = delta.Magnitude();
    if (length < kTiny) return {};
    Vector3 dir = delta / length;
    btTransform from(btQuaternion::getIdentity(), ToBt(centre));
    btTransform to(btQuaternion::getIdentity(), ToBt(centre + dir * (length + skin)));
    SweepHit hit = world.Sweep(shape, from, to, mask, false, rec.object.get());
    if (!hit.hit) {
      centre += delta;
      return hit;
    }
    float travel = std::clamp(hit.fraction * (length + skin) - skin, 0.f, length);
    centre += dir * travel;
    return hit;
  }

  // Pushes the capsule out of anything it overlaps (something moved into it, or a teleport).
  void Depenetrate() {
    for (int pass = 0; pass < 4; ++pass) {
      btCollisionObject& self = *rec.object;
      self.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
      struct Push final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self = nullptr;
        uint32_t mask = 0;
        btVector3 push{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
          auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
          const detail::ProxyInfo* info = detail::InfoOf(o);
          return o != self && info && !info->trigger &&
                 (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
          float depth = -cp.getDistance();
          if (depth <= 1e-4f) return 0;
          // Out of the other object: the normal's sign depends on which side Bullet put first,
          // so orient it away from the other object's origin.
          const btCollisionObject* other = w0->getCollisionObject() == self
                                               ? w1->getCollisionObject()
                                               : w0->getCollisionObject();
          btVector3 away =
              self->getWorldTransform().getOrigin() - other->getWorldTransform().getOrigin();
          btVector3 n = cp.m_normalWorldOnB;
          if (n.dot(away) < 0) n = -n;
          btVector3 want = n * depth;
          // Keep the largest push per axis so overlapping contacts do not add up.
          for (int a = 0; a < 3; ++a) {
            if (std::fabs(want[a]) > std::fabs(push[a])) push[a] = want[a];
          }
          return 0;
        }
      } cb;
      cb.self = &self;
      cb.mask = mask;
      world.world.contactTest(&self, cb);
      if (cb.push.length2() < 1e-10f) return;
      centre += detail::FromBt(cb.push);
    }
  }

  bool Walkable(Vector3 normal) const { return normal.y >= cosSlope; }
};

// Up by the step, across with sliding, down by the step plus any fall.
CollisionFlags TryMove(Mover& m, Vector3 horizontal, float vertical, float stepUp, float halfHeight,
                       bool& steep) {
  CollisionFlags flags = CollisionFlags::None;
  steep = false;
  const float footStart = m.centre.y - halfHeight;
  float up = stepUp + std::max(0.f, vertical);
  float climbed = 0.f;
  if (up > 0.f) {
    float before = m.centre.y;
    SweepHit h = m.Step({0, up, 0});
    climbed = m.centre.y - before;
    if (h.hit && vertical > 0.f) flags = flags | CollisionFlags::Above;
  }

  Vector3 remaining = horizontal;
  for (int i = 0; i < kSlideIterations && remaining.SqrMagnitude() > kTiny * kTiny; ++i) {
    Vector3 before = m.centre;
    SweepHit h = m.Step(remaining);
    if (!h.hit) break;
    remaining -= m.centre - before;
    Vector3 n = h.normal;
    if (m.Walkable(n)) {
      flags = flags | CollisionFlags::Below;
    } else {
      flags = flags | CollisionFlags::Sides;
      n.y = 0;  // too steep to climb: a wall, slid along horizontally
      n = n.Normalized();
      if (n == Vector3::Zero()) break;
    }
    remaining -= n * Vector3::Dot(remaining, n);
    if (Vector3::Dot(remaining, horizontal) <= 0.f) break;  // a corner: stop instead of jitter
  }

  // Give back the step (not the rise asked for) and go on down by any fall.
  const float rise = std::max(0.f, vertical);
  const float down = std::max(0.f, climbed - rise) + std::max(0.f, -vertical);
  if (down > 0.f) {
    SweepHit h = m.Step({0, -down, 0});
    if (h.hit && h.normal.y > 0.f) {
      flags = flags | CollisionFlags::Below;
      if (stepUp > 0.f && h.point.y > footStart + stepUp + 1e-3f) {
        steep = true;  // landed on something taller than a step
      } else if (stepUp > 0.f && !m.Walkable(h.normal)) {
        // Landing on a step's edge gives a slanted normal too: look at the surface just past
        // the contact. Only a slope that is steep there too sends the move back.
        Vector3 out = h.point - m.centre;
        out.y = 0;
        out = out.Normalized();
        RaycastHit ground;
        bool flat = m.world.RayClosest(h.point + out * 0.02f + Vector3{0, 0.05f, 0},
                                       Vector3::Down(), 0.1f, m.mask, false, nullptr, &ground) &&
                    m.Walkable(ground.normal);
        steep = !flat;
      }
    }
  }
  return flags;
}

}  // namespace

detail::ShapeDesc CharacterController::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeKind::Controller;
  d.center = center;
  d.radius = std::max(1e-3f, radius);
  d.height = std::max(height, 2.f * d.radius);
  return d;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
  detail::ColliderRecord* rec = detail::WorldImpl::RecordOf(this);
  if (!rec || !IsLive() || !std::isfinite(motion.x) || !std::isfinite(motion.y) ||
      !std::isfinite(motion.z)) {
    return CollisionFlags::None;
  }
  detail::WorldImpl& world = *rec->world;
  world.SyncCollider(*rec);  // pick up edits of the capsule and transform writes
  rec = detail::WorldImpl::RecordOf(this);
  if (!rec || !rec->shape || !rec->object) return CollisionFlags::None;

  Transform& t = transform();
  const Vector3 start = t.position();
  const float dt = Engine::HasCurrent() ? Time::frameDelta() : 0.f;
  if (motion.SqrMagnitude() < minMoveDistance * minMoveDistance) {
    velocity = Vector3::Zero();
    return collisionFlags;
  }

  const float slope = scalar::Clamp(slopeLimit, 0.f, 90.f);
  Mover m{world,
          *rec,
          *static_cast<const btConvexShape*>(rec->shape.get()),
          detail::LayerCollisionBits(rec->layer),
          std::max(1e-4f, skinWidth),
          std::cos(slope * scalar::kDeg2Rad) - 1e-4f,
          start + rec->desc.center};
  m.Depenetrate();

  const Vector3 horizontal{motion.x, 0, motion.z};
  const bool walking = horizontal.SqrMagnitude() > kTiny * kTiny;
  const float step = walking ? scalar::Clamp(stepOffset, 0.f, rec->desc.height) : 0.f;
  const Vector3 from = m.centre;
  bool steep = false;
  const float halfHeight = rec->desc.height * 0.5f;
  CollisionFlags flags = TryMove(m, horizontal, motion.y, step, halfHeight, steep);
  if (steep) {
    // Stepping up landed too high or on ground too steep to stand on: walk without the step.
    m.centre = from;
    flags = TryMove(m, horizontal, motion.y, 0.f, halfHeight, steep);
  }

  const Vector3 end = m.centre - rec->desc.center;
  t.SetPosition(end);
  rec->changeCount = t.changeCount();
  world.PlaceOwn(*rec);
  velocity = dt > 0.f ? (end - start) / dt : Vector3::Zero();
  collisionFlags = flags;
  isGrounded = HasFlag(flags, CollisionFlags::Below);
  return flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
  const float dt = Engine::HasCurrent() ? Time::frameDelta() : 0.f;
  if (isGrounded) fallSpeed_ = 0.f;
  fallSpeed_ += Physics::gravity().y * dt;
  Move({speed.x * dt, fallSpeed_ * dt, speed.z * dt});
  return isGrounded;
}

RT_INSPECT(CharacterController) {
  i.Base<Collider>();
  RT_FIELDS(i, center, radius, height, slopeLimit, stepOffset, skinWidth, minMoveDistance,
            isGrounded, velocity, collisionFlags);
  RT_OPS(i, Move, SimpleMove);
}

}  // namespace rt
