// Camera rigs: the orbit camera's wall test, pitch limits and swing back; the chase step.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"
#include "game/camera/cam_par.h"
#include "game/camera/chase_follow.h"
#include "game/camera/third_person_player_camera1.h"
#include "game/camera/ul_bike_third_cam.h"
#include "game/camera/ul_third_person_bike_cam.h"
#include "game/input/input_screen.h"

namespace game {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    engine.AddSubsystem(input);
    engine.AddSubsystem(world);
    target = &rt::CreateObject("Bike").transform();
  }
  ~CameraTest() override {
    engine.Clear();
    engine.RemoveSubsystem(world);
    engine.RemoveSubsystem(input);
    rt::TakeQueuedInputEvents();
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 90.0);
  }
  // A 4 x 4 m wall whose near face is `d` metres behind the origin (along -z).
  void Wall(float d, int layer = ThirdPersonPlayerCamera1::kWallLayer) {
    rt::SceneObject& wall = rt::CreateObject("Wall");
    wall.SetLayer(layer);
    wall.transform().SetPosition({0, 0, -d - 0.5f});
    wall.Add<rt::BoxCollider>().size = {4, 4, 1};
    rt::Physics::SyncTransforms();
  }
  ThirdPersonPlayerCamera1& Orbit(bool onVehicle) {
    auto& cam = rt::CreateObject("ThirdView").Add<ThirdPersonPlayerCamera1>();
    cam.target = target;
    cam.isOnVehicle = onVehicle;
    return cam;
  }

  // Before the engine, which calls its subsystems while it tears down.
  rt::InputSystem input;
  rt::PhysicsWorld world;
  rt::Engine engine;
  rt::Transform* target = nullptr;
};

TEST_F(CameraTest, AWallOnLayer12PullsTheOrbitCameraInButNeverCloserThan30cm) {
  const rt::Vector3 back{0, 0, -1};
  EXPECT_FLOAT_EQ(ThirdPersonPlayerCamera1::WallDistance({}, back, true), 3.5f);
  EXPECT_FLOAT_EQ(ThirdPersonPlayerCamera1::WallDistance({}, back, false), 2.5f);
  Wall(3.f);  // past the 2.6 m foot ray, inside the 3.6 m bike ray
  EXPECT_FLOAT_EQ(ThirdPersonPlayerCamera1::WallDistance({}, back, false), 2.5f);
  EXPECT_NEAR(ThirdPersonPlayerCamera1::WallDistance({}, back, true), 2.8f, 1e-3);
  Wall(1.f);
  EXPECT_NEAR(ThirdPersonPlayerCamera1::WallDistance({}, back, true), 0.8f, 1e-3);
  Wall(0.4f);
  EXPECT_FLOAT_EQ(ThirdPersonPlayerCamera1::WallDistance({}, back, true), 0.3f);

  ThirdPersonPlayerCamera1& cam = Orbit(true);
  Frame();
  EXPECT_FLOAT_EQ(cam.distance, 0.3f);
  EXPECT_NEAR(rt::Vector3::Distance(cam.transform().position(), {}), 0.3f, 1e-4);
  EXPECT_LT(cam.transform().position().z, -0.29f);
  EXPECT_GT(cam.transform().forward().z, 0.99f);  // looks at the bike
}

TEST_F(CameraTest, AWallBesideTheLineOfSightKeepsItsGapFromTheCamera) {
  // Its face runs along the orbit 10 cm to the side, from 1.5 m behind the target on: the ray
  // passes it, the camera's own width would not.
  rt::SceneObject& wall = rt::CreateObject("Wall");
  wall.SetLayer(ThirdPersonPlayerCamera1::kWallLayer);
  wall.transform().SetPosition({0.6f, 0, -3.5f});
  wall.Add<rt::BoxCollider>().size = {1, 4, 4};
  rt::Physics::SyncTransforms();
  const float d = ThirdPersonPlayerCamera1::WallDistance({}, {0, 0, -1}, true);
  EXPECT_LT(d, 1.5f);
  EXPECT_GT(d, 1.2f);
}

