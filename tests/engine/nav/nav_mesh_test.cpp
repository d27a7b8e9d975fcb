/*
 * Builds small navigation meshes in code and checks routes, nearest-point lookups and the refusal
 * of bad build input. The fixture's tests go through the static NavMesh calls, which work on one
 * mesh installed for the whole process, so SetUp installs the yard and TearDown removes it. The
 * city test asks the built data directly and needs no installed mesh. Expected positions have some
 * slack, because the mesh is built from cells and does not follow the input edges exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_builder.h"
#include "tests/engine/nav/grid_city.h"

namespace rt {
namespace {

float PathLength(const NavMeshPath& p) {
  float sum = 0;
  // Starting at 1 gives 0 for an empty path or a single corner, and avoids size() - 1, which would
  // wrap round on an empty one.
  for (size_t i = 1; i < p.corners.size(); ++i)
    sum += Vector3::Distance(p.corners[i - 1], p.corners[i]);
  return sum;
}

// A 40 m square with a 10 m building in the middle and a separate island to the east.
std::shared_ptr<NavMeshData> Yard() {
  NavMeshBuilder b;
  gridcity::Quad(b, -20, -20, 20, 20, 0);
  // The island has the same area number as the yard, so only the 40 m gap from x = 20 to x = 60
  // keeps them apart.
  gridcity::Quad(b, 60, -5, 70, 5, 0);
  // The arguments are centre and size: the box covers -5 to 5 in x and z and stands on the ground,
  // from y = 0 to 4.
  b.AddObstacleBox({0, 2, 0}, {10, 4, 10});
  NavMeshBuildSettings s;
  s.cellSize = 0.25f;
  return b.Build(s);
}

class NavMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    yard = Yard();
    // A fatal failure in SetUp keeps the test body from running without a mesh.
    ASSERT_TRUE(yard);
    NavMesh::SetNavMesh(yard);
  }
  void TearDown() override { NavMesh::SetNavMesh(nullptr); }
  std::shared_ptr<NavMeshData> yard;
};

TEST_F(NavMeshTest, PathsGoAroundBuildingsCornerToCorner) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-15, 0, 0}, {15, 0, 0}, NavMesh::kAllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Start, end and at least one bend, since the building blocks the straight line.
  ASSERT_GE(path.cornerCount(), 3);
  EXPECT_NEAR(Vector3::Distance(path.corners.front(), {-15, 0, 0}), 0.f, 0.3f);
  EXPECT_NEAR(Vector3::Distance(path.corners.back(), {15, 0, 0}), 0.f, 0.3f);
  for (const Vector3& c : path.corners) {
    EXPECT_FALSE(std::fabs(c.x) < 5.f && std::fabs(c.z) < 5.f) << c.x << "," << c.z;
  }
  float length = PathLength(path);
  // The straight line is 30 m. Round two corners of the building it is 11.2 + 10 + 11.2, about
  // 32.4 m, and the upper bound leaves room for the clearance kept from the walls.
  EXPECT_GT(length, 31.f);  // longer than the straight line through the building
  EXPECT_LT(length, 40.f);  // but it hugs the corners
}

TEST_F(NavMeshTest, PathStatusTellsCompletePartialAndInvalid) {
  struct Case {
    const char* name;
    Vector3 from, to;
    int mask;
    bool found;
    NavMeshPathStatus status;
  };
  const Case cases[] = {
      {"across the yard",
       {-15, 0, -15},
       {15, 0, 15},
       NavMesh::kAllAreas,
       true,
       NavMeshPathStatus::PathComplete},
      {"to the island: as near as it gets",
       {-15, 0, 0},
       {65, 0, 0},
       NavMesh::kAllAreas,
       true,
       NavMeshPathStatus::PathPartial},
      {"start off the mesh",
       {-15, 10, 0},
       {15, 0, 0},
       NavMesh::kAllAreas,
       false,
       NavMeshPathStatus::PathInvalid},
      {"end off the mesh",
       {-15, 0, 0},
       {200, 0, 0},
       NavMesh::kAllAreas,
       false,
       NavMeshPathStatus::PathInvalid},
      {"no allowed area", {-15, 0, 0}, {15, 0, 0}, 1 << 3, false, NavMeshPathStatus::PathInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshPath path;
    // A leftover corner is put in first, so the check below proves that a failed search empties
    // the path.
    path.corners = {{1, 2, 3}};
    // A partial path also returns true, so a caller who must arrive has to check the status too.
    // The mask has one bit per area: 1 << 3 admits area 3 alone, and the yard is area 0.
    EXPECT_EQ(NavMesh::CalculatePath(c.from, c.to, c.mask, path), c.found);
    EXPECT_EQ(path.status, c.status);
    EXPECT_EQ(path.corners.empty(), !c.found);
    if (c.status == NavMeshPathStatus::PathPartial) {
      EXPECT_LT(path.corners.back().x, 21.f);  // the east edge of the yard
    }
  }
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointWithinTheRadius) {
  struct Case {
    Vector3 at;
    float radius;
    bool found;
  };
  // The radius counts height as well: 1 m above the floor is found within 2 m, 3 m is not. The
  // point at 4.5 is half a metre above the building's top, which gives no hit. From x = -21 the
  // floor's edge is exactly 1 m away, yet radius 1 misses, so the mesh ends a little inside it.
  const Case cases[] = {
      {{-15, 1, 0}, 2, true}, {{-15, 3, 0}, 2, false}, {{0, 4.5f, 0}, 2, false},
      {{-21, 0, 0}, 2, true}, {{-21, 0, 0}, 1, false}, {{-15, 0, 0}, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " r " << c.radius);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.at, hit, c.radius, NavMesh::kAllAreas), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_LE(hit.distance, c.radius);
    EXPECT_NEAR(hit.position.y, 0.f, 0.25f);
    EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.at), 1e-4f);
    // The hit reports its area as a mask bit, not as an index: area 0 gives 1 << 0.
    EXPECT_EQ(hit.mask, 1);
  }
}

TEST(NavMeshCity, AreasTilesAndRebuildsAgree) {
  NavMeshBuilder b;
  gridcity::Add(b);
  NavMeshBuildSettings s;
  s.cellSize = 1.f;
  // With 1 m cells, 4096 spans the 1 km city in one tile. At 128 it takes about 8 tiles a side,
  // hence the lower bound of 40 below.
  s.tileSize = 4096;
  auto single = b.Build(s);
  ASSERT_TRUE(single);
  EXPECT_EQ(single->tileCount(), 1);
  s.tileSize = 128;
  auto tiled = b.Build(s);
  ASSERT_TRUE(tiled);
  EXPECT_GT(tiled->tileCount(), 40);

  NavMeshPath a, c, again;
  ASSERT_TRUE(
      single->CalculatePath(gridcity::RouteStart(), gridcity::RouteEnd(), NavMesh::kAllAreas, a));
  ASSERT_TRUE(
      tiled->CalculatePath(gridcity::RouteStart(), gridcity::RouteEnd(), NavMesh::kAllAreas, c));
  EXPECT_EQ(a.status, NavMeshPathStatus::PathComplete);
  EXPECT_EQ(c.status, NavMeshPathStatus::PathComplete);
  // Tile borders can divide the ground differently and so shift the route a little; 5 % is allowed
  // for that.
  EXPECT_NEAR(PathLength(a), PathLength(c), 0.05f * PathLength(a));
  EXPECT_GT(PathLength(a), Vector3::Distance(gridcity::RouteStart(), gridcity::RouteEnd()));

  // The same input builds the same mesh: the same corners, bit for bit.
  s.tileSize = 128;
  // One thread against the default setting: the corners must not depend on how the work was shared
  // out.
  s.threads = 1;
  auto tiledAlone = b.Build(s);
  ASSERT_TRUE(tiledAlone->CalculatePath(gridcity::RouteStart(), gridcity::RouteEnd(),
                                        NavMesh::kAllAreas, again));
  EXPECT_EQ(again.corners, c.corners);

  // Pavements alone are islands round each block: the far block cannot be reached.
  NavMeshPath pavement;
  ASSERT_TRUE(single->CalculatePath(gridcity::RouteStart(), gridcity::RouteEnd(),
                                    1 << gridcity::kPavement, pavement));
  EXPECT_EQ(pavement.status, NavMeshPathStatus::PathPartial);
}

TEST(NavMeshBuild, BadInputIsRefusedWithAnError) {
  // The refusals below are logged as errors; capturing them lets the test count them at the end.
  Log::StartCapture();
  NavMeshBuilder b;
  std::string error;
  EXPECT_EQ(b.Build({}, &error), nullptr);
  EXPECT_NE(error.find("no walkable"), std::string::npos);
  const Vector3 v[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  const int bad[] = {0, 1, 7};
  // Index 7 is past the three vertices. The next call has two indices, which make no triangle, and
  // an area of 40, for which a 32-bit mask has no bit. Neither call may leave a part of its input
  // behind.
  b.AddTriangles(v, bad, 0);
  b.AddTriangles(v, std::span<const int>(bad, 2), 40);
  EXPECT_EQ(b.triangleCount(), 0u);
  NavMeshBuildSettings s;
  s.cellSize = 0;
  // Valid ground is added first, so this refusal comes from the zero cell size and not from an
  // empty builder.
  gridcity::Quad(b, 0, 0, 10, 10, 0);
  EXPECT_EQ(b.Build(s, &error), nullptr);
  // One message at least for each of the two refused builds and the two refused AddTriangles
  // calls.
  EXPECT_GE(Log::Captured().size(), 4u);
  Log::StopCapture();
}

}  // namespace
}  // namespace rt
