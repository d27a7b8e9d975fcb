#pragma once
// Other riders on their bikes: a few parked by the kerb, each with its rider on it or standing
// beside it on the pavement, and a few riding the lanes with the traffic. Spots are picked
// from the layout, clear of the order points, the ramps and the player's start, and spread
// over the city. Objects: "OtherRiders" holding "ParkedBike N" / "RidingBike N" (a rider bike
// template with AiBikeRider, the riding ones with the traffic kit's TrafficCar) and their
// riders "BikeRider N" / "ParkedRider N" (tag "AIRider").

#include <vector>

#include "content/city/city_layout.h"
#include "engine/core/scene.h"

namespace content {

class CityRiders {
 public:
  /// Where a bike of the city's riders starts: a pose by the kerb (parked) or a lane spot.
  struct Spot {
    GroundPose pose;
    int lane = -1, segment = -1;
    float along = 0;
  };
  /// The kerb-side spots of `city.settings.parkedBikes` parked bikes.
  static std::vector<Spot> ParkedSpots(const CityLayout& city);
  /// The lane spots of `city.settings.ridingBikes` riding bikes.
  static std::vector<Spot> RidingSpots(const CityLayout& city);
  /// Builds the riders under `parent`; call after the traffic (the riding bikes join its lanes).
  static void Build(const CityLayout& city, rt::Transform& parent);
};

}  // namespace content
