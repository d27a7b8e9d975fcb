/*
 * Builds ready-to-draw meshes by appending vertices, normals, uv and triangles to a fresh Mesh.
 * Box and Quad are made of separate quads, while the round shapes turn a profile around the y axis
 * and Cylinder adds flat caps. Every builder ends with MarkChanged(), so the bounds are valid on
 * return. The winding must stay clockwise seen from the front, or back-face culling hides the
 * surface. Tangents are left empty; call RecalculateTangents() where they are needed.
 */
#include "engine/render/meshes.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

constexpr float kPi = 3.14159265358979f;

// Also keeps divisors away from zero, as for `uvLength` in RoadStrip and the scale in Merge.
float AtLeast(float v) {
  return std::max(v, 0.001f);
}

std::shared_ptr<Mesh> NewMesh(const char* name) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  return m;
}

// Appends a quad given its corners clockwise seen from the front.
void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
  // Taken before the insert, so the indices point at this quad's own corners: with 4 vertices
  // present the triangles are 4, 5, 6 and 4, 6, 7.
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c, d});
  m.normals.insert(m.normals.end(), {normal, normal, normal, normal});
  m.uv.insert(m.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution around y from a profile of (radius, height) rows, bottom to top.
void AddLathe(Mesh& m, const std::vector<Vector2>& profile, const std::vector<Vector2>& normals,
              int segments) {
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  const int rows = static_cast<int>(profile.size());
  for (int r = 0; r < rows; ++r) {
    // Runs to `segments` inclusive: the last column repeats the first position but has u = 1
    // instead of 0, so a texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float cs = std::cos(a), sn = std::sin(a);
      m.vertices.push_back({profile[r].x * cs, profile[r].y, profile[r].x * sn});
      m.normals.push_back(Vector3{normals[r].x * cs, normals[r].y, normals[r].x * sn}.Normalized());
      // v follows the row number, not the distance along the profile, so unevenly spaced rows
      // stretch the texture.
      m.uv.push_back({static_cast<float>(s) / static_cast<float>(segments),
                      static_cast<float>(r) / static_cast<float>(std::max(1, rows - 1))});
    }
  }
  // Each row holds segments + 1 vertices because of the seam column, so i2 sits directly above i0.
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r + 1 < rows; ++r) {
    for (int s = 0; s < segments; ++s) {
      uint32_t i0 = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
      uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      // The angle grows from +x towards +z, which is clockwise seen from outside, going up.
      m.triangles.insert(m.triangles.end(), {i0, i2, i3, i0, i3, i1});
    }
  }
}

void AddCap(Mesh& m, float radius, float y, bool up, int segments) {
  uint32_t centre = static_cast<uint32_t>(m.vertices.size());
  Vector3 n = up ? Vector3::Up() : Vector3::Down();
  // The cap has its own rim vertices instead of sharing the side's, since their normals point
  // along y and the edge must shade sharp.
  m.vertices.push_back({0, y, 0});
  m.normals.push_back(n);
  m.uv.push_back({0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
    m.vertices.push_back({radius * std::cos(a), y, radius * std::sin(a)});
    m.normals.push_back(n);
    m.uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int s = 0; s < segments; ++s) {
    uint32_t a = centre + 1 + static_cast<uint32_t>(s), b = a + 1;
    // Increasing angle runs anticlockwise seen from above, so the top cap swaps a and b to face
    // up.
    if (up) {
      m.triangles.insert(m.triangles.end(), {centre, b, a});
    } else {
      m.triangles.insert(m.triangles.end(), {centre, a, b});
    }
  }
}

}  // namespace

