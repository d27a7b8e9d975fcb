#pragma once
// Triangle meshes: what a MeshFilter holds and the renderer draws.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace rt {

/// An axis-aligned box by centre and half size, in the mesh's own space.
struct Bounds {
  Vector3 center;
  Vector3 extents;
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.f; }
};

/// Vertex lists and triangles. Front faces wind clockwise seen from the front (the game's
/// left-handed convention), so cross(v1 - v0, v2 - v0) points out of the surface.
///
/// Edit the lists freely, then call MarkChanged() (or one of the Recalculate calls, which do
/// it too) so bounds are refreshed and the GPU copy is uploaded again. Lists shorter than
/// `vertices` are padded when drawn (normals up, uv 0, colour white); triangle indices past
/// the vertex count make the renderer skip the mesh with one error line.
class Mesh {
  RT_INSPECTABLE(Mesh)
 public:
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  /// xyz tangent, w handedness (+1 or -1); filled by RecalculateTangents.
  std::vector<Vector4> tangents;
  std::vector<Vector2> uv;
  /// Per-vertex colour, multiplied with the material colour (merged models use it).
  std::vector<Color> colors;
  /// Three indices per triangle.
  std::vector<uint32_t> triangles;

  /// Hints that the mesh changes often (skid marks): uploads use a streaming buffer.
  void MarkDynamic() { dynamic = true; }
  bool dynamic = false;
  /// For meshes only ever drawn (a city block): once uploaded, the renderer frees the vertex
  /// lists and draws the GPU copy alone; bounds and the vertex count are kept. Edit such a
  /// mesh only by rebuilding its lists whole and calling MarkChanged().
  void ReleaseAfterUpload() { releaseAfterUpload = true; }
  bool releaseAfterUpload = false;
  /// Set by the renderer once the lists were freed after an upload.
  bool released = false;

  /// Call after editing the lists: refreshes the bounds and schedules an upload.
  void MarkChanged();
  /// Smooth normals from the triangles (area weighted); then MarkChanged().
  void RecalculateNormals();
  /// Tangents from the uv layout; needs uv for every vertex, else leaves them empty.
  void RecalculateTangents();
  void RecalculateBounds();
  /// Empties every list.
  void Clear();

  const Bounds& bounds() const { return bounds_; }
  int vertexCount() const {
    return released ? releasedVertexCount : static_cast<int>(vertices.size());
  }
  /// The vertex count the freed lists had.
  int releasedVertexCount = 0;
  /// Bumped by MarkChanged; the renderer re-uploads when it differs from its copy.
  uint32_t version() const { return version_; }

 private:
  Bounds bounds_;
  uint32_t version_ = 1;
};

}  // namespace rt
