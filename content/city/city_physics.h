#pragma once
// What the city is made of for physics and navigation: the ground, pavement slabs, building
// walls (layer 12, which the cameras keep in front of), ramps, the map's boundary walls, and
// the trigger volumes of the order points and named places; then the navigation mesh over the
// streets and pavements.

#include "content/city/city_layout.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_builder.h"

namespace content {

class CityPhysics {
 public:
  /// Navigation areas: streets and pavements (and paths in the park).
  static constexpr int kRoadArea = 0;
  static constexpr int kPavementArea = 1;

  /// Adds colliders to the objects CityBuilder, CityPlaces and OrderPoints made under `root`.
  static void AddColliders(const CityLayout& city, rt::SceneObject& root);
  /// Makes the navigation mesh of the city the current one (built ahead by CityPrebuild when it
  /// was started). False (with an error line) when it could not be built; the route line then
  /// draws nothing.
  static bool BuildNavMesh(const CityLayout& city);
  /// Builds the navigation mesh of the city; null (with an error line) when it cannot be built.
  /// Touches nothing else, so it may run on any thread.
  static std::shared_ptr<rt::NavMeshData> MakeNavMesh(const CityLayout& city);
};

}  // namespace content
