#pragma once
// The city's side of the traffic: the traffic system with the city's lanes and junctions, a
// pair of light groups with lamps at every junction taking turns, and the removal zones at the
// city's edges. Objects: "TrafficSystem" (rt::TrafficSystem, game::TrafficStart), "Lights N"
// per junction N (TrafficLightCycle) holding "LightGroup N 0" / "LightGroup N 1"
// (TrafficManager; 0 governs cars driving along z, 1 along x), each with its "TrafficLight N A"
// (ESTrafficLghtCtrl and the kit's signal) and lamps "Red", "Yellow", "Green".

#include "content/city/city_layout.h"
#include "engine/core/scene.h"

namespace content {

class CityTraffic {
 public:
  /// Seconds of green in each group's turn, and the whole turn (green then yellow).
  static constexpr float kGreenSeconds = 10.f;
  static constexpr float kTurnSeconds = 13.f;

  /// Builds the traffic under `parent`; call after CityPlaces and CityPhysics (the removal
  /// zones get their DestroyAi here).
  static void Build(const CityLayout& city, rt::Transform& parent);
};

}  // namespace content
