#include "app/run_report.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "game/ui/ui_manager.h"

namespace app {
namespace {

TEST(FrameTimes, QuantilesWithinOnePercentInFixedMemory) {
  FrameTimes t;
  EXPECT_EQ(t.Quantile(0.5), 0);
  // 1..1000 ms, once each: the q-th quantile is q * 1000 ms.
  for (int ms = 1; ms <= 1000; ++ms) t.Add(ms);
  struct Case {
    double q, expected;
  } cases[] = {{0.5, 500}, {0.95, 950}, {0.99, 990}, {1.0, 1000}, {0.0, 1}};
  for (const Case& c : cases) {
    EXPECT_NEAR(t.Quantile(c.q), c.expected, c.expected * 0.01) << c.q;
    EXPECT_GE(t.Quantile(c.q), c.expected * 0.999) << c.q;  // an upper edge, never below
  }
  EXPECT_EQ(t.max(), 1000);
  EXPECT_EQ(t.count(), 1000u);
  // Out-of-range and broken times land in the end bins instead of anywhere else.
  t.Add(-1);
  t.Add(1e9);
  EXPECT_EQ(t.max(), 1e9);
  EXPECT_EQ(t.count(), 1002u);
}

// Fuel bought is what the gauge gains at refills, in tanks; the gauge falling on a ride is none.
TEST(RunReport, CountsTheFuelPutIntoTheTank) {
  rt::Engine engine;
  game::UIManager& hud = rt::CreateObject("HUD").Add<game::UIManager>();
  ASSERT_EQ(game::UIManager::Instance, &hud);
  RunReport report;
  report.StartDay(1);
  for (float gas : {40.f, 30.f, 100.f, 90.f, 80.f, 100.f}) {
    hud.gas = gas;
    report.Sample(0.001);
  }
  ASSERT_NE(report.Today(), nullptr);
  EXPECT_NEAR(report.Today()->fuelBought, 0.7f + 0.2f, 1e-4f);
}

// Bodies below the street are seen at every place check, whether they were there at the first
// check, came later or had their body added later; a freed one is forgotten.
TEST(RunReport, FindsBodiesBelowTheStreetAsTheSceneChanges) {
  rt::Engine engine;
  auto sunk = [](const char* name) -> rt::SceneObject& {
    rt::SceneObject& o = rt::CreateObject(name);
    o.transform().SetPosition({0, -5, 0});
    return o;
  };
  for (int i = 0; i < 50; ++i) rt::CreateObject("Street");
  rt::SceneObject& first = sunk("Car");
  first.Add<rt::Rigidbody>();
  RunReport report;
  auto check = [&] {
    for (int i = 0; i < RunReport::kPlaceCheckFrames; ++i) report.Sample(0.001);
  };
  report.Sample(0.001);
  EXPECT_EQ(report.faults().belowStreet, 1);
  EXPECT_EQ(report.faults().first, "Car");
  sunk("Walker").Add<rt::CharacterController>();
  check();
  EXPECT_EQ(report.faults().belowStreet, 3);
  rt::Destroy(&first);
  engine.Frame(0.01);
  check();
  EXPECT_EQ(report.faults().belowStreet, 4);
  // A body put on an object that was there all along is found by the next whole look.
  rt::SceneObject& late = sunk("Ragdoll");
  check();
  late.Add<rt::Rigidbody>();
  int before = report.faults().belowStreet;
  for (int k = 0; k < RunReport::kChecksPerWholeLook + 1; ++k) check();
  EXPECT_GT(report.faults().belowStreet, before + RunReport::kChecksPerWholeLook + 1);
}

}  // namespace
}  // namespace app
