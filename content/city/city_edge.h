#pragma once
// The edge of the map as a rider sees it: a brick wall with pillars along the boundary walls'
// colliders, a row of trees in front of it and tall poplars behind it, so the city ends at
// something solid instead of an invisible wall across the grass. One mesh per side.

#include "content/city/city_layout.h"
#include "engine/core/scene.h"

namespace content {

class CityEdge {
 public:
  /// Builds "CityEdge North/East/South/West" under `parent`.
  static void Build(const CityLayout& city, rt::Transform& parent);
  /// Distance from the city's centre to the inner face of the boundary wall.
  static float WallDistance(const CityLayout& city);
};

}  // namespace content
