/*
 * Derives bounds, normals and tangents from a mesh's vertex lists and tells users of the mesh that
 * it changed. Edits end in MarkChanged(), which refreshes the box and bumps the version that
 * others compare with their own copy. Tangents depend on normals, so that step builds them first
 * when the list is too short.
 */
#include "engine/render/mesh.h"
#include "engine/inspect/inspector.h"

#include <algorithm>
#include <cmath>

namespace rt {

RT_INSPECT(Mesh) {
  RT_FIELDS(i, name, vertices, uv, triangles, dynamic);
  RT_OPS(i, vertexCount, RecalculateNormals, RecalculateBounds, MarkChanged);
}

void Mesh::MarkChanged() {
  // A freed mesh keeps its bounds until it gets lists again.
  if (released && vertices.empty()) return;
  released = false;
  RecalculateBounds();
  ++version_;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex, not the origin, so a mesh lying far away does not get a box
  // stretched to zero.
  Vector3 lo = vertices[0], hi = vertices[0];
  for (const Vector3& v : vertices) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  // With x running from -1 to 3, the centre is 1 and the extent 2.
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3{});
  const size_t n = vertices.size();
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a >= n || b >= n || c >= n) continue;
    // Unnormalised: larger triangles weigh more.
    Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  // A vertex in no valid triangle, or whose faces cancel out, sums to zero and gets the up normal.
  for (Vector3& v : normals) {
    v = v.Normalized();
    if (v == Vector3::Zero()) v = Vector3::Up();
  }
  MarkChanged();
}

void Mesh::RecalculateTangents() {
  const size_t n = vertices.size();
  if (uv.size() < n || n == 0) {
    tangents.clear();
    return;
  }
  // Normals of sufficient length are used as they stand, so after moving vertices recalculate
  // those first.
  if (normals.size() < n) RecalculateNormals();
  std::vector<Vector3> tan(n), bit(n);
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a >= n || b >= n || c >= n) continue;
    Vector3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
    Vector2 d1 = uv[b] - uv[a], d2 = uv[c] - uv[a];
    float det = d1.x * d2.y - d2.x * d1.y;
    // Triangles with no area in uv space give no direction, and dividing by their determinant
    // would blow up.
    if (std::fabs(det) < 1e-12f) continue;
    float r = 1.f / det;
    Vector3 sdir = (e1 * d2.y - e2 * d1.y) * r;
    Vector3 tdir = (e2 * d1.x - e1 * d2.x) * r;
    for (uint32_t i : {a, b, c}) {
      tan[i] += sdir;
      bit[i] += tdir;
    }
  }
  tangents.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Vector3 nn = normals[i];
    // Removes the part along the normal, leaving the tangent in the surface plane.
    Vector3 t = (tan[i] - nn * Vector3::Dot(nn, tan[i])).Normalized();
    if (t == Vector3::Zero()) t = Vector3::Right();
    // Mirrored uv turns the summed bitangent against cross(normal, tangent), which gives -1.
    float w = Vector3::Dot(Vector3::Cross(nn, t), bit[i]) < 0 ? -1.f : 1.f;
    tangents[i] = {t.x, t.y, t.z, w};
  }
  MarkChanged();
}

void Mesh::Clear() {
  vertices.clear();
  normals.clear();
  tangents.clear();
  uv.clear();
  colors.clear();
  triangles.clear();
  MarkChanged();
}

}  // namespace rt
