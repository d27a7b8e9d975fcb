#include "engine/physics/mesh_collider.h"

#include "engine/inspect/inspector.h"
#include "engine/physics/world_impl.h"

namespace rt {

void MeshCollider::SetMesh(std::shared_ptr<const PhysicsMesh> mesh) {
  mesh_ = std::move(mesh);
  ++version_;
  // Queries see the new triangles at once, not only after the next step.
  if (detail::ColliderRecord* rec = detail::WorldImpl::RecordOf(this))
    rec->world->SyncCollider(*rec);
}

detail::ShapeDesc MeshCollider::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeKind::Mesh;
  d.meshVersion = version_;
  return d;
}

RT_INSPECT(MeshCollider) {
  i.Base<Collider>();
}

}  // namespace rt
