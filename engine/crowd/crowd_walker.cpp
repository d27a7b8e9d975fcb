#include "engine/crowd/crowd_walker.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/crowd/crowd_system.h"
#include "engine/inspect/type_info.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace rt {

RT_INSPECT(CrowdWalker) {
  RT_FIELDS(i, walkSpeed, idleChance, idleMin, idleMax, notGroundTags, animateDistance,
            farAnimationDistance, farAnimationInterval, path, target, forward, idleLeft, groundY);
  RT_OPS(i, PlaceOn);
}

namespace {

// Steps between two ground probes (0.2 s): a walker covers 26 cm in between, and pavements
// are flat.
constexpr int kProbeSteps = 10;
// Out of the player's sight a walker moves every fourth step only, four steps' way at once:
// nobody sees it, nobody rides into it, and it walks straight lines. Its ground is checked
// every tenth move, as often in time as a walker in sight.
constexpr int kUnseenStepInterval = 4;
// The probe starts this far above the feet and reaches this far below them.
constexpr float kProbeUp = 1.f;
constexpr float kProbeDown = 2.f;

}  // namespace

void CrowdWalker::OnCreate() {
  animator_ = object().Get<Animator>();
  probeCountdown_ = static_cast<int>(id() % kProbeSteps);
}

void CrowdWalker::OnStart() {
  // The template has set its values by now.
  animator_ = object().Get<Animator>();
  body_ = object().Get<Rigidbody>();
  if (animator_ && animator_->farDistance <= 0.f && farAnimationDistance > 0.f) {
    animator_->farDistance = farAnimationDistance;
    animator_->farFrameInterval = std::max(1, farAnimationInterval);
  }
}

void CrowdWalker::PlaceOn(int pathIndex, int point, bool forwards) {
  path = pathIndex;
  forward = forwards;
  idleLeft = 0;
  const CrowdSystem* crowd = CrowdSystem::Instance;
  if (!crowd || path < 0 || static_cast<size_t>(path) >= crowd->paths.size()) return;
  const auto& pts = crowd->paths[static_cast<size_t>(path)].points;
  if (pts.size() < 2) return;
  const int n = static_cast<int>(pts.size());
  const int at = ((point % n) + n) % n;
  target = (at + (forward ? 1 : n - 1)) % n;
  Vector3 dir = pts[static_cast<size_t>(target)] - pts[static_cast<size_t>(at)];
  dir.y = 0;
  transform().SetPositionAndRotation(pts[static_cast<size_t>(at)],
                                     Quaternion::LookRotation(dir.Normalized()));
  groundY = pts[static_cast<size_t>(at)].y;
  ProbeGround();
}

void CrowdWalker::ProbeGround() {
  const Vector3 from = transform().position() + Vector3{0, kProbeUp, 0};
  auto usable = [this](const RaycastHit& hit) {
    const Collider* c = hit.collider.get();
    if (!c || c->transform().IsChildOf(transform())) return false;
    const SceneObject& root =
        c->attachedRigidbody() ? c->attachedRigidbody()->object() : c->object();
    for (const std::string& tag : notGroundTags) {
      if (root.HasTag(tag) || c->object().HasTag(tag)) return false;
    }
    return true;
  };
  // The nearest hit is nearly always the pavement; only a vehicle in the way (or the walker's
  // own volume) needs the whole list.
  RaycastHit nearest;
  if (!Physics::Raycast(from, Vector3::Down(), nearest, kProbeUp + kProbeDown,
                        Layers::kDefaultRaycastLayers, TriggerQuery::Ignore)) {
    return;
  }
  if (usable(nearest)) {
    groundY = nearest.point.y;
    return;
  }
  for (const RaycastHit& hit :
       Physics::RaycastAll(from, Vector3::Down(), kProbeUp + kProbeDown,
                           Layers::kDefaultRaycastLayers, TriggerQuery::Ignore)) {
    if (!usable(hit)) continue;
    groundY = hit.point.y;
    return;
  }
}

void CrowdWalker::OnStep() {
  const CrowdSystem* crowd = CrowdSystem::Instance;
  if (!crowd || path < 0 || static_cast<size_t>(path) >= crowd->paths.size()) return;
  const auto& pts = crowd->paths[static_cast<size_t>(path)].points;
  if (pts.size() < 2) return;
  float dt = Time::frameDelta();

  const float d2 = (transform().position() - crowd->PlayerPosition()).SqrMagnitude();
  const bool seen = d2 < animateDistance * animateDistance;
  if (animator_ && seen != animating_) animator_->SetEnabled(seen);
  animating_ = seen;
  // The steps left out are made up at the next move, also when the walker comes into sight.
  ++stepsOwed_;
  if (!seen && stepsOwed_ < kUnseenStepInterval) return;
  dt *= static_cast<float>(stepsOwed_);
  stepsOwed_ = 0;
  if (idleLeft <= 0 && --probeCountdown_ <= 0) {
    probeCountdown_ = kProbeSteps;
    ProbeGround();
  }

  const Vector3 start = transform().position();
  const Quaternion startRotation = transform().rotation();
  Vector3 pos = start;
  Quaternion rotation = startRotation;
  if (idleLeft > 0) {
    idleLeft = std::max(0.f, idleLeft - dt);
    if (animator_ && animating_) animator_->SetFloat("Forward", 0.f, 0.2f, dt);
  } else {
    const int n = static_cast<int>(pts.size());
    Vector3 to = pts[static_cast<size_t>(target)] - pos;
    to.y = 0;
    const float dist = to.Magnitude();
    const float step = walkSpeed * dt;
    if (dist <= step) {
      pos = Vector3{pts[static_cast<size_t>(target)].x, pos.y, pts[static_cast<size_t>(target)].z};
      target = (target + (forward ? 1 : n - 1)) % n;
      CrowdSystem* system = CrowdSystem::Instance;
      if (system && system->Chance(idleChance)) idleLeft = system->Between(idleMin, idleMax);
    } else {
      const Vector3 dir = to / dist;
      pos = pos + dir * step;
      rotation = Quaternion::LookRotation(dir);
    }
    if (animator_ && animating_) animator_->SetFloat("Forward", 0.5f, 0.2f, dt);
  }
  pos.y = groundY;
  // Standing still costs nothing: no move for the physics to carry out and write back.
  if (pos == start && rotation == startRotation) return;
  Rigidbody* body = body_.get();
  if (!body) {
    body_ = object().Get<Rigidbody>();  // one added since the start
    body = body_.get();
  }
  if (body && body->isKinematic) {
    // The step's move carries the turn too: turning the transform first would teleport the
    // body and its volume once more every step.
    body->MovePosition(pos);
    body->MoveRotation(rotation);
  } else {
    transform().SetPositionAndRotation(pos, rotation);
  }
}

}  // namespace rt
