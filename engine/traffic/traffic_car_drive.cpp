// The car's driving: where it aims, how fast it wants to go, and the controls that get it there.

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/scalar.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_system.h"

namespace rt {
namespace {

// Steps between two obstacle scans (0.08 s): a car covers under a metre in between.
constexpr int kScanSteps = 4;
// Bumper clearance of the obstacle corridor above the road, and its top, metres: low enough to
// see a bike lying on the street, high enough to pass over kerbs and pavements.
constexpr float kCorridorBottom = 0.3f;
constexpr float kCorridorTop = 1.7f;
// Throttle and brake feedback: m/s of speed error for full throttle or full brake.
constexpr float kThrottleBand = 2.f;
constexpr float kBrakeBand = 2.f;
// Glide acceleration, m/s^2.
constexpr float kGlideAccel = 2.f;
constexpr float kFar = 1e6f;
// Metres before its line within which a turning car looks out for oncoming traffic.
constexpr float kYieldLookout = 30.f;
// Metres of the oncoming lane before the crossing, and half its width, in which a turning car
// looks for moving bodies that are not traffic (the rider's bike).
constexpr float kBodyLookout = 40.f;
constexpr float kBodyHalfWidth = 1.6f;

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}

}  // namespace

void TrafficCar::ChooseNext(TrafficSystem& system) {
  std::vector<LaneSpot> options;
  system.network.NextSpots(spot, options);
  nextSpot = options.empty()
                 ? LaneSpot{}
                 : options[static_cast<size_t>(system.Pick(static_cast<int>(options.size())))];
}

Vector3 TrafficCar::AimPoint(TrafficSystem& system, float along, float ahead) const {
  const TrafficNetwork& n = system.network;
  const float length = n.Length(spot);
  if (along + ahead <= length || !n.IsValid(nextSpot)) {
    return n.Start(spot) + n.Direction(spot) * std::min(along + ahead, length);
  }
  return n.Start(nextSpot) + n.Direction(nextSpot) * (along + ahead - length);
}

void TrafficCar::Advance(TrafficSystem& system) {
  const TrafficNetwork& n = system.network;
  const float along = Progress();
  const float length = n.Length(spot);
  if (!n.IsValid(nextSpot)) {
    // The lane ends outside any junction: the car has nowhere to go and is retired.
    if (along >= length - 1.f) spot = {};
    return;
  }
  const float alongNext =
      Vector3::Dot(transform().position() - n.Start(nextSpot), n.Direction(nextSpot));
  if (along >= length || (along >= length - stopLineOffset && alongNext >= -1.f)) {
    spot = nextSpot;
    ChooseNext(system);
  }
}

float TrafficCar::ScanObstacles(TrafficSystem&) const {
  const Transform& t = transform();
  const Vector3 fwd = t.forward();
  const float reach = halfLength + 4.f + speed * 1.2f + speed * speed / (2.f * brakingDecel);
  const Vector3 centre = t.position() + fwd * (halfLength + reach * 0.5f) +
                         t.up() * ((kCorridorBottom + kCorridorTop) * 0.5f);
  const Vector3 half{halfWidth + 0.2f, (kCorridorTop - kCorridorBottom) * 0.5f, reach * 0.5f};
  auto tagged = [this](Collider& c) {
    SceneObject& o = c.object();
    for (const std::string& tag : obstacleTags) {
      if (o.HasTag(tag) || o.transform().root().object().HasTag(tag)) return true;
    }
    return false;
  };
  float nearest = kFar;
  // Still things are in the way only when tagged: the scenery in the corridor (posts, walls,
  // shop fronts) never needs the exact test.
  for (Collider* c : Physics::OverlapBox(centre, half, t.rotation(), Layers::kEverything,
                                         TriggerQuery::Collide, tagged)) {
    if (!c) continue;
    Rigidbody* owner = c->attachedRigidbody();
    if (owner && owner == body_.get()) continue;
    if (c->transform().IsChildOf(t)) continue;
    // Static scenery (ramps, posts) and trigger volumes are not in the way, but people are.
    if ((c->isTrigger || !owner) && !tagged(*c)) continue;
    const Transform& at = owner ? owner->transform() : c->transform();
    float depth = Vector3::Dot(at.position() - t.position(), fwd) - halfLength;
    if (const TrafficCar* other = at.object().Get<TrafficCar>()) depth -= other->halfLength;
    nearest = std::min(nearest, std::max(0.f, depth));
  }
  return nearest;
}

