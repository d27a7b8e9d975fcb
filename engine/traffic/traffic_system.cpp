/*
 * Keeps a changing set of cars around the player. Each frame looks up a missing player or camera,
 * prunes cars, and once loading has started lets a timer trigger a spawn attempt. Pruning comes
 * before spawning because it recounts activeVehicles, which the spawner compares with its limit.
 * Spawned cars are held in cars_, the list that pruning removes by distance, while drivers_ is the
 * wider list used to keep new cars clear of others.
 */
#include "engine/traffic/traffic_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/inspect/type_info.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"

namespace rt {

TrafficSystem* TrafficSystem::Instance = nullptr;

RT_INSPECT(TrafficSystem) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, spawnCounter, maxVehiclesNearPlayer, activeVehicles, loading, drivingSide, spawnMin,
            spawnMax, despawnDistance, physicsDistance, spawnInterval, spawnClearance, player,
            viewCamera, viewHalfAngle, occluderMask, seed);
  RT_OPS(i, StartLoadingCars, PlayerPosition);
}

namespace {

// Cars need a spawn point this far from any junction centre, so they never appear inside a
// crossing.
constexpr float kJunctionClearance = 14.f;
// Random spawn points tried per attempt.
constexpr int kSpawnTries = 6;
// Frames between two searches for a missing player or camera (a search walks every object).
constexpr int kLookupFrames = 30;

}  // namespace

void TrafficSystem::OnCreate() {
  Instance = this;
  random_.seed(seed);
}

void TrafficSystem::OnDestroyed() {
  // Clears the pointer only while it still names this system, so one that has since replaced it
  // stays published.
  if (Instance == this) Instance = nullptr;
}

void TrafficSystem::StartLoadingCars(DrivingSide side) {
  drivingSide = side;
  // Reseeding here makes the draws after each start repeat for the same seed, whatever was drawn
  // earlier.
  random_.seed(seed);
  network.Build();
  // The lanes are flipped in place, so they must be in right-hand order on entry. ReverseLanes
  // rebuilds the tables itself.
  if (side == DrivingSide::Left) network.ReverseLanes();
  loading = true;
  spawnTimer_ = 0.f;
}

void TrafficSystem::AddSignal(TrafficSignal& signal) {
  if (signal.junction < 0 || signal.axis < 0 || signal.axis > 1) {
    Log::Error(
        "traffic: a signal without a junction or with an axis other than 0 or 1 is "
        "ignored; set junction and axis before adding it");
    return;
  }
  // Two slots per junction: junction 3 with axis 1 uses slot 7. Gaps left by growing the list hold
  // null and read as Go.
  const size_t slot = static_cast<size_t>(signal.junction) * 2 + static_cast<size_t>(signal.axis);
  if (signals_.size() <= slot) signals_.resize(slot + 1);
  signals_[slot] = &signal;
}

SignalState TrafficSystem::SignalAt(int junction, int axis) const {
  if (junction < 0 || axis < 0 || axis > 1) return SignalState::Go;
  const size_t slot = static_cast<size_t>(junction) * 2 + static_cast<size_t>(axis);
  if (slot >= signals_.size()) return SignalState::Go;
  const TrafficSignal* s = signals_[slot].get();
  // A signal that has gone or is no longer live stops holding cars back.
  if (!s || !s->IsLive()) return SignalState::Go;
  return s->state;
}

int TrafficSystem::Pick(int count) {
  if (count <= 0) return 0;
  return static_cast<int>(random_() % static_cast<uint32_t>(count));
}

Vector3 TrafficSystem::PlayerPosition() const {
  return player ? player->position() : Vector3{};
}

void TrafficSystem::Register(TrafficCar& driver) {
  for (const Ref<TrafficCar>& d : drivers_) {
    if (d.get() == &driver) return;
  }
  drivers_.emplace_back(&driver);
}

TrafficCar* TrafficSystem::SpawnCar(LaneSpot where, float along, float speed, bool kinematic) {
  if (vehicleTemplates.empty() || !network.IsValid(where)) return nullptr;
  // Templates take turns: with three of them, counter 7 picks index 1. The counter advances before
  // the TrafficCar check below, so a template that fails it does not block the ones after it.
  const Template& templ =
      vehicleTemplates[static_cast<size_t>(spawnCounter) % vehicleTemplates.size()];
  ++spawnCounter;
  const Vector3 dir = network.Direction(where);
  const Vector3 at = network.Start(where) + dir * along;
  SceneObject& car = Spawn(templ, at, Quaternion::LookRotation(dir));
  TrafficCar* driver = car.Get<TrafficCar>();
  if (!driver) {
    Log::Error("traffic: template '" + templ.name + "' has no TrafficCar on its root; removed");
    Destroy(&car);
    return nullptr;
  }
  driver->PlaceOn(where, along, speed, kinematic);
  cars_.emplace_back(driver);
  return driver;
}

void TrafficSystem::FindPlayerAndCamera() {
  if (player && viewCamera) return;
  // The countdown starts at 0, so the first call searches at once; later searches come every 30th
  // call while either reference is missing.
  if (--lookupCountdown_ > 0) return;
  lookupCountdown_ = kLookupFrames;
  if (!player) {
    if (SceneObject* p = FindWithTag("Player")) player = &p->transform();
  }
  if (!viewCamera) {
    if (SceneObject* c = FindWithTag("MainCamera")) viewCamera = &c->transform();
  }
}

