#pragma once
// The traffic system of a scene: owns the lane network and the signals, spawns cars from its
// templates out of the player's sight, keeps at most maxVehiclesNearPlayer of them around the
// player and removes the ones left far behind. It publishes itself as TrafficSystem::Instance.
//
// Nothing drives until StartLoadingCars is called (the game schedules it after the scene
// starts). Cars that the game deactivates or destroys are dropped from the count; deactivated
// ones are destroyed by the system so wrecks never pile up.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"  // the inspector needs the complete object type
#include "engine/inspect/inspector.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_network.h"
#include "engine/traffic/traffic_signal.h"

namespace rt {

enum class DrivingSide { Right = 0, Left = 1 };

class TrafficSystem final : public Component {
  RT_INSPECTABLE(TrafficSystem)
 public:
  /// The system of the running scene; null when there is none.
  static TrafficSystem* Instance;

  /// The lanes and junctions (Build() is called by StartLoadingCars).
  TrafficNetwork network;
  /// The car templates; each spawned tree needs a TrafficCar on its root.
  std::vector<Template> vehicleTemplates;
  /// Cars spawned so far; the next template used is spawnCounter modulo the template count.
  int spawnCounter = 0;
  /// Cars kept alive at once around the player (>= 0).
  int maxVehiclesNearPlayer = 12;
  /// Live, active cars now.
  int activeVehicles = 0;
  /// The car loading has started.
  bool loading = false;
  DrivingSide drivingSide = DrivingSide::Right;
  /// Metres from the player: new cars appear between spawnMin and spawnMax, out of view, and
  /// cars beyond despawnDistance are removed. Cars within physicsDistance drive physically.
  float spawnMin = 50.f;
  float spawnMax = 95.f;
  float despawnDistance = 130.f;
  float physicsDistance = 70.f;
  /// Seconds of game time between two spawn attempts.
  float spawnInterval = 0.5f;
  /// Least distance between a new car and any other, metres.
  float spawnClearance = 14.f;
  /// The player (found by the tag "Player" while unset) and the camera whose view new cars
  /// avoid (the first active one tagged "MainCamera" while unset).
  Ref<Transform> player;
  Ref<Transform> viewCamera;
  /// Half the angle of the camera's view cone, degrees: points outside it are out of sight.
  float viewHalfAngle = 60.f;
  /// Layers that hide a spawn point inside the view cone (buildings).
  uint32_t occluderMask = 0;
  /// Seed of the system's own random draws (so traffic never shifts the game's other draws).
  uint32_t seed = 1;

  /// Starts spawning: the network is built (its lanes reversed for left-hand traffic) and the
  /// first spawn attempt runs on the next frame.
  void StartLoadingCars(DrivingSide side);
  /// Registers the light of one approach; a later signal for the same junction and axis
  /// replaces it.
  void AddSignal(TrafficSignal& signal);
  /// The state a car reaching `junction` along `axis` obeys (Go without a signal).
  SignalState SignalAt(int junction, int axis) const;
  /// The cars alive now (active or not).
  const std::vector<Ref<TrafficCar>>& cars() const { return cars_; }
  /// Everything on the lanes: the cars above and any other lane follower placed on the
  /// network (riders the game puts there itself). New cars keep clear of all of them, and a
  /// turning car yields to all of them; only the cars above are spawned and removed here.
  const std::vector<Ref<TrafficCar>>& drivers() const { return drivers_; }
  /// Called by TrafficCar::PlaceOn; a follower registered twice is kept once.
  void Register(TrafficCar& driver);
  /// Spawns one car at `where`, `along` metres in, now (null without templates or for an
  /// invalid spot). Used by the spawner, tests and benchmarks.
  TrafficCar* SpawnCar(LaneSpot where, float along, float speed, bool kinematic);
  /// Picks uniformly from `count` (0 gives 0) with the system's own random stream.
  int Pick(int count);
  /// Where the player stands (the origin without one).
  Vector3 PlayerPosition() const;

  void OnCreate() override;
  void OnDestroyed() override;
  void OnFrame() override;

 private:
  void Prune();
  void TrySpawn();
  bool OutOfSight(Vector3 point) const;
  bool ClearOfCars(Vector3 point) const;
  void FindPlayerAndCamera();

  std::vector<Ref<TrafficCar>> cars_;
  std::vector<Ref<TrafficCar>> drivers_;
  std::vector<Ref<TrafficSignal>> signals_;  // junction * 2 + axis
  std::mt19937 random_;
  float spawnTimer_ = 0.f;
  int lookupCountdown_ = 0;
};

}  // namespace rt
