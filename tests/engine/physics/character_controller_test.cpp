#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace rt {
namespace {

// Walks in a direction every step, with gravity, in two Move calls as the game's character
// does.
class Walker : public Component {
 public:
  Vector3 direction;
  float speed = 2.f;
  CollisionFlags seen = CollisionFlags::None;
  void OnStep() override {
    auto* cc = object().Get<CharacterController>();
    float dt = Time::frameDelta();
    seen = seen | cc->Move(direction * speed * dt);
    seen = seen | cc->Move({0, -2.f * dt, 0});
  }
};

class ControllerTest : public PhysicsFixture {
 protected:
  ControllerTest() { Ground(); }

  CharacterController& Character(Vector3 at, Vector3 direction) {
    SceneObject& o = CreateObject("Character");
    o.transform().SetPosition(at);
    auto& cc = o.Add<CharacterController>();
    cc.center = {0, 1, 0};
    walker = &o.Add<Walker>();
    walker->direction = direction;
    return cc;
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kStepDelta + 0.5f); ++i) engine.Frame(kStepDelta);
  }
  Walker* walker = nullptr;
};

TEST_F(ControllerTest, StandsOnTheGroundAndReportsItsVelocity) {
  auto& cc = Character({0, 0.5f, 0}, {1, 0, 0});
  Seconds(1);
  EXPECT_TRUE(cc.isGrounded);
  EXPECT_NEAR(cc.transform().position().y, cc.skinWidth, 0.03f);
  EXPECT_NEAR(cc.transform().position().x, 2.f, 0.1f);
  // The last Move was the fall: no horizontal speed in it, and it stopped on the ground.
  EXPECT_NEAR(cc.velocity.y, 0.f, 0.01f);
  walker->direction = {};
  walker->SetEnabled(false);
  EXPECT_EQ(cc.Move({0, 3, 0}), CollisionFlags::None);
  EXPECT_FALSE(cc.isGrounded);
}

TEST_F(ControllerTest, SlidesAlongAWall) {
  Box("Wall", {0, 1.5f, 3}, {40, 3, 1}, false);
  auto& cc = Character({0, 0, 0}, Vector3{1, 0, 1}.Normalized());
  Seconds(4);
  Vector3 p = cc.transform().position();
  EXPECT_LT(p.z, 2.5f - cc.radius + 1e-3f);  // never into the wall
  EXPECT_GT(p.z, 2.5f - cc.radius - cc.skinWidth - 0.02f);
  EXPECT_GT(p.x, 4.5f);  // kept going along it
  EXPECT_TRUE(HasFlag(walker->seen, CollisionFlags::Sides));
}

TEST_F(ControllerTest, ClimbsStepsUpToItsStepOffsetButNotWalls) {
  struct Case {
    float height;
    bool climbs;
  };
  const Case cases[] = {{0.1f, true}, {0.25f, true}, {0.6f, false}, {1.5f, false}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    Box("Step", {x, c.height / 2, 3}, {2, c.height, 2}, false);
    auto& cc = Character({x, 0, 0}, {0, 0, 1});
    Seconds(1.5f);  // on top of a step, short of its far edge
    Vector3 p = cc.transform().position();
    if (c.climbs) {
      EXPECT_GT(p.z, 2.5f);
      EXPECT_NEAR(p.y, c.height + cc.skinWidth, 0.05f);
    } else {
      EXPECT_LT(p.z, 2.f - cc.radius + 1e-3f);
      EXPECT_NEAR(p.y, cc.skinWidth, 0.05f);
    }
    Destroy(&cc.object());
    x += 10;
  }
}

TEST_F(ControllerTest, DisabledControllersAreMovedFreelyAndTakeTheirPoseBack) {
  auto& cc = Character({0, 0, 0}, {});
  Seconds(0.2f);
  cc.SetEnabled(false);
  cc.transform().SetPosition({0, 0, 0.3f});  // inside a box that appears now
  Box("Crate", {0, 1, 1}, {2, 2, 1}, false);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 1, -2}, {0, 0, 1}, hit, 2.f));  // the capsule is gone
  cc.SetEnabled(true);
  Seconds(0.2f);
  // Pushed out of the box, back in front of it.
  EXPECT_LT(cc.transform().position().z, 0.5f - cc.radius + 0.01f);
  ASSERT_TRUE(Physics::Raycast({0, 1, -2}, {0, 0, 1}, hit, 5.f));
  EXPECT_EQ(hit.collider.get(), &cc);
}

}  // namespace
}  // namespace rt