TEST_F(CameraTest, OtherLayersDoNotCount) {
  Wall(1.f, 0);
  EXPECT_FLOAT_EQ(ThirdPersonPlayerCamera1::WallDistance({}, {0, 0, -1}, true), 3.5f);
}

TEST_F(CameraTest, DragsTurnTheOrbitWithinThePitchLimits) {
  InputScreen& screen = rt::CreateObject("HUD").Add<InputScreen>();
  ThirdPersonPlayerCamera1& cam = Orbit(false);
  Frame();
  screen.m_AvailableTouchesId = {"1"};  // a finger held off the interface
  screen.MouseY = -1e6f;
  screen.MouseX = 90;
  Frame();
  EXPECT_FLOAT_EQ(cam.mouseY, 60.f);
  EXPECT_NEAR(cam.mouseX, 90 * 5 * rt::Time::frameDelta(), 1e-4);
  EXPECT_EQ(screen.MouseX, 0.f);  // consumed
  EXPECT_TRUE(cam.isRotating);
  screen.MouseY = 1e6f;
  Frame();
  EXPECT_FLOAT_EQ(cam.mouseY, -30.f);
  // Pitched up, the camera sits below the target.
  EXPECT_LT(cam.transform().position().y, 0.f);
}

TEST_F(CameraTest, OnTheBikeTheReleasedOrbitSwingsBehindItAndOnFootItStays) {
  target->SetEulerAngles({0, 90, 0});
  ThirdPersonPlayerCamera1& bike = Orbit(true);
  ThirdPersonPlayerCamera1& foot = Orbit(false);
  Frame();
  bike.mouseX = foot.mouseX = -90;
  bike.mouseY = foot.mouseY = 40;
  Frame(400);
  EXPECT_NEAR(bike.mouseX, 90, 0.5);
  EXPECT_NEAR(bike.mouseY, 10, 0.5);
  EXPECT_FALSE(bike.isRotating);
  EXPECT_EQ(foot.mouseX, -90);
  EXPECT_EQ(foot.mouseY, 40);
}

