// The city's minimap as a player sees it: rendered off screen, the route's colour shows inside
// the minimap's rectangle on the HUD, and nowhere in the world view outside it.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/city/city_minimap.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/render_fixture.h"

namespace content {
namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

class MinimapRender : public rt::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    renderer->SetOutput(kW, kH, true);
    rt::Screen::SetSize(kW, kH);
    rt::NavMeshBuilder b;
    const rt::Vector3 v[] = {{-60, 0, -60}, {-60, 0, 60}, {60, 0, 60}, {60, 0, -60}};
    const int tris[] = {0, 1, 2, 0, 2, 3};
    b.AddTriangles(v, tris, 0);
    b.AddObstacleBox({0, 2, 0}, {20, 4, 20});
    rt::NavMeshBuildSettings s;
    s.cellSize = 0.5f;
    rt::NavMesh::SetNavMesh(b.Build(s));
  }
  void TearDown() override {
    rt::NavMesh::SetNavMesh(nullptr);
    RenderFixture::TearDown();
  }
  // Pixels of (about) the route's yellow within [x0, x1) x [y0, y1), rows from the top.
  int Yellow(int x0, int y0, int x1, int y1) const {
    int n = 0;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, frame.width);
    y1 = std::min(y1, frame.height);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p =
            &frame.pixels[(static_cast<size_t>(y) * static_cast<size_t>(frame.width) +
                           static_cast<size_t>(x)) *
                          4];
        n += p[0] > 200 && p[1] > 190 && p[2] < 80 ? 1 : 0;
      }
    }
    return n;
  }
};

TEST_F(MinimapRender, TheRouteShowsInsideTheMinimapAndNotInTheStreetView) {
  rt::UiSystem ui;
  engine.AddSubsystem(ui);
  rt::SceneObject& ground = rt::CreateObject("Ground");
  ground.Add<rt::MeshFilter>().mesh = rt::Meshes::Plane(120, 120);
  ground.Add<rt::MeshRenderer>().SetSharedMaterial(
      rt::Material::Create("g", {0.3f, 0.3f, 0.3f, 1}));
  rt::SceneObject& eye = rt::CreateObject("Eye");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({-40, 3, -10});
  eye.transform().LookAt({40, 0, 0});
  eye.Add<rt::Camera>().cullingMask = CityMinimap::WorldViewMask();

  game::UIManager& hudManager = rt::CreateObject("UIManager").Add<game::UIManager>();
  hudManager.LineMaterials = rt::Material::Create("RouteLine", {1, 0.92156863f, 0.015686275f, 1});
  hudManager.LineMaterials->unlit = true;
  rt::SceneObject& hud = rt::CreateObject("HUD");
  hud.Add<rt::UiRect>();
  hud.Add<rt::Canvas>();
  rt::Transform& rider = rt::CreateObject("Rider").transform();
  rider.SetPosition({-40, 0, 0});
  rt::SceneObject& goal = rt::CreateObject("Goal");
  goal.transform().SetPosition({40, 0, 0});

  const CityMinimapParts parts = CityMinimap::Build(hudManager, nullptr, hud, rider);
  parts.gps->SetEnabled(true);
  parts.gps->target = &goal.transform();
  for (int i = 0; i < 6; ++i) engine.Frame(1.0 / 90.0);
  ASSERT_GE(parts.gps->path.cornerCount(), 3);

  rt::UiDrawList list;
  ui.BuildDrawList(list);
  renderer->SetUiDrawList(&list);
  Draw();
  Draw();  // the minimap's picture is the one its camera drew the frame before
  renderer->SetUiDrawList(nullptr);

  rt::Vector2 c[4];
  ASSERT_TRUE(parts.picture->GetScreenCorners(c));
  // Screen corners count from the bottom; the frame's rows from the top.
  const int x0 = static_cast<int>(c[0].x), x1 = static_cast<int>(c[2].x);
  const int y0 = kH - static_cast<int>(c[2].y), y1 = kH - static_cast<int>(c[0].y);
  ASSERT_GT(x1 - x0, 20) << x0 << " " << x1 << " " << y0 << " " << y1;
  EXPECT_GT(Yellow(x0, y0, x1, y1), 20) << "the route on the minimap";
  // The street line is off (the toggle starts hidden) and the minimap line is the minimap's.
  EXPECT_EQ(Yellow(0, 0, x0 - 80, kH), 0) << "nothing yellow in the street view";
  // The objects go while the interface facility they draw through still exists.
  engine.Clear();
  engine.RemoveSubsystem(ui);
}

}  // namespace
}  // namespace content
