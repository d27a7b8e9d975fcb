#pragma once
// What the city is made of for physics and navigation: the ground, pavement slabs, building
// walls (layer 12, which the cameras keep in front of), ramps, the map's boundary walls, and
// the trigger volumes of the order points and named places; then the navigation mesh over the
// streets and pavements.

#include "content/city/city_layout.h"
#include "engine/core/scene.h"

namespace content {

class CityPhysics {
 public:
  /// Navigation areas: streets and pavements (and paths in the park).
  static constexpr int kRoadArea = 0;
  static constexpr int kPavementArea = 1;

  /// Adds colliders to the objects CityBuilder, CityPlaces and OrderPoints made under `root`.
  static void AddColliders(const CityLayout& city, rt::SceneObject& root);
  /// Builds the navigation mesh of the city and makes it the current one. False (with an error
  /// line) when it could not be built; the route line then draws nothing.
  static bool BuildNavMesh(const CityLayout& city);
};

}  // namespace content
