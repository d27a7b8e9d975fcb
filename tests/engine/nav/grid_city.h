#pragma once
// The grid city of the route benchmark and the navigation tests: 10 x 10 blocks of 100 m,
// each a building (left out: a hole in the mesh) ringed by a 4 m pavement (area 1), with 20 m
// roads between blocks (area 0) -- 1 km across.

#include <vector>

#include "engine/nav/nav_mesh_builder.h"

namespace rt::gridcity {

inline constexpr int kBlocks = 10;
inline constexpr float kPitch = 100.f;
inline constexpr int kRoad = 0;
inline constexpr int kPavement = 1;

// Adds the rectangle [x0, x1] x [z0, z1] at height 0 as two triangles.
inline void Quad(NavMeshBuilder& b, float x0, float z0, float x1, float z1, int area) {
  const Vector3 v[] = {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}};
  const int tris[] = {0, 1, 2, 0, 2, 3};
  b.AddTriangles(v, tris, area);
}

inline void Add(NavMeshBuilder& b) {
  for (int i = 0; i < kBlocks; ++i) {
    for (int j = 0; j < kBlocks; ++j) {
      const float x = -500.f + static_cast<float>(i) * kPitch;
      const float z = -500.f + static_cast<float>(j) * kPitch;
      // Roads: the 10 m margin of the cell (so 20 m between neighbouring blocks).
      Quad(b, x, z, x + 100, z + 10, kRoad);
      Quad(b, x, z + 90, x + 100, z + 100, kRoad);
      Quad(b, x, z + 10, x + 10, z + 90, kRoad);
      Quad(b, x + 90, z + 10, x + 100, z + 90, kRoad);
      // Pavement ring round the building.
      Quad(b, x + 10, z + 10, x + 90, z + 14, kPavement);
      Quad(b, x + 10, z + 86, x + 90, z + 90, kPavement);
      Quad(b, x + 10, z + 14, x + 14, z + 86, kPavement);
      Quad(b, x + 86, z + 14, x + 90, z + 86, kPavement);
    }
  }
}

/// Far-apart route ends (>= 700 m): pavement corners of opposite blocks.
inline Vector3 RouteStart() {
  return {-488.f, 0.f, -488.f};
}
inline Vector3 RouteEnd() {
  return {488.f, 0.f, 412.f};
}

}  // namespace rt::gridcity
