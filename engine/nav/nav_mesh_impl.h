#pragma once
// NavMeshData's Detour side (private to the facility).

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <array>
#include <vector>

#include "engine/nav/nav_mesh_builder.h"

namespace rt {

/// Areas as the Detour side stores them: area a is Recast area a + 1 (0 means unwalkable)
/// and polygon flag 1 << a, which is what the query filter selects on.
inline constexpr int kNavAreaCount = 16;

struct NavMeshData::Impl {
  ~Impl();

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  uint64_t costVersion = 0;
  int tiles = 0;
  int polygons = 0;
  Vector3 boundsMin, boundsMax;

  // Scratch for path searches, kept between calls.
  static constexpr int kMaxPath = 4096;
  static constexpr int kMaxCorners = 1024;
  std::vector<dtPolyRef> path = std::vector<dtPolyRef>(kMaxPath);
  std::vector<float> straight = std::vector<float>(kMaxCorners * 3);

  /// The filter for `areaMask`, with the current area costs.
  const dtQueryFilter& Filter(int areaMask);
};

/// The area costs' change counter (NavMesh::SetAreaCost bumps it) and the costs.
uint64_t NavAreaCostVersion();
const std::array<float, kNavAreaCount>& NavAreaCosts();

}  // namespace rt