bool TrafficCar::TurnsAcross(const TrafficSystem& system) const {
  const TrafficNetwork& n = system.network;
  if (!n.IsValid(nextSpot) || n.JunctionAtEnd(spot) < 0) return false;
  const Vector3 d = n.Direction(spot);
  const Vector3 e = n.Direction(nextSpot);
  // Negative for a left turn (x is to the right of z).
  const float turn = d.z * e.x - d.x * e.z;
  return system.drivingSide == DrivingSide::Right ? turn < -0.5f : turn > 0.5f;
}

bool TrafficCar::OncomingAt(const TrafficSystem& system, int junction, float seconds) const {
  const TrafficNetwork& n = system.network;
  if (junction < 0 || static_cast<size_t>(junction) >= n.junctions.size()) return false;
  const Vector3 centre = n.junctions[static_cast<size_t>(junction)];
  const Vector3 dir = n.Direction(spot);
  for (const Ref<TrafficCar>& ref : system.drivers()) {
    const TrafficCar* c = ref.get();
    if (!c || c == this || !c->enabled() || !c->object().IsActive() || !n.IsValid(c->spot)) {
      continue;
    }
    if (Vector3::Dot(n.Direction(c->spot), dir) > -0.7f) continue;  // not coming the other way
    if (n.JunctionAtEnd(c->spot) == junction) {
      // Coming up to the crossing: two cars turning across each other's way pass in front of
      // each other, and one held at its light is not coming.
      if (c->heldByLight || c->TurnsAcross(system)) continue;
      const float dist = Flat(c->transform().position() - centre).Magnitude();
      const float edge = n.junctionRadius + c->halfLength;
      if (dist < edge || dist - edge < std::max(0.f, c->speed) * seconds) return true;
    } else if (n.JunctionAtStart(c->spot) == junction &&
               c->Progress() < n.junctionRadius + c->halfLength) {
      return true;  // still crossing
    }
  }
  return OncomingBodyAt(system, junction, seconds);
}

bool TrafficCar::OncomingBodyAt(const TrafficSystem& system, int junction, float seconds) const {
  const TrafficNetwork& n = system.network;
  const Vector3 dir = n.Direction(spot);
  for (const LaneSpot& s : n.Arriving(junction)) {
    const Vector3 d = n.Direction(s);
    if (Vector3::Dot(d, dir) > -0.7f) continue;
    // The oncoming lane from kBodyLookout before its end to the far side of the crossing.
    const Vector3 end = n.End(s);
    const float r = n.junctionRadius;
    const Vector3 centre = end + d * ((r - kBodyLookout) * 0.5f) + Vector3{0, 1, 0};
    const Vector3 half{kBodyHalfWidth, 1.f, (kBodyLookout + r) * 0.5f};
    for (Collider* c : Physics::OverlapBox(centre, half, Quaternion::LookRotation(d),
                                           Layers::kEverything, TriggerQuery::Ignore)) {
      const Rigidbody* rb = c ? c->attachedRigidbody() : nullptr;
      if (!rb || rb->isKinematic || rb->object().Get<TrafficCar>()) continue;
      const float toward = Vector3::Dot(rb->velocity, d);
      if (toward < 1.f) continue;  // standing, or going away
      const float dist = Vector3::Dot(end - rb->transform().position(), d);
      if (dist - r < toward * seconds) return true;
    }
  }
  return false;
}

