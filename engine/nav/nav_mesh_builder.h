#pragma once
// Building a navigation mesh from triangle soups.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/nav/nav_mesh.h"

namespace rt {

/// How the mesh is voxelised and what the agent can do. Defaults suit a person in a city: large
/// tiles, unlimited outline edges and merged regions give a third of the polygons of finer
/// settings on a grid of streets, so a route across the city searches a third as many.
struct NavMeshBuildSettings {
  /// Horizontal voxel size, metres (> 0). 1 m builds a 1 km city in about 0.1 s on one core.
  float cellSize = 0.5f;
  /// Vertical voxel size, metres (> 0).
  float cellHeight = 0.2f;
  /// Agent height and radius, metres; the mesh keeps `agentRadius` away from walls.
  float agentHeight = 2.f;
  float agentRadius = 0.5f;
  /// Tallest ledge walked up or down, metres.
  float agentClimb = 0.4f;
  /// Steepest walkable slope, degrees (0..90).
  float agentSlope = 45.f;
  /// Islands smaller than this many cells are dropped.
  int minRegionArea = 8;
  /// Regions smaller than this many cells merge into neighbours.
  int mergeRegionArea = 400;
  /// Longest outline edge, metres (0: no limit).
  float edgeMaxLength = 0.f;
  /// How far outlines may stray from the voxel edges, metres.
  float edgeMaxError = 1.3f;
  /// Height detail sampling distance in cells (0 or < 0.9: none) and its error in cell heights.
  float detailSampleDistance = 6.f;
  float detailSampleMaxError = 1.f;
  /// Tile edge in cells. 0: one tile when the area is at most 512 cells across, else tiles of
  /// 512 cells; a size at least the area's makes one tile. Tiles are built in parallel and
  /// joined in a fixed order, so the result does not depend on the thread count.
  int tileSize = 0;
  /// Build threads (0: one per core, at most one per tile).
  int threads = 0;
};

/// A built navigation mesh with its query state. Queries go through NavMesh (on the current
/// mesh) or straight to a mesh; both use the main thread only.
class NavMeshData {
 public:
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  /// See NavMesh::SamplePosition and NavMesh::CalculatePath.
  bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
  bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);

  int tileCount() const;
  int polygonCount() const;
  /// Bounds of the input geometry.
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  friend class NavMeshBuilder;
  NavMeshData();
  std::unique_ptr<Impl> impl_;
};

/// Collects triangles with their areas, then builds a mesh.
class NavMeshBuilder {
 public:
  /// Marks triangles as blocking (buildings, walls): nothing is walkable on or under them.
  static constexpr int kNotWalkable = -1;

  /// Adds triangles (three indices into `vertices` each) of area `area` (0..15, or
  /// kNotWalkable). Winding does not matter; faces steeper than agentSlope are not walkable.
  /// Bad areas or indices are dropped with an error line.
  void AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices, int area);
  /// Adds an axis-aligned box as blocking geometry (a building standing on the ground).
  void AddObstacleBox(Vector3 center, Vector3 size);
  void Clear();
  size_t triangleCount() const { return areas_.size(); }

  /// Builds the mesh. Null, with `error` set and an error line, when nothing is walkable or a
  /// setting is out of range.
  std::shared_ptr<NavMeshData> Build(const NavMeshBuildSettings& settings,
                                     std::string* error = nullptr) const;

 private:
  std::vector<float> vertices_;  // x, y, z per vertex
  std::vector<int> triangles_;   // three per triangle
  std::vector<int> areas_;       // per triangle: area id or kNotWalkable
};

}  // namespace rt
