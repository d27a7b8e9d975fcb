// Procedural meshes: closed shapes face outward, flat ones face up, merging keeps parts apart.

#include "engine/render/meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace rt {
namespace {

// t is the position of the triangle's first index in the list, not the triangle's number, so
// callers step it by 3. The cross product is left unnormalised: its length is twice the triangle's
// area, so a collapsed triangle gives nearly zero.
Vector3 FaceNormal(const Mesh& m, size_t t) {
  const Vector3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                c = m.vertices[m.triangles[t + 2]];
  return Vector3::Cross(b - a, c - a);
}

// The mean of the three corners. For a convex shape around the origin it also serves as the
// outward direction at that face.
Vector3 Centroid(const Mesh& m, size_t t) {
  return (m.vertices[m.triangles[t]] + m.vertices[m.triangles[t + 1]] +
          m.vertices[m.triangles[t + 2]]) /
         3.f;
}

struct ShapeCase {
  std::string name;
  std::function<std::shared_ptr<Mesh>()> make;
  // The short capsule asks for height 0.2 with radius 0.5 and is expected to come out 1 high: two
  // radii are the least it can be.
  Vector3 size;  // expected bounds
};

class ClosedShape : public ::testing::TestWithParam<ShapeCase> {};

// Front faces wind clockwise seen from outside, so every face normal from the winding points
// away from the centre, and the stored normals agree with it.
TEST_P(ClosedShape, WindsOutwardWithMatchingNormalsAndBounds) {
  auto mesh = GetParam().make();
  ASSERT_EQ(mesh->triangles.size() % 3, 0u);
  ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
  ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
  int faces = 0;
  for (size_t t = 0; t < mesh->triangles.size(); t += 3) {
    Vector3 n = FaceNormal(*mesh, t);
    // A triangle without area has no usable direction and would fail the strict checks below.
    if (n.Magnitude() < 1e-6f) continue;  // pole slivers
    ++faces;
    EXPECT_GT(Vector3::Dot(n, Centroid(*mesh, t)), 0.f) << GetParam().name << " triangle " << t / 3;
    // Stored normals need only lie within 90 degrees of the face normal, so smoothly shaded
    // corners pass as well as flat ones.
    for (int k = 0; k < 3; ++k) {
      EXPECT_GT(Vector3::Dot(mesh->normals[mesh->triangles[t + k]], n), 0.f)
          << GetParam().name << " normal at triangle " << t / 3;
    }
  }
  // Guards against a mesh whose triangles were nearly all skipped, which would otherwise pass
  // unchecked.
  EXPECT_GT(faces, 4);
  Vector3 size = mesh->bounds().size();
  EXPECT_NEAR(size.x, GetParam().size.x, 1e-3f);
  EXPECT_NEAR(size.y, GetParam().size.y, 1e-3f);
  EXPECT_NEAR(size.z, GetParam().size.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosedShape,
    ::testing::Values(
        ShapeCase{"box",
                  [] {
                    return Meshes::Box({2, 1, 3});
                  },
                  {2, 1, 3}},
        ShapeCase{"cylinder", [] { return Meshes::Cylinder(0.5f, 2, 12); }, {1, 2, 1}},
        ShapeCase{"sphere", [] { return Meshes::Sphere(1, 16, 8); }, {2, 2, 2}},
        ShapeCase{"capsule", [] { return Meshes::Capsule(0.5f, 3, 16); }, {1, 3, 1}},
        ShapeCase{"capsule too short", [] { return Meshes::Capsule(0.5f, 0.2f, 8); }, {1, 1, 1}}),
    [](const auto& info) {
      // Test names may not contain spaces, so "capsule too short" becomes "capsule_too_short".
      std::string n = info.param.name;
      for (char& c : n) c = c == ' ' ? '_' : c;
      return n;
    });

TEST(FlatMeshes, PlaneQuadAndRoadFaceTheirWay) {
  auto plane = Meshes::Plane(4, 6, 3);
  // Three divisions per side give 4 x 4 grid points.
  EXPECT_EQ(plane->vertexCount(), 16);
  for (size_t t = 0; t < plane->triangles.size(); t += 3) EXPECT_GT(FaceNormal(*plane, t).y, 0);
  EXPECT_NEAR(plane->bounds().size().z, 6, 1e-4f);

  auto quad = Meshes::Quad(2, 1);
  for (size_t t = 0; t < quad->triangles.size(); t += 3) EXPECT_LT(FaceNormal(*quad, t).z, 0);

  // A road turning left: still faces up everywhere, as wide as asked, v counts metres.
  auto road = Meshes::RoadStrip({{0, 0, 0}, {0, 0, 10}, {-10, 0, 20}}, 4, 2, 0.05f);
  // Each of the three path points yields a left and a right vertex, so indices 0 and 1 are the
  // start and 2 is the left edge at the second point.
  ASSERT_EQ(road->vertexCount(), 6);
  for (size_t t = 0; t < road->triangles.size(); t += 3) EXPECT_GT(FaceNormal(*road, t).y, 0);
  EXPECT_NEAR(Vector3::Distance(road->vertices[0], road->vertices[1]), 4, 1e-4f);
  EXPECT_NEAR(road->vertices[0].y, 0.05f, 1e-6f);
  EXPECT_NEAR(road->uv[2].y, 5, 1e-4f) << "10 m at 2 m per repeat";
  EXPECT_LT(road->vertices[0].x, road->vertices[1].x) << "left edge first";

  EXPECT_EQ(Meshes::RoadStrip({{0, 0, 0}}, 4)->vertexCount(), 0) << "one point is no road";
}

TEST(MergedMeshes, KeepPartsPlacedColouredAndWhole) {
  auto box = Meshes::Box();
  auto broken = std::make_shared<Mesh>();
  broken->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  broken->triangles = {0, 1, 2, 0, 1, 7};  // the second triangle points past the vertices
  auto merged =
      Meshes::Merge({{box, {0, 1, 0}, Quaternion::Identity(), {2, 2, 2}, Color::Red()},
                     {nullptr, {}, {}, {1, 1, 1}, Color::White()},
                     {box, {5, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 1}, Color::Blue()},
                     {broken, {}, {}, {1, 1, 1}, Color::White()}});
  // A box has 24 vertices, four for each of its six faces. The null part adds nothing, while the
  // broken part keeps its three vertices even though one of its triangles is dropped.
  EXPECT_EQ(merged->vertexCount(), 24 + 24 + 3);
  EXPECT_EQ(merged->triangles.size(), (12 + 12 + 1) * 3u);
  EXPECT_EQ(merged->colors[0], Color::Red());
  // Vertices 24 to 47 belong to the second box, so 30 lies inside it; the null entry between the
  // boxes shifts nothing.
  EXPECT_EQ(merged->colors[30], Color::Blue());
  EXPECT_NEAR(merged->bounds().max().y, 2, 1e-5f) << "the doubled box reaches y = 2";
  // Centre 5 plus half a unit; a quarter turn leaves the extent of a unit cube unchanged.
  EXPECT_NEAR(merged->bounds().max().x, 5.5f, 1e-5f);
  // Had the bad triangle been kept, its index 7 would have become 48 + 7 = 55, past the 51 merged
  // vertices.
  for (uint32_t i : merged->triangles) EXPECT_LT(i, static_cast<uint32_t>(merged->vertexCount()));
}

TEST(MeshEdits, RecalculatedNormalsFollowTheWindingAndBumpTheVersion) {
  Mesh quad;
  quad.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
  quad.triangles = {0, 1, 2, 0, 2, 3};
  uint32_t before = quad.version();
  quad.RecalculateNormals();
  for (const Vector3& n : quad.normals) EXPECT_EQ(n, Vector3::Up());
  EXPECT_NE(quad.version(), before);
  // Tangents follow the direction in which u changes, so the coordinates must be set first. Here u
  // runs from 1 to 0 along +z, which puts the tangent on the z axis; the check below accepts
  // either sign.
  quad.uv = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
  quad.RecalculateTangents();
  ASSERT_EQ(quad.tangents.size(), 4u);
  EXPECT_NEAR(std::fabs(quad.tangents[0].x) + std::fabs(quad.tangents[0].z), 1, 1e-4f);
}

}  // namespace
}  // namespace rt