float TrafficCar::PlanSpeed(TrafficSystem& system, float along) {
  const TrafficNetwork& n = system.network;
  const Vector3 dir = n.Direction(spot);
  const float toEnd = n.Length(spot) - along;
  float v = maxSpeed;
  if (n.IsValid(nextSpot) && Vector3::Dot(dir, n.Direction(nextSpot)) < 0.9f) {
    v = std::min(v, turnSpeed + std::sqrt(2.f * brakingDecel * std::max(0.f, toEnd - 6.f)));
  }
  heldByLight = false;
  const int junction = n.JunctionAtEnd(spot);
  if (junction >= 0) {
    const SignalState s = system.SignalAt(junction, TrafficNetwork::AxisOf(dir));
    const float toLine = toEnd - stopLineOffset - halfLength;
    // A car past the line clears the junction; one that can no longer stop on yellow goes on.
    const bool canStop = speed * speed <= 2.f * brakingDecel * 1.5f * std::max(0.f, toLine);
    if (toLine > -0.5f && (s == SignalState::Stop || (s == SignalState::Caution && canStop))) {
      heldByLight = true;
      v = toLine < 0.3f ? 0.f : std::min(v, std::sqrt(2.f * brakingDecel * toLine));
    }
    // Turning across the other direction: wait at the line until its lane is clear, counting
    // what comes the other way while this car reaches the line and turns (looked at with the
    // obstacle scan, every few steps).
    const float seconds = yieldSeconds + std::max(0.f, toLine) / std::max(speed, 1.f);
    if (toLine > -0.5f && toLine < kYieldLookout && TurnsAcross(system)) {
      if (scanned_) yielding = OncomingAt(system, junction, seconds);
    } else {
      yielding = false;
    }
    if (yielding) {
      v = toLine < 0.3f ? 0.f : std::min(v, std::sqrt(2.f * brakingDecel * toLine));
    }
  } else {
    yielding = false;
  }
  const float free = obstacleDistance - stopGap;
  if (free < 0.3f) {
    v = 0.f;
  } else {
    v = std::min(v, std::sqrt(2.f * brakingDecel * free));
  }
  return v;
}

void TrafficCar::Drive(float steerDegrees) {
  Rigidbody* rb = body_.get();
  if (!rb) return;
  speed = Vector3::Dot(rb->velocity, transform().forward());
  const float error = targetSpeed - speed;
  float throttle = 0.f, brake = 0.f;
  if (targetSpeed < 0.1f && speed < 0.6f) {
    brake = 1.f;  // hold still
  } else if (error > 0.f) {
    throttle = scalar::Clamp01(error / kThrottleBand);
  } else if (error < -0.3f) {
    brake = scalar::Clamp01(-error / kBrakeBand);
  }
  for (const Ref<WheelCollider>& w : {frontLeft, frontRight}) {
    if (!w) continue;
    w->steerAngle = steerDegrees;
    w->motorTorque = 0.f;
    w->brakeTorque = brake * brakeTorque;
  }
  for (const Ref<WheelCollider>& w : {rearLeft, rearRight}) {
    if (!w) continue;
    w->motorTorque = throttle * motorTorque;
    w->brakeTorque = brake * brakeTorque;
  }
}

void TrafficCar::Glide(TrafficSystem& system) {
  const float dt = Time::frameDelta();
  const float along = Progress();
  const float rate = targetSpeed > speed ? kGlideAccel : brakingDecel * 1.5f;
  speed = scalar::MoveTowards(speed, targetSpeed, rate * dt);
  const Vector3 pos = transform().position();
  const Vector3 aim = AimPoint(system, along, 4.f + speed * 0.5f);
  Vector3 dir = Flat(aim - pos).Normalized();
  if (dir.SqrMagnitude() < 0.5f) dir = Flat(transform().forward()).Normalized();
  Vector3 next = pos + dir * (speed * dt);
  next.y = system.network.Start(spot).y + rideHeight;
  if (Rigidbody* rb = body_.get()) {
    rb->MovePosition(next);
    rb->MoveRotation(Quaternion::LookRotation(dir));
  } else {
    transform().SetPositionAndRotation(next, Quaternion::LookRotation(dir));
  }
}

void TrafficCar::OnStep() {
  TrafficSystem* system = TrafficSystem::Instance;
  if (!system || !system->network.IsValid(spot)) return;
  Advance(*system);
  if (!system->network.IsValid(spot)) return;
  scanned_ = --scanCountdown_ <= 0;
  if (scanned_) {
    scanCountdown_ = kScanSteps;
    obstacleDistance = ScanObstacles(*system);
  }
  const float along = Progress();
  targetSpeed = PlanSpeed(*system, along);
  if (kinematicMode) {
    Glide(*system);
    return;
  }
  const Vector3 aim = AimPoint(*system, along, 4.f + std::max(0.f, speed) * 0.5f);
  const Vector3 local = transform().InverseTransformDirection(aim - transform().position());
  const float steer = std::atan2(local.x, std::max(0.1f, local.z)) * 57.29578f;
  Drive(scalar::Clamp(steer, -maxSteerAngle, maxSteerAngle));
}

}  // namespace rt
