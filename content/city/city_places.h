#pragma once
// The named places other subsystems look up: the player's house with its entrance, exit and
// bed, the home point, the gas station, traffic removal zones, the rider's and the bike's
// start poses, the park and the city's boundary walls (camera walls on layer 12).

#include "content/city/city_layout.h"
#include "engine/core/scene.h"

namespace content {

class CityPlaces {
 public:
  /// Physics layer of walls the cameras keep in front of (mask 4096).
  static constexpr int kWallLayer = 12;

  static void Build(const CityLayout& city, rt::Transform& parent);
};

}  // namespace content
