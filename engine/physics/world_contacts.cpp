// Trigger and collision calls: the step's touching pairs against the last step's, delivered
// after the step in the order of the colliders' registration.

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/bt_convert.h"
#include "engine/physics/world_impl.h"

namespace rt::detail {
namespace {

// Solid contacts count while the surfaces are this close (resting contacts hover around 0).
constexpr float kContactSlop = 0.01f;

struct Touch {
  PairKey key;
  ColliderRecord* a = nullptr;  // the collider of key.a
  ColliderRecord* b = nullptr;
  bool aOnBody0 = true;  // key.a's collider is on the manifold's first object
  Vector3 point;
  Vector3 normalOnB;  // from the manifold's second object toward its first
  float distance = 0;
  float impulse = 0;
  int order = 0;  // discovery order, to keep equal keys stable
};

enum class Phase { Enter, Stay, Exit };

struct Event {
  Phase phase;
  PairKey key;
  Ref<Collider> a, b;
  size_t first = 0, count = 0;  // the touches of this pair
};

Vector3 BodyVelocity(const Collider& c) {
  Rigidbody* rb = c.attachedRigidbody();
  return rb ? rb->velocity : Vector3::Zero();
}

// The receivers of one side: the collider's object, and its body's object when different.
void Receivers(Collider& c, std::vector<Ref<Component>>& out) {
  out.clear();
  SceneObject& own = c.object();
  for (const auto& comp : own.components()) out.emplace_back(comp.get());
  Rigidbody* rb = c.attachedRigidbody();
  if (rb && &rb->object() != &own) {
    for (const auto& comp : rb->object().components()) out.emplace_back(comp.get());
  }
}

Collision MakeCollision(const Event& e, bool forA, const std::vector<Touch>& touches) {
  Collider* self = (forA ? e.a : e.b).get();
  Collider* other = (forA ? e.b : e.a).get();
  Collision c;
  c.collider = other;
  c.rigidbody = other ? other->attachedRigidbody() : nullptr;
  if (self && other) c.relativeVelocity = BodyVelocity(*other) - BodyVelocity(*self);
  for (size_t i = e.first; i < e.first + e.count; ++i) {
    const Touch& t = touches[i];
    // normalOnB points toward the manifold's first object.
    bool selfOnBody0 = forA ? t.aOnBody0 : !t.aOnBody0;
    Vector3 n = selfOnBody0 ? t.normalOnB : -t.normalOnB;
    ContactPoint p;
    p.point = t.point;
    p.normal = n;
    p.separation = t.distance;
    p.thisCollider = self;
    p.otherCollider = other;
    c.contacts.push_back(p);
    c.impulse += n * t.impulse;
  }
  return c;
}

}  // namespace

void WorldImpl::DeliverContacts() {
  std::vector<Touch> touches;
  const int manifolds = dispatcher.getNumManifolds();
  int order = 0;
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
    const int n = man->getNumContacts();
    if (n == 0) continue;
    const ProxyInfo* p0 = InfoOf(man->getBody0());
    const ProxyInfo* p1 = InfoOf(man->getBody1());
    if (!p0 || !p1) continue;
    const bool trigger = p0->trigger || p1->trigger;
    if (!trigger) {
      if (!p0->wantsContacts && !p1->wantsContacts) continue;
      if (p0->kind == ProxyKind::Controller || p1->kind == ProxyKind::Controller) continue;
    }
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& pt = man->getContactPoint(j);
      float d = pt.getDistance();
      if (trigger ? d > 0.f : d > kContactSlop) continue;
      ColliderRecord* r0 = RecordOfHit(man->getBody0(), pt.m_index0);
      ColliderRecord* r1 = RecordOfHit(man->getBody1(), pt.m_index1);
      if (!r0 || !r1 || r0 == r1) continue;
      Touch t;
      t.aOnBody0 = r0->seq < r1->seq;
      t.a = t.aOnBody0 ? r0 : r1;
      t.b = t.aOnBody0 ? r1 : r0;
      t.key = {t.a->seq, t.b->seq, trigger};
      t.point = FromBt(pt.getPositionWorldOnB());
      t.normalOnB = FromBt(pt.m_normalWorldOnB);
      t.distance = d;
      t.impulse = pt.getAppliedImpulse();
      t.order = order++;
      touches.push_back(t);
    }
  }
  std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });

  // Walk the last step's pairs and this step's together, both sorted by key.
  std::vector<Event> events;
  std::vector<PairState> next;
  size_t i = 0, k = 0;
  while (i < touches.size() || k < pairs.size()) {
    if (i < touches.size() && (k == pairs.size() || touches[i].key <= pairs[k].key)) {
      size_t first = i;
      while (i < touches.size() && touches[i].key == touches[first].key) ++i;
      const Touch& t = touches[first];
      bool known = k < pairs.size() && pairs[k].key == t.key;
      if (known) ++k;
      Event e{known ? Phase::Stay : Phase::Enter,
              t.key,
              t.a->collider,
              t.b->collider,
              first,
              i - first};
      events.push_back(e);
      next.push_back({t.key, t.a->collider, t.b->collider});
    } else {
      const PairState& p = pairs[k++];
      events.push_back({Phase::Exit, p.key, p.a, p.b, 0, 0});
    }
  }
  pairs.swap(next);

  std::vector<Ref<Component>> receivers;
  auto live = [](const Event& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // A collider a callback switched off or hid has left the world: its pairs just end.
    return a && b && a->inWorld() && b->inWorld();
  };
  for (const Event& e : events) {
    for (int side = 0; side < 2; ++side) {
      if (!live(e)) break;
      Collider& self = *(side == 0 ? e.a : e.b).get();
      Collider& other = *(side == 0 ? e.b : e.a).get();
      Receivers(self, receivers);
      if (e.key.trigger) {
        for (auto& ref : receivers) {
          Component* c = ref.get();
          if (!c || !c->IsLive() || !live(e)) continue;
          if (e.phase == Phase::Enter) c->OnVolumeEnter(other);
          if (e.phase == Phase::Stay) c->OnVolumeStay(other);
          if (e.phase == Phase::Exit) c->OnVolumeExit(other);
        }
      } else {
        Collision collision = MakeCollision(e, side == 0, touches);
        for (auto& ref : receivers) {
          Component* c = ref.get();
          if (!c || !c->IsLive() || !live(e)) continue;
          if (e.phase == Phase::Enter) c->OnContactBegin(collision);
          if (e.phase == Phase::Stay) c->OnContactStay(collision);
          if (e.phase == Phase::Exit) c->OnContactEnd(collision);
        }
      }
    }
  }
}

}  // namespace rt::detail
