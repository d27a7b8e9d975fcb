#pragma once
// Holds the mesh a MeshRenderer on the same object draws.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/render/mesh.h"

namespace rt {

/// The mesh of its object; shared by pointer (many filters may hold one mesh). Null or empty
/// meshes draw nothing.
class MeshFilter : public Component {
  RT_INSPECTABLE(MeshFilter)
 public:
  std::shared_ptr<Mesh> mesh;
  /// Vertices of the mesh, 0 when there is none.
  int vertexCount() const { return mesh ? mesh->vertexCount() : 0; }
};

}  // namespace rt
