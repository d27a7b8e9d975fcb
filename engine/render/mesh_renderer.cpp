/*
 * Finds the mesh to draw through the object's MeshFilter and keeps its world matrix and box
 * cached. Construction and destruction enter and remove the renderer in a shared component list.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/inspect/inspector.h"
#include "engine/render/component_list.h"

namespace rt {

RT_INSPECT(MeshFilter) {
  RT_OPS(i, vertexCount);
}

RT_INSPECT(MeshRenderer) {
  i.Base<Renderer>();
}

MeshRenderer::MeshRenderer() {
  ComponentList<MeshRenderer>::Add(this);
}

MeshRenderer::~MeshRenderer() {
  ComponentList<MeshRenderer>::Remove(this);
}

MeshFilter* MeshRenderer::filter() {
  // The lookup on the object runs only while the stored reference yields null.
  if (MeshFilter* f = filter_.get()) return f;
  MeshFilter* f = object().Get<MeshFilter>();
  filter_ = f;
  return f;
}

Aabb MeshRenderer::worldBounds() {
  MeshFilter* f = filter();
  const Mesh* mesh = f ? f->mesh.get() : nullptr;
  if (!mesh) return {transform().position(), {}};
  const Transform& t = transform();
  // Moving the object, swapping the mesh or MarkChanged() each forces a rebuild; `cache.world` is
  // refreshed only here, so call this before reading it.
  if (cache.changeCount != t.changeCount() || cache.mesh != mesh ||
      cache.meshVersion != mesh->version()) {
    cache.changeCount = t.changeCount();
    cache.mesh = mesh;
    cache.meshVersion = mesh->version();
    cache.world = Matrix4::TRS(t.position(), t.rotation(), t.lossyScale());
    cache.bounds = Aabb{mesh->bounds().center, mesh->bounds().extents}.Transformed(cache.world);
  }
  return cache.bounds;
}

}  // namespace rt
