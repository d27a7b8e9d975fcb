/*
 * Gathers flat coloured pieces into the vertex and index lists of a single mesh. WallQuad and Box
 * work out half-extents and pass them to Quad, which appends the vertices; Triangle appends its
 * own. Pieces never share vertices, so each keeps its own flat normal. Finish hands over the mesh
 * and starts a fresh one.
 */
#include "content/city/quad_batch.h"

#include <cmath>

#include "engine/math/quaternion.h"

namespace content {

// Unit length, so callers scale it by half a width. For a wall facing +z it gives -x. A vertical
// normal has no right side here, as the cross product becomes zero.
rt::Vector3 WallRight(rt::Vector3 normal) {
  return rt::Vector3::Cross(normal, rt::Vector3::Up()).Normalized();
}

void QuadBatch::Quad(rt::Vector3 centre, rt::Vector3 halfRight, rt::Vector3 halfUp, rt::Color color,
                     rt::Vector2 uvMin, rt::Vector2 uvMax) {
  rt::Mesh& m = *mesh_;
  // Up cross right points at the viewer: up +y with right -x gives +z. Swapping the two would turn
  // the lighting away from the visible side.
  const rt::Vector3 normal = rt::Vector3::Cross(halfUp, halfRight).Normalized();
  // Read before the vertices go in, so the indices below count from this quad's first corner.
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  // Bottom left, top left, top right, bottom right: clockwise seen from the front.
  m.vertices.insert(m.vertices.end(), {centre - halfRight - halfUp, centre - halfRight + halfUp,
                                       centre + halfRight + halfUp, centre + halfRight - halfUp});
  m.normals.insert(m.normals.end(), {normal, normal, normal, normal});
  m.uv.insert(m.uv.end(),
              {{uvMin.x, uvMax.y}, {uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}});
  m.colors.insert(m.colors.end(), {color, color, color, color});
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void QuadBatch::WallQuad(rt::Vector3 bottom, rt::Vector3 normal, float width, float height,
                         rt::Color color, rt::Vector2 uvMin, rt::Vector2 uvMax) {
  const rt::Vector3 up{0, height / 2, 0};
  Quad(bottom + up, WallRight(normal) * (width / 2), up, color, uvMin, uvMax);
}

// Each side passes its own right-hand direction as seen from outside, which makes all five faces
// point outwards. One box adds 20 vertices and 30 indices.
void QuadBatch::Box(rt::Vector3 bottom, rt::Vector3 size, rt::Color color, float yaw) {
  const rt::Quaternion turn = rt::Quaternion::Euler({0, yaw, 0});
  const rt::Vector3 x = turn * rt::Vector3{size.x / 2, 0, 0};
  const rt::Vector3 z = turn * rt::Vector3{0, 0, size.z / 2};
  const rt::Vector3 y{0, size.y / 2, 0};
  const rt::Vector3 c = bottom + y;
  Quad(c + z, x * -1.f, y, color);  // +z side, seen from +z
  Quad(c - z, x, y, color);
  Quad(c + x, z, y, color);
  Quad(c - x, z * -1.f, y, color);
  Quad(c + y, x, z, color);  // top, seen from above
}

void QuadBatch::Triangle(rt::Vector3 a, rt::Vector3 b, rt::Vector3 c, rt::Color color) {
  rt::Mesh& m = *mesh_;
  const rt::Vector3 normal = rt::Vector3::Cross(b - a, c - a).Normalized();
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c});
  m.normals.insert(m.normals.end(), {normal, normal, normal});
  // The uv is the same at all corners, so a texture would give a triangle one single colour.
  m.uv.insert(m.uv.end(), {{0, 0}, {0, 0}, {0, 0}});
  m.colors.insert(m.colors.end(), {color, color, color});
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2});
}

std::shared_ptr<rt::Mesh> QuadBatch::Finish(const std::string& name) {
  std::shared_ptr<rt::Mesh> done = std::move(mesh_);
  // Replaced at once, so `mesh_` is never null and later pieces cannot reach the mesh already
  // handed out.
  mesh_ = std::make_shared<rt::Mesh>();
  done->name = name;
  done->MarkChanged();
  return done;
}

}  // namespace content
