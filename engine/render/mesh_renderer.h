#pragma once
// Draws the MeshFilter's mesh of the same object with its materials.

#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_math.h"
#include "engine/render/renderer.h"

namespace rt {

/// Draws the mesh of the MeshFilter on its object (nothing without one). Renderers sharing a
/// mesh and a material are drawn together in one instanced call.
class MeshRenderer : public Renderer {
  RT_INSPECTABLE(MeshRenderer)
 public:
  MeshRenderer();
  ~MeshRenderer() override;

  /// World-space box around the drawn mesh (zero size without a mesh).
  Aabb worldBounds();

  // Cached by the renderer: the world matrix and box for a transform change count.
  struct Cache {
    uint32_t changeCount = 0xffffffffu;
    uint32_t meshVersion = 0;
    const Mesh* mesh = nullptr;
    Matrix4 world;
    Aabb bounds;
  } cache;
  MeshFilter* filter();

 private:
  Ref<MeshFilter> filter_;
};

}  // namespace rt
