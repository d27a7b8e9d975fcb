#pragma once
// Gathering what a camera sees: mesh renderers culled by the frustum and grouped into
// instanced batches by mesh and material (renderer internals, no GL here).

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_math.h"

namespace rt {

class MeshRenderer;

namespace gl {

struct MeshDraw {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;  ///< may be null (plain white)
  Matrix4 world;
  float distance = 0;  ///< from the camera
  int sortingOrder = 0;
};

/// Instances [first, first + count) of a sorted draw list share mesh and material.
struct Batch {
  size_t first = 0;
  size_t count = 0;
};

struct CollectOptions {
  int cullingMask = -1;
  bool shadowCastersOnly = false;
};

/// Appends the visible mesh renderers: opaque materials to `opaque`, the rest to
/// `transparent`; marks each drawn renderer with the current render number. Returns the
/// number culled.
int CollectMeshes(const Frustum& frustum, Vector3 eye, const CollectOptions& options,
                  std::vector<MeshDraw>& opaque, std::vector<MeshDraw>& transparent);
/// Sorts `draws` by material and mesh and splits it into batches.
std::vector<Batch> MakeBatches(std::vector<MeshDraw>& draws);
/// Far to near, then by sorting order.
void SortBackToFront(std::vector<MeshDraw>& draws);

}  // namespace gl
}  // namespace rt
