#pragma once
// The edge of the map as a rider sees it: a brick wall with pillars along the boundary walls'
// colliders, a row of trees in front of it and tall poplars behind it, so the city ends at
// something solid instead of an invisible wall across the grass. One mesh per side.

#include <array>
#include <memory>

#include "content/city/city_layout.h"
#include "engine/core/scene.h"
#include "engine/render/mesh.h"

namespace content {

class CityEdge {
 public:
  /// The four sides' meshes, north, east, south, west (pure mesh work, any thread).
  static std::array<std::shared_ptr<rt::Mesh>, 4> Meshes(const CityLayout& city);
  /// Builds "CityEdge North/East/South/West" under `parent`, showing `meshes`.
  static void Build(const std::array<std::shared_ptr<rt::Mesh>, 4>& meshes, rt::Transform& parent);
  /// Distance from the city's centre to the inner face of the boundary wall.
  static float WallDistance(const CityLayout& city);
};

}  // namespace content
