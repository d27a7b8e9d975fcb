#pragma once
// A triangle mesh for static geometry (ground, buildings, ramps).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace rt {

/// Triangles in a mesh collider's local space. Share one between colliders freely.
struct PhysicsMesh {
  std::vector<Vector3> vertices;
  /// Three vertex indices per triangle. Out-of-range indices drop that triangle (with an
  /// error line when the collider is built).
  std::vector<int> triangles;
};

/// A static triangle mesh. Rays hit each triangle from its front, the side toward which
/// cross(b - a, c - a) points (clockwise seen from the front, as models are drawn); either side
/// blocks bodies. Under a Rigidbody it follows the body but does not push it or add to its
/// mass: give moving bodies box, sphere or capsule colliders.
class MeshCollider final : public Collider {
  RT_INSPECTABLE(MeshCollider)
 public:
  /// Replaces the triangles (taken at the next step; null or empty removes the shape).
  void SetMesh(std::shared_ptr<const PhysicsMesh> mesh);
  const std::shared_ptr<const PhysicsMesh>& mesh() const { return mesh_; }

  detail::ShapeDesc Describe() const override;

 private:
  std::shared_ptr<const PhysicsMesh> mesh_;
  uint64_t version_ = 0;
};

}  // namespace rt
