// Foot placement on the walking character: flat ground leaves the pelvis alone; standing on a
// step with one foot hanging over its edge lowers the pelvis toward the lower foot.

#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "game/rider/es_ik_system.h"
#include "tests/game/rider/rider_fixture.h"

namespace game {
namespace {

class StepScene {
 public:
  /// `step`: a 0.2 m slab under the capsule and the right foot, the left foot past its edge.
  explicit StepScene(bool step) {
    engine.AddSubsystem(world);
    engine.AddSubsystem(animation);
    rt::BuildBatch([&] {
      rt::SceneObject& ground = rt::CreateObject("Ground");
      ground.transform().SetPosition({0, -0.5f, 0});
      ground.Add<rt::BoxCollider>().size = {20, 1, 20};
      if (step) {
        rt::SceneObject& slab = rt::CreateObject("Step");
        slab.transform().SetPosition({0.825f, 0.1f, 0});
        slab.Add<rt::BoxCollider>().size = {2.35f, 0.2f, 4};
      }
      rt::SceneObject& c = rt::CreateObject("Walker");
      c.transform().SetPosition({0, step ? 0.2f : 0.f, 0});
      auto& capsule = c.Add<rt::CharacterController>();
      capsule.height = 1.8f;
      capsule.radius = 0.3f;
      capsule.center = {0, 0.9f, 0};
      rt::HumanoidRigDef wide;
      wide.hipWidth = 0.9f;  // feet 0.45 m either side, outside the capsule
      rt::BuildHumanoidRig(c, wide);
      c.Add<rt::Animator>().SetController(testing::WalkerController());
      feet = &c.Add<ESIKSystem>();
      walker = &c;
    });
  }
  ~StepScene() { engine.Clear(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Frame(1.0 / 90);
      // Keep the capsule grounded as the walking controller would.
      walker->Get<rt::CharacterController>()->Move({0, -0.01f, 0});
    }
  }

  rt::PhysicsWorld world;
  rt::AnimationSystem animation;
  rt::Engine engine;
  ESIKSystem* feet = nullptr;
  rt::SceneObject* walker = nullptr;
};

TEST(FootPlacement, FlatGroundLeavesThePelvisWhereTheAnimationPutIt) {
  StepScene s(false);
  s.Frames(30);
  const float y = s.walker->transform().position().y;
  EXPECT_NEAR(s.feet->RightFootIKPosition.y, y, 0.02f);
  EXPECT_NEAR(s.feet->LeftFootIKPosition.y, y, 0.02f);
  EXPECT_NEAR(s.feet->LastPelvisPosY, y + 0.95f, 0.02f);
}

TEST(FootPlacement, OneFootOverAStepEdgeLowersThePelvisGradually) {
  StepScene s(true);
  s.Frames(3);
  const float y = s.walker->transform().position().y;
  ASSERT_NEAR(y, 0.2f, 0.05f);
  EXPECT_NEAR(s.feet->RightFootIKPosition.y, 0.2f, 0.01f);
  EXPECT_NEAR(s.feet->LeftFootIKPosition.y, 0.f, 0.01f);
  const float first = s.feet->LastPelvisPosY;
  s.Frames(1);
  // Each pass moves 28 % of the way toward the lower foot's height.
  EXPECT_LT(s.feet->LastPelvisPosY, first);
  s.Frames(40);
  EXPECT_NEAR(s.feet->LastPelvisPosY, y + 0.95f - 0.2f, 0.02f);
}

}  // namespace
}  // namespace game