TEST_F(CameraTest, OnFootTheOrbitEasesBehindAWalkAwayFromItOnly) {
  // The character heads a little right of the camera (or on a diagonal, or facing it) and
  // walks 2 m/s along his heading (or backward, toward the camera, or not at all), moved on
  // every other frame as physics steps move him.
  struct Case {
    const char* what;
    float speed;
    float heading;
    float yawAfter;
  } cases[] = {{"walking away", 2, 30, 30},
               {"standing", 0, 30, 0},
               {"on a diagonal", 2, 45, 0},
               {"toward it", -2, 180, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    target->SetPosition({});
    target->SetEulerAngles({0, c.heading, 0});
    ThirdPersonPlayerCamera1& foot = Orbit(false);
    Frame();
    foot.mouseX = 0;
    for (int i = 0; i < 4 * 90; ++i) {
      if (i % 2 == 0) target->SetPosition(target->position() + target->forward() * (c.speed / 45));
      Frame();
    }
    EXPECT_NEAR(rt::scalar::DeltaAngle(foot.mouseX, c.yawAfter), 0, 3);
    foot.object().SetActive(false);
  }
}

TEST_F(CameraTest, TheRightStickTurnsTheOrbitWhileAPadIsConnected) {
  ThirdPersonPlayerCamera1& cam = Orbit(true);
  Frame();
  input.SetOverrides({{"Mouse X", 1.f}});
  Frame();
  EXPECT_EQ(cam.mouseX, 0.f);  // no pad, no right button: the look axes are not read
  rt::InputEvent pad;
  pad.kind = rt::InputEvent::Kind::GamepadConnected;
  pad.value = 1;
  rt::QueueInputEvent(pad);
  Frame();
  EXPECT_NEAR(cam.mouseX, 1 * cam.axisScale * cam.sensitivity * rt::Time::frameDelta(), 1e-4);
  EXPECT_TRUE(cam.isRotating);
}

TEST(ChaseFollow, EasesTheHeadingTheShortWayAndTheHeight) {
  rt::Engine engine;
  rt::Transform& cam = rt::CreateObject("Cam").transform();
  rt::Transform& target = rt::CreateObject("Bike").transform();
  target.SetEulerAngles({0, 90, 0});
  cam.SetPosition({0, 0, -4});
  ChaseFollow(cam, target, 0, 4, 2, 0.5f, 0.5f, 1, LerpType::Linear);
  const float s = 4 * std::sin(45 * rt::scalar::kDeg2Rad);
  EXPECT_NEAR(cam.position().x, -s, 1e-4);
  EXPECT_NEAR(cam.position().z, -s, 1e-4);
  EXPECT_NEAR(cam.position().y, 1, 1e-4);      // half way to 2 m above
  EXPECT_NEAR(cam.eulerAngles().y, 45, 0.01);  // looking at the bike

  // Across the seam: from 350 toward 10 goes through 0, not through 180.
  target.SetEulerAngles({0, 10, 0});
  cam.SetPosition(
      {4 * std::sin(10 * rt::scalar::kDeg2Rad), 0, -4 * std::cos(10 * rt::scalar::kDeg2Rad)});
  cam.LookAt(target.position());
  ASSERT_NEAR(cam.eulerAngles().y, 350, 0.01);
  ChaseFollow(cam, target, 0, 4, 0, 0.5f, 1, 1, LerpType::spherical);
  EXPECT_NEAR(cam.position().x, 0, 1e-3);
  EXPECT_NEAR(cam.position().z, -4, 1e-3);
  engine.Clear();
}

TEST_F(CameraTest, TheBikeChaseCameraSettlesBehindAndAboveItsTarget) {
  target->SetEulerAngles({0, 90, 0});
  auto& cam = rt::CreateObject("ThirdView").Add<UL_ThirdPersonBikeCam>();
  cam.transform().SetPosition({0, 0, -4});
  cam.findbyname = true;
  cam.Gameobjname = "Bike";
  Frame(600);
  EXPECT_EQ(cam.Target.get(), &target->object());
  // Behind the bike (it faces +x) and 2 m up; the spherical blend of world positions
  // settles a little past 4 m once the height is put back.
  const rt::Vector3 p = cam.transform().position();
  EXPECT_NEAR(p.y, 2, 0.01);
  EXPECT_NEAR(p.z, 0, 0.05);
  EXPECT_LT(p.x, -4.f);
  EXPECT_GT(p.x, -4.3f);
  cam._lerptype = LerpType::Linear;
  Frame(300);
  EXPECT_NEAR(rt::Vector3::Distance(cam.transform().position(), {-4, 2, 0}), 0, 0.01);

  auto& raised = rt::CreateObject("Raised").Add<UL_BikeThirdCam>();
  raised.Target = &target->object();
  input.SetOverrides({{"Mouse Y", -100.f}});
  Frame(400);
  EXPECT_FLOAT_EQ(raised.mouseY, -2.f);  // -ClampValue
  EXPECT_FLOAT_EQ(raised.HeightFromTarget, 2.f);
  EXPECT_NEAR(raised.transform().position().y, 2, 0.05);
}

TEST_F(CameraTest, CamParKeepsThePivotLevelUnderALeaningParent) {
  target->SetEulerAngles({10, 45, 30});
  rt::SceneObject& pivot = rt::CreateObject("Pivot", target);
  pivot.Add<CamPar>();
  Frame();
  const rt::Vector3 e = pivot.transform().eulerAngles();
  EXPECT_NEAR(e.x, 10, 0.01);
  EXPECT_NEAR(e.y, 45, 0.01);
  EXPECT_NEAR(rt::scalar::WrapAngle(e.z), 0, 0.01);
}

}  // namespace
}  // namespace game