void TrafficSystem::Prune() {
  const Vector3 p = PlayerPosition();
  const float far2 = despawnDistance * despawnDistance;
  int live = 0;
  for (Ref<TrafficCar>& ref : cars_) {
    TrafficCar* car = ref.get();
    if (!car) continue;
    const bool retired = !car->object().IsActive();
    Vector3 d = car->transform().position() - p;
    // Range is measured on the ground plane, from the origin when there is no player.
    d.y = 0;
    // A car off the network (its lanes gone) or fallen off the world is of no use either.
    const bool lost = !network.IsValid(car->spot) || !std::isfinite(d.x) || !std::isfinite(d.z) ||
                      car->transform().position().y < -50.f;
    if (retired || lost || d.SqrMagnitude() > far2) {
      Destroy(&car->object());
      // The entry is only nulled here and erased after the loop, so the list does not change while
      // it is being walked.
      ref = nullptr;
      continue;
    }
    const float d2 = d.SqrMagnitude();
    const bool physical = d2 < physicsDistance * physicsDistance;
    // The 10 m gap stops a car near the limit from switching modes every frame. With
    // physicsDistance 70 it turns physical below 70 m and kinematic above 80 m; in between it
    // keeps its mode.
    const bool glide = d2 > (physicsDistance + 10.f) * (physicsDistance + 10.f);
    if (car->kinematicMode && physical) car->SetKinematic(false);
    if (!car->kinematicMode && glide) car->SetKinematic(true);
    ++live;
  }
  std::erase_if(cars_, [](const Ref<TrafficCar>& r) { return !r; });
  std::erase_if(drivers_, [](const Ref<TrafficCar>& r) { return !r; });
  activeVehicles = live;
}

bool TrafficSystem::ClearOfCars(Vector3 point) const {
  const float c2 = spawnClearance * spawnClearance;
  for (const Ref<TrafficCar>& ref : drivers_) {
    if (const TrafficCar* car = ref.get()) {
      // Height counts here, unlike in the player range tests, so a car on a bridge 15 m overhead
      // does not block a clearance of 14.
      if ((car->transform().position() - point).SqrMagnitude() < c2) return false;
    }
  }
  return true;
}

bool TrafficSystem::OutOfSight(Vector3 point) const {
  const Transform* cam = viewCamera.get();
  if (!cam || !cam->object().IsActive()) return true;
  const Vector3 eye = cam->position();
  // Aims 1 m above the point, nearer to a car's body than the road surface.
  const Vector3 to = point + Vector3{0, 1, 0} - eye;
  const float dist = to.Magnitude();
  // Too close to give a direction, so the point counts as seen.
  if (dist < 1e-3f) return false;
  // Converts degrees to radians: a half angle of 60 gives 0.5, and a smaller dot product lies
  // outside the cone.
  const float cosHalf = std::cos(viewHalfAngle * 0.017453292f);
  if (Vector3::Dot(to / dist, cam->forward()) < cosHalf) return true;
  return occluderMask != 0 &&
         Physics::RaycastAny(eye, to, dist, occluderMask, TriggerQuery::Ignore);
}

void TrafficSystem::TrySpawn() {
  if (activeVehicles >= maxVehiclesNearPlayer || vehicleTemplates.empty() ||
      network.lanes.empty()) {
    return;
  }
  const Vector3 p = PlayerPosition();
  for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
    LaneSpot spot{Pick(static_cast<int>(network.lanes.size())), 0};
    const int points =
        static_cast<int>(network.lanes[static_cast<size_t>(spot.lane)].points.size());
    if (points < 2) continue;
    spot.segment = Pick(points - 1);
    const float length = network.Length(spot);
    if (length < 2 * kJunctionClearance) continue;
    // Picks a place at least 14 m from both ends. On a 40 m segment a draw of 500 gives 14 + 0.5 *
    // 12 = 20 m.
    const float along = kJunctionClearance +
                        static_cast<float>(Pick(1000)) / 1000.f * (length - 2 * kJunctionClearance);
    const Vector3 at = network.Start(spot) + network.Direction(spot) * along;
    Vector3 d = at - p;
    d.y = 0;
    const float dist = d.Magnitude();
    if (dist < spawnMin || dist > spawnMax) continue;
    if (!OutOfSight(at) || !ClearOfCars(at)) continue;
    TrafficCar* car = SpawnCar(spot, along, 0.f, dist > physicsDistance);
    if (car) {
      // The top speed is known only once the car exists, so its starting speed is set after the
      // spawn.
      car->speed = car->maxSpeed * 0.5f;
      ++activeVehicles;
    }
    // One suitable point ends the attempt, even if no car came of it; the other tries serve only
    // rejected points.
    return;
  }
}

void TrafficSystem::OnFrame() {
  FindPlayerAndCamera();
  Prune();
  if (!loading) return;
  spawnTimer_ -= Time::frameDelta();
  if (spawnTimer_ > 0) return;
  // The timer restarts from the full interval, so a long frame causes one attempt and no burst to
  // catch up.
  spawnTimer_ = spawnInterval;
  TrySpawn();
}

}  // namespace rt