std::shared_ptr<Mesh> Meshes::Box(Vector3 size) {
  auto m = NewMesh("Box");
  const float x = AtLeast(size.x) / 2, y = AtLeast(size.y) / 2, z = AtLeast(size.z) / 2;
  // Each face: bottom-left, top-left, top-right, bottom-right seen from outside.
  AddQuad(*m, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}, {x, -y, -z}, Vector3::Back());
  AddQuad(*m, {x, -y, z}, {x, y, z}, {-x, y, z}, {-x, -y, z}, Vector3::Forward());
  AddQuad(*m, {-x, -y, z}, {-x, y, z}, {-x, y, -z}, {-x, -y, -z}, Vector3::Left());
  AddQuad(*m, {x, -y, -z}, {x, y, -z}, {x, y, z}, {x, -y, z}, Vector3::Right());
  AddQuad(*m, {-x, y, -z}, {-x, y, z}, {x, y, z}, {x, y, -z}, Vector3::Up());
  AddQuad(*m, {-x, -y, z}, {-x, -y, -z}, {x, -y, -z}, {x, -y, z}, Vector3::Down());
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Meshes::Cylinder(float radius, float height, int segments) {
  auto m = NewMesh("Cylinder");
  radius = AtLeast(radius);
  const float h = AtLeast(height) / 2;
  segments = std::max(3, segments);
  // Two rows with the same outward normal make the straight side. With 16 segments that is 34
  // vertices, and each cap adds 18, for 70 in all.
  AddLathe(*m, {{radius, -h}, {radius, h}}, {{1, 0}, {1, 0}}, segments);
  AddCap(*m, radius, h, true, segments);
  AddCap(*m, radius, -h, false, segments);
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Meshes::Sphere(float radius, int segments, int rings) {
  auto m = NewMesh("Sphere");
  radius = AtLeast(radius);
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  std::vector<Vector2> profile, normals;
  // Rows go from the south pole at -90 degrees to the north pole at +90. With 2 rings they lie at
  // -radius, 0 and +radius. The pole rows shrink to a point but keep one vertex per segment, so
  // each has its own u.
  for (int r = 0; r <= rings; ++r) {
    float a = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
    profile.push_back({radius * std::cos(a), radius * std::sin(a)});
    normals.push_back({std::cos(a), std::sin(a)});
  }
  AddLathe(*m, profile, normals, segments);
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Meshes::Capsule(float radius, float height, int segments) {
  auto m = NewMesh("Capsule");
  radius = AtLeast(radius);
  segments = std::max(3, segments);
  // Radius 0.5 and height 2 give 0.5, so the straight part runs from y = -0.5 to 0.5. A height of
  // 0.6 is raised to 1, which gives 0 and leaves a sphere.
  const float half = std::max(AtLeast(height), 2 * radius) / 2 - radius;  // of the straight part
  const int capRings = std::max(2, segments / 4);
  std::vector<Vector2> profile, normals;
  for (int r = 0; r <= capRings; ++r) {
    float a = -kPi / 2 + (kPi / 2) * static_cast<float>(r) / static_cast<float>(capRings);
    profile.push_back({radius * std::cos(a), -half + radius * std::sin(a)});
    normals.push_back({std::cos(a), std::sin(a)});
  }
  // Starts again at the equator: the lower cap's last row and this first row have equal radius and
  // normals, and the lathe joins them into the straight side.
  for (int r = 0; r <= capRings; ++r) {
    float a = (kPi / 2) * static_cast<float>(r) / static_cast<float>(capRings);
    profile.push_back({radius * std::cos(a), half + radius * std::sin(a)});
    normals.push_back({std::cos(a), std::sin(a)});
  }
  AddLathe(*m, profile, normals, segments);
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Meshes::Plane(float width, float depth, int subdivisions) {
  auto m = NewMesh("Plane");
  const float w = AtLeast(width), d = AtLeast(depth);
  const int n = std::max(1, subdivisions);
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(n);
      float v = static_cast<float>(j) / static_cast<float>(n);
      m->vertices.push_back({(u - 0.5f) * w, 0, (v - 0.5f) * d});
      m->normals.push_back(Vector3::Up());
      m->uv.push_back({u, v});
    }
  }
  // A side of n cells needs n + 1 vertices: 2 subdivisions give 9 vertices and 8 triangles.
  const uint32_t stride = static_cast<uint32_t>(n + 1);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      uint32_t a = static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
      uint32_t b = a + 1, c = a + stride, e = c + 1;
      m->triangles.insert(m->triangles.end(), {a, c, e, a, e, b});
    }
  }
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Meshes::Quad(float width, float height) {
  auto m = NewMesh("Quad");
  const float x = AtLeast(width) / 2, y = AtLeast(height) / 2;
  AddQuad(*m, {-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}, Vector3::Back());
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Meshes::RoadStrip(const std::vector<Vector3>& centre, float width,
                                        float uvLength, float lift) {
  auto m = NewMesh("RoadStrip");
  // A single point has no direction to build a strip from, so the mesh is returned without
  // vertices.
  if (centre.size() < 2) {
    m->MarkChanged();
    return m;
  }
  const float half = AtLeast(width) / 2;
  const float perV = 1.f / AtLeast(uvLength);
  float travelled = 0;
  for (size_t i = 0; i < centre.size(); ++i) {
    // The direction at a point spans both neighbours, which turns the strip gradually through a
    // bend; at the ends the point itself stands in for the absent neighbour.
    Vector3 prev = centre[i > 0 ? i - 1 : i];
    Vector3 next = centre[i + 1 < centre.size() ? i + 1 : i];
    Vector3 along = next - prev;
    // Dropping the height keeps the strip level from left to right on slopes.
    along.y = 0;
    along = along.Normalized();
    // Happens when the neighbours coincide or differ only in height; without a fallback both edges
    // would fall on the centre line.
    if (along == Vector3::Zero()) along = Vector3::Forward();
    // Right of the direction of travel, seen from above.
    Vector3 side{along.z, 0, -along.x};
    // Measured in 3D, climbs included. Points at 0, 3 and 7 metres with `uvLength` 2 get v = 0,
    // 1.5 and 3.5.
    if (i > 0) travelled += Vector3::Distance(centre[i], centre[i - 1]);
    Vector3 p = centre[i] + Vector3{0, lift, 0};
    m->vertices.push_back(p - side * half);
    m->vertices.push_back(p + side * half);
    m->normals.insert(m->normals.end(), {Vector3::Up(), Vector3::Up()});
    m->uv.push_back({0, travelled * perV});
    m->uv.push_back({1, travelled * perV});
  }
  // Point i owns vertices 2i (left) and 2i + 1 (right), so the next pair follows at once.
  for (uint32_t i = 0; i + 1 < centre.size(); ++i) {
    uint32_t l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    m->triangles.insert(m->triangles.end(), {l0, l1, r1, l0, r1, r0});
  }
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Meshes::Merge(const std::vector<MeshPart>& parts) {
  auto m = NewMesh("Merged");
  for (const MeshPart& part : parts) {
    if (!part.mesh) continue;
    const Mesh& src = *part.mesh;
    // Offsets this part's indices past the vertices already merged, so it must be read before the
    // loop appends more.
    const uint32_t base = static_cast<uint32_t>(m->vertices.size());
    const size_t n = src.vertices.size();
    Quaternion rot = part.rotation.Normalized();
    for (size_t i = 0; i < n; ++i) {
      // Scales in the part's own axes, then rotates, then moves; another order would skew or
      // displace the part.
      m->vertices.push_back(part.position + rot * Vector3::Scale(src.vertices[i], part.scale));
      Vector3 nn = i < src.normals.size() ? src.normals[i] : Vector3::Up();
      // Normals take the inverse scale so squashed parts still shade the right way.
      Vector3 inv{nn.x / AtLeast(std::fabs(part.scale.x)), nn.y / AtLeast(std::fabs(part.scale.y)),
                  nn.z / AtLeast(std::fabs(part.scale.z))};
      // With y scaled by 0.5, a normal of (0.71, 0.71, 0) becomes (0.71, 1.41, 0) and normalises
      // to about (0.45, 0.89, 0), steeper as the flattened surface needs.
      m->normals.push_back((rot * inv).Normalized());
      m->uv.push_back(i < src.uv.size() ? src.uv[i] : Vector2{});
      // Colours are written for every vertex, even when no part has any, so the list always
      // matches the vertex count.
      Color c = i < src.colors.size() ? src.colors[i] : Color::White();
      m->colors.push_back(
          {c.r * part.color.r, c.g * part.color.g, c.b * part.color.b, c.a * part.color.a});
    }
    for (size_t t = 0; t + 2 < src.triangles.size(); t += 3) {
      uint32_t a = src.triangles[t], b = src.triangles[t + 1], c = src.triangles[t + 2];
      if (a >= n || b >= n || c >= n) continue;  // a broken part loses that triangle only
      m->triangles.insert(m->triangles.end(), {base + a, base + b, base + c});
    }
  }
  m->MarkChanged();
  return m;
}

}  // namespace rt
