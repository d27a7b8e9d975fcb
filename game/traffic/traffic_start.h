#pragma once
// The game's settings for the traffic kit, applied when the city starts: every car template
// of the "CarsSpawn" folder, at most 8 cars near the player, and the car loading 3 s of real
// time later with the authored driving side.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/traffic/traffic_system.h"

namespace game {

class TrafficStart : public rt::Component {
  RT_INSPECTABLE(TrafficStart)
 public:
  /// The kit's traffic system (the one on this object when unset).
  rt::Ref<rt::TrafficSystem> system;
  rt::DrivingSide drivingSide = rt::DrivingSide::Right;
  /// Seconds of real time before the first car.
  float firstSpawnDelay = 3;
  int maxVehiclesNearPlayer = 8;

  void OnStart() override;
};

}  // namespace game
