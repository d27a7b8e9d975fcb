#include <gtest/gtest.h>

#include "engine/crowd/crowd_system.h"
#include "engine/physics/box_collider.h"
#include "tests/engine/physics/physics_fixture.h"

namespace rt {
namespace {

void BuildWalker(SceneObject& root) {
  root.SetTag("Walker");
  root.Add<CrowdWalker>().idleChance = 0;
}

class CrowdTest : public PhysicsFixture {
 protected:
  CrowdTest() {
    Ground();
    // A low step the path climbs onto, and a parked car standing across the path.
    Box("Step", {10, 0.1f, 0}, {4, 0.2f, 4}, false);
    Box("Car", {0, 0.75f, 10}, {2, 1.5f, 4}, false).SetTag("car");
    SceneObject& o = CreateObject("Crowd");
    crowd = &o.Add<CrowdSystem>();
    crowd->paths = {{{{0, 0, 0}, {10, 0, 0}, {10, 0, 20}, {0, 0, 20}}}};
    crowd->walkerTemplates = {{"Walker", BuildWalker}};
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kStepDelta);
  }
  CrowdSystem* crowd = nullptr;
};

TEST_F(CrowdTest, AWalkerFollowsItsPathOnTheGroundButNeverOnACar) {
  crowd->maxWalkers = 0;
  CrowdWalker* w = crowd->SpawnWalker(0, 0, true);
  ASSERT_NE(w, nullptr);
  w->walkSpeed = 2;
  float highest = 0, onStep = 0;
  for (int i = 0; i < 50 * 30; ++i) {
    Frames(1);
    const Vector3 p = w->transform().position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    if (std::fabs(p.x) < 1 && std::fabs(p.z - 10) < 2) highest = std::max(highest, p.y);
    if (std::fabs(p.x - 10) < 0.3f && std::fabs(p.z) < 1.5f) onStep = std::max(onStep, p.y);
  }
  EXPECT_LT(highest, 0.05f);         // walked through the car's footprint at ground level
  EXPECT_NEAR(onStep, 0.2f, 0.02f);  // but up onto the step
  // 60 m of loop at 2 m/s over 30 s: once round, back near the start.
  EXPECT_LT((w->transform().position() - Vector3{0, 0, 0}).Magnitude(), 3.f);
}

// A walker out of sight moves only every few steps, but covers the same ground in the same
// time as one in sight, and lands on its path.
TEST_F(CrowdTest, AnUnseenWalkerKeepsPaceWithASeenOne) {
  crowd->maxWalkers = 0;
  CrowdWalker* seen = crowd->SpawnWalker(0, 0, true);
  CrowdWalker* unseen = crowd->SpawnWalker(0, 0, true);
  ASSERT_TRUE(seen && unseen);
  seen->animateDistance = 1e4f;
  unseen->animateDistance = 0;
  for (int i = 0; i < 50 * 3; ++i) {
    Frames(1);
    const float gap =
        Vector3::Distance(seen->transform().position(), unseen->transform().position());
    ASSERT_LT(gap, seen->walkSpeed * kStepDelta * 4.f + 1e-3f) << i;
  }
  // 3 s at walking pace along the first side of the path, a few steps' way behind at most.
  EXPECT_NEAR(seen->transform().position().x, seen->walkSpeed * 3.f, 0.05f);
  EXPECT_GT(unseen->transform().position().x, seen->walkSpeed * (3.f - 4 * kStepDelta));
  EXPECT_NEAR(unseen->transform().position().z, 0.f, 1e-4f);
}

TEST_F(CrowdTest, KeepsItsNumberAroundThePlayerAndMovesFarWalkersNearer) {
  SceneObject& player = CreateObject("Player");
  player.SetTag("Player");
  player.transform().SetPosition({5, 0, 10});
  crowd->maxWalkers = 5;
  crowd->spawnMin = 0;
  crowd->spawnMax = 30;
  crowd->despawnDistance = 40;
  Frames(20);
  EXPECT_EQ(crowd->activeWalkers, 5);
  EXPECT_EQ(crowd->spawnCounter, 5);
  // The player leaves: the walkers, now far, are moved to where the player is.
  crowd->paths.push_back({{{200, 0, 0}, {210, 0, 0}, {210, 0, 10}}});
  player.transform().SetPosition({205, 0, 5});
  Frames(60);
  EXPECT_EQ(crowd->activeWalkers, 5);
  EXPECT_EQ(crowd->spawnCounter, 5);
  for (const Ref<CrowdWalker>& w : crowd->walkers()) {
    EXPECT_GT(w->transform().position().x, 150);
  }
}

}  // namespace
}  // namespace rt
