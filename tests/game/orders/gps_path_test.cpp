// The route on a small navigation mesh: its length, the points of both lines, when it is
// searched again, and what the street-line toggle hides.

#include "game/orders/gps_path.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_builder.h"
#include "tests/game/ui/shell_fixture.h"

namespace game::testing {
namespace {

// A 40 m yard with a 10 m building in the middle.
std::shared_ptr<rt::NavMeshData> Yard() {
  rt::NavMeshBuilder b;
  const rt::Vector3 v[] = {{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}};
  const int tris[] = {0, 1, 2, 0, 2, 3};
  b.AddTriangles(v, tris, 0);
  b.AddObstacleBox({0, 2, 0}, {10, 4, 10});
  rt::NavMeshBuildSettings s;
  s.cellSize = 0.25f;
  return b.Build(s);
}

class GpsPathTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    rt::NavMesh::SetNavMesh(Yard());
    rider = &rt::CreateObject("Rider").transform();
    rider->SetPosition({-15, 0, 0});
    goal = &rt::CreateObject("Goal").transform();
    goal->SetPosition({15, 0, 0});
    mapLine = &rt::CreateObject("MapLine").Add<rt::LineRenderer>();
    streetLine = &rt::CreateObject("StreetLine").Add<rt::LineRenderer>();
    rt::BuildBatch([&] {
      gps = &rider->object().Add<GpsPath>();
      gps->pathStart = rider;
      gps->lineRenderer = mapLine;
      gps->linePath = streetLine;
    });
    Frame();
  }
  void TearDown() override {
    rt::NavMesh::SetNavMesh(nullptr);
    ShellTest::TearDown();
  }
  static float Length(const std::vector<rt::Vector3>& c) {
    float sum = 0;
    for (size_t i = 1; i < c.size(); ++i) sum += rt::Vector3::Distance(c[i - 1], c[i]);
    return sum;
  }

  rt::Transform* rider = nullptr;
  rt::Transform* goal = nullptr;
  rt::LineRenderer* mapLine = nullptr;
  rt::LineRenderer* streetLine = nullptr;
  GpsPath* gps = nullptr;
};

TEST_F(GpsPathTest, TheOfferDistanceFollowsTheStreetsNotTheStraightLine) {
  const float metres = gps->CalculatePathLength({-15, 0, 0}, {15, 0, 0});
  EXPECT_GT(metres, 31.f);
  EXPECT_LT(metres, 40.f);
  EXPECT_FLOAT_EQ(metres, Length(gps->path.corners));
  // Off the mesh there is no way, and no length.
  EXPECT_EQ(gps->CalculatePathLength({-15, 0, 0}, {100, 0, 100}), 0.f);
}

TEST_F(GpsPathTest, EachSegmentGivesSixPointsAfterTheStart) {
  const std::vector<rt::Vector3> corners{{0, 0, 0}, {6, 0, 0}, {6, 0, 12}};
  const std::vector<rt::Vector3> points = GpsPath::LinePoints({0, 5, 0}, corners);
  ASSERT_EQ(points.size(), 13u);
  EXPECT_EQ(points[0], (rt::Vector3{0, 5, 0}));
  EXPECT_EQ(points[1], (rt::Vector3{1, 0, 0}));
  EXPECT_EQ(points[6], (rt::Vector3{6, 0, 0}));
  EXPECT_EQ(points[12], (rt::Vector3{6, 0, 12}));
  EXPECT_EQ(GpsPath::LinePoints({}, {}).size(), 1u);
}

TEST_F(GpsPathTest, TheRouteIsSearchedWhenTheTargetChangesOrTheRiderStraysNotEveryStep) {
  gps->target = goal;
  Run(0.2);
  EXPECT_EQ(gps->searches, 1);
  ASSERT_GE(gps->path.cornerCount(), 3);
  EXPECT_NEAR(gps->path.corners.back().x, 15.f, 0.3f);
  EXPECT_GT(mapLine->positionCount(), 2);
  // The minimap line starts over the rider; the street line is hidden until asked for.
  EXPECT_NEAR(mapLine->GetPosition(0).y, 5.f, 0.01f);

  // Riding along the route keeps it: the part behind is dropped, nothing is searched.
  const float before = Length(gps->path.corners);
  rider->SetPosition(gps->path.corners[0] + (gps->path.corners[1] - gps->path.corners[0]) * 0.5f);
  Run(0.2);
  EXPECT_EQ(gps->searches, 1);
  EXPECT_LT(Length(gps->path.corners), before);

  // A new target, or the rider far off the route, brings a new search.
  rt::Transform& other = rt::CreateObject("Other").transform();
  other.SetPosition({0, 0, 15});
  gps->target = &other;
  Run(0.1);
  EXPECT_EQ(gps->searches, 2);
  EXPECT_NEAR(gps->path.corners.back().z, 15.f, 0.3f);
  rider->SetPosition({15, 0, -15});
  Run(0.1);
  EXPECT_EQ(gps->searches, 3);
  EXPECT_NEAR(gps->path.corners.front().x, 15.f, 0.5f);
}

TEST_F(GpsPathTest, OffTheMeshTheLastRouteStaysAndNoTargetClearsBothLines) {
  gps->target = goal;
  streetLine->object().SetActive(true);
  Run(0.1);
  const int shown = mapLine->positionCount();
  ASSERT_GT(shown, 2);
  EXPECT_EQ(streetLine->positionCount(), shown);
  EXPECT_NEAR(streetLine->GetPosition(0).y, gps->streetLift, 0.01f);

  // Far off the mesh: no start point within 2 m, so the route on screen is the last one.
  const std::vector<rt::Vector3> last = gps->path.corners;
  rider->SetPosition({60, 0, 60});
  Run(0.1);
  EXPECT_EQ(gps->path.corners, last);
  EXPECT_GT(mapLine->positionCount(), 2);

  // The street toggle hides only the street line.
  streetLine->object().SetActive(false);
  rider->SetPosition({-15, 0, 0});
  Run(0.1);
  EXPECT_GT(mapLine->positionCount(), 2);

  gps->target = nullptr;
  Run(0.1);
  EXPECT_EQ(mapLine->positionCount(), 0);
  EXPECT_EQ(streetLine->positionCount(), 0);

  // Switched off at the end of an order, the old route does not linger on the map.
  gps->target = goal;
  Run(0.1);
  ASSERT_GT(mapLine->positionCount(), 2);
  gps->SetEnabled(false);
  Run(0.1);
  EXPECT_EQ(mapLine->positionCount(), 0);
}

}  // namespace
}  // namespace game::testing
