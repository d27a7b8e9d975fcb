#pragma once
// Navigation queries on the city's walkable and drivable surfaces.
//
// Area ids are 0..15; an area mask has bit `1 << area` for each area it allows
// (NavMesh::kAllAreas = every area). Positions are world metres in the game's axes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"  // the inspector needs the complete object type
#include "engine/inspect/inspectable.h"
#include "engine/math/vector.h"

namespace rt {

class NavMeshData;

/// Where a path search ended up.
enum class NavMeshPathStatus {
  /// The path reaches the target.
  PathComplete = 0,
  /// The target cannot be reached: the path ends at the reachable point nearest to it.
  PathPartial = 1,
  /// No path (an end is off the mesh, or no mesh): no corners.
  PathInvalid = 2,
};

/// A point found on the mesh.
struct NavMeshHit {
  RT_INSPECTABLE(NavMeshHit)
 public:
  /// The point on the mesh.
  Vector3 position;
  /// Metres from the query point to `position`.
  float distance = 0.f;
  /// Bit of the area the point lies in (0 when nothing was found).
  int mask = 0;
  /// True when a point was found.
  bool hit = false;
};

/// A path as its corner points: corner 0 is the start on the mesh, the last corner the end
/// (the target, or the nearest reachable point for a partial path).
class NavMeshPath {
  RT_INSPECTABLE(NavMeshPath)
 public:
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

  /// Empties the corners and marks the path invalid.
  void ClearCorners();
  int cornerCount() const { return static_cast<int>(corners.size()); }
};

/// Queries on the current navigation mesh (set with SetNavMesh). Without one every query
/// finds nothing. Results are deterministic for a given mesh.
class NavMesh {
 public:
  /// Every area.
  static constexpr int kAllAreas = -1;
  /// Half extents, metres, of the box searched around each end of CalculatePath.
  static constexpr float kPathSearchExtent = 2.f;

  /// Makes `mesh` the one queries use (null removes it).
  static void SetNavMesh(std::shared_ptr<NavMeshData> mesh);
  /// The current mesh, or null.
  static NavMeshData* navMesh();

  /// The nearest point on the mesh (in an area of `areaMask`) within `maxDistance` metres of
  /// `source`. False (hit.hit false) when there is none, or for a negative or NaN distance.
  static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
  /// A path from `source` to `target` over the areas of `areaMask`. Each end is first moved
  /// to the mesh within kPathSearchExtent. True for a complete or partial path; false (no
  /// corners, PathInvalid) when an end is off the mesh.
  static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);

  /// Cost per metre of walking area `area` (>= 1; default 1). Out-of-range areas or costs
  /// log an error and are ignored.
  static void SetAreaCost(int area, float cost);
  static float GetAreaCost(int area);
  /// Names areas for lookups ("Walkable" is area 0 to start with).
  static void SetAreaName(int area, std::string name);
  /// The area with that name, or -1.
  static int GetAreaFromName(std::string_view name);
};

}  // namespace rt
