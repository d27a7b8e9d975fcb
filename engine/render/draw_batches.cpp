/*
 * Turns the live mesh renderers into draw lists, one entry per material slot, and orders them for
 * drawing. CollectMeshes filters by cheap flags and layer before testing bounds against the
 * frustum, then splits the survivors by blend mode. MakeBatches reorders its list to bring equal
 * pairs together, while SortBackToFront orders by sorting order and distance instead.
 */
#include "engine/render/draw_batches.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/component_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_frame.h"

namespace rt::gl {

int CollectMeshes(const Frustum& frustum, Vector3 eye, const CollectOptions& options,
                  std::vector<MeshDraw>& opaque, std::vector<MeshDraw>& transparent) {
  int culled = 0;
  const uint64_t frame = RenderFrame::Current();
  for (MeshRenderer* r : ComponentList<MeshRenderer>::All()) {
    if (!r->IsLive()) continue;
    if (options.shadowCastersOnly && !r->castShadows) continue;
    const int layer = r->object().layer();
    if ((options.cullingMask & (1 << layer)) == 0) continue;
    MeshFilter* f = r->filter();
    if (!f || !f->mesh || (f->mesh->vertices.empty() && !f->mesh->released)) continue;
    Aabb box = r->worldBounds();
    if (!frustum.Intersects(box)) {
      // Only frustum rejections count; renderers skipped by the earlier tests do not.
      ++culled;
      continue;
    }
    if (!options.shadowCastersOnly) r->lastDrawnRender = frame;
    const float dist = Vector3::Distance(box.center, eye);
    const auto& mats = r->sharedMaterials;
    // A renderer with no materials still gets one slot, drawn with a null material.
    const size_t slots = std::max<size_t>(1, mats.size());
    for (size_t s = 0; s < slots; ++s) {
      MeshDraw d;
      d.mesh = f->mesh;
      d.material = s < mats.size() ? mats[s] : nullptr;
      d.world = r->cache.world;
      d.distance = dist;
      d.sortingOrder = r->sortingOrder;
      const bool clear = d.material && d.material->blend != BlendMode::Opaque;
      // In a shadow pass non-opaque slots land in neither list, so they cast no shadow.
      if (clear && !options.shadowCastersOnly) {
        transparent.push_back(std::move(d));
      } else if (!clear) {
        opaque.push_back(std::move(d));
      }
    }
  }
  return culled;
}

std::vector<Batch> MakeBatches(std::vector<MeshDraw>& draws) {
  std::sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
    if (a.material != b.material) return a.material < b.material;
    return a.mesh < b.mesh;
  });
  std::vector<Batch> out;
  for (size_t i = 0; i < draws.size(); ++i) {
    // Comparing with the batch's first draw suffices because equal pairs are adjacent after
    // sorting. Two draws of one pair followed by another pair give {0, 2} and {2, 1}. The indices
    // refer to the sorted list, so it must not be reordered while the batches are in use.
    if (out.empty() || draws[i].material != draws[out.back().first].material ||
        draws[i].mesh != draws[out.back().first].mesh) {
      out.push_back({i, 0});
    }
    ++out.back().count;
  }
  return out;
}

void SortBackToFront(std::vector<MeshDraw>& draws) {
  std::stable_sort(draws.begin(), draws.end(), [](const MeshDraw& a, const MeshDraw& b) {
    // Sorting order outranks distance: order 0 at 5 m is drawn before order 1 at 50 m. Full ties
    // keep their collected order.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.distance > b.distance;
  });
}

}  // namespace rt::gl
