// What makes a ridden bike fall, and lifting it back: the street bike from the templates on a
// flat test ground, ridden into a wall through the input axes.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "content/bikes/bike_templates.h"
#include "content/city/car_templates.h"
#include "content/city/city_crowd.h"
#include "content/rider/rider_templates.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/traffic/people_hit.h"
#include "game/vehicle/bike_crash.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 90.0;

class BikeCrashTest : public ::testing::Test {
 protected:
  BikeCrashTest() {
    engine.AddSubsystem(input);
    engine.AddSubsystem(world);
    rt::SceneObject& g = rt::CreateObject("Ground");
    g.transform().SetPosition({0, -0.5f, 40});
    g.Add<rt::BoxCollider>().size = {40, 1, 200};
  }

  // A bike "ridden" by nobody: seated as far as the crash rule is concerned, with its input on.
  UL_MotorCycleController& Ridden() {
    rt::SceneObject& bike = content::SpawnBike(2, {0, 0, 0});
    grab = bike.Get<ESGrabVehicle>();
    grab->motorCycleControl = nullptr;
    Hold({}, 0.3);
    grab->OnSit = true;
    return *bike.Get<UL_MotorCycleController>();
  }

  void Wall(float z) {
    rt::SceneObject& w = rt::CreateObject("Wall");
    w.transform().SetPosition({0, 1, z});
    w.Add<rt::BoxCollider>().size = {10, 2, 1};
  }

  void Hold(const std::map<std::string, float>& axes, double seconds) {
    input.SetOverrides(axes);
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int f = 0; f < frames; ++f) engine.Frame(kFrame);
  }

  ESGrabVehicle* grab = nullptr;
  rt::PhysicsWorld world;
  rt::InputSystem input;
  rt::Engine engine;
};

TEST_F(BikeCrashTest, AWallAtSpeedMakesTheBikeFallAndItLiesOnItsSide) {
  UL_MotorCycleController& bike = Ridden();
  Wall(40);
  Hold({{"Vertical", 1}}, 6);
  EXPECT_TRUE(bike.LooseControl);
  EXPECT_EQ(bike.object().Get<BikeCrash>()->crashes, 1);
  Hold({}, 3);
  EXPECT_GT(std::fabs(bike.eulerz), 60.f);
  EXPECT_TRUE(bike.LooseControl);  // it lies there until it is lifted
}

TEST_F(BikeCrashTest, AGentleTouchOfTheWallDoesNot) {
  UL_MotorCycleController& bike = Ridden();
  Wall(6);
  // A short push: the bike rolls into the wall at walking pace.
  float touched = 0;
  for (int i = 0; i < 500; ++i) {
    Hold({{"Vertical", bike.MotorRb->velocity.z < 2.f ? 1.f : 0.f}}, 0.02);
    touched = std::max(touched, bike.transform().position().z);
  }
  Hold({}, 2);
  EXPECT_GT(touched, 4.2f);  // its front reached the wall
  EXPECT_FALSE(bike.LooseControl);
  EXPECT_EQ(bike.object().Get<BikeCrash>()->crashes, 0);
}

// What stands in the bike's way at speed: a city walker is knocked down and the bike rides on;
// a traffic car is a hard impact, and it takes the blow as a body of its own.
TEST_F(BikeCrashTest, AWalkerIsKnockedDownWithoutTheBikeFallingButACarStopsIt) {
  content::RiderTemplates::SetUp();  // the rag-doll a knocked-down person becomes
  struct Case {
    const char* what;
    bool walker;
  };
  for (const Case& c : {Case{"a walker", true}, Case{"a car", false}}) {
    SCOPED_TRACE(c.what);
    UL_MotorCycleController& bike = Ridden();
    const rt::Template& templ =
        c.walker ? content::CityCrowd::Walkers()[0] : content::CarTemplates::All()[0];
    // The car stands across the bike's way.
    rt::SceneObject& thing =
        rt::Spawn(templ, {0, 0, 30}, rt::Quaternion::Euler(0, c.walker ? 180.f : 90.f, 0));
    Hold({{"Vertical", 1}}, 5);
    if (c.walker) {
      PeopleHit* hit = thing.Get<PeopleHit>();
      ASSERT_NE(hit, nullptr);
      EXPECT_TRUE(hit->hasSpawn);
      EXPECT_FALSE(bike.LooseControl);
      EXPECT_EQ(bike.object().Get<BikeCrash>()->crashes, 0);
      EXPECT_GT(bike.transform().position().z, 40.f);  // it rode on through
    } else {
      EXPECT_TRUE(bike.LooseControl);
      EXPECT_EQ(bike.object().Get<BikeCrash>()->crashes, 1);
      EXPECT_LT(bike.transform().position().z, 31.f);
      EXPECT_GT(thing.Get<rt::Rigidbody>()->velocity.Magnitude() +
                    std::fabs(thing.transform().position().z - 30.f),
                0.05f);  // the car was hit, not passed through
    }
    Hold({}, 0.1);
    rt::Destroy(&bike.object());
    rt::Destroy(&thing);
    for (rt::Rigidbody* body : rt::FindAll<rt::Rigidbody>()) rt::Destroy(&body->object());
    Hold({}, 0.1);
  }
}

TEST_F(BikeCrashTest, TheLiftTurnsTheBikeUprightAtLiftSpeedAndHandsItBack) {
  UL_MotorCycleController& bike = Ridden();
  grab->OnSit = false;
  bike.LooseControl = true;
  bike.transform().SetEulerAngles({0, 0, 90});
  grab->LiftSpeed = 1.5f;  // the component's own default: (90 - 3) / 1.5 = 58 s
  grab->attemptpick = true;
  grab->pickfrmright = true;
  grab->Player = &rt::CreateObject("Lifter").transform();
  Hold({}, 57.5);
  EXPECT_TRUE(bike.LooseControl);
  EXPECT_NEAR(bike.transform().eulerAngles().z, 90 - 1.5f * 57.5f, 0.5f);
  EXPECT_TRUE(bike.MotorRb->isKinematic);
  Hold({}, 1.0);
  EXPECT_FALSE(bike.LooseControl);
  EXPECT_FALSE(grab->attemptpick || grab->pickfrmright);
  EXPECT_FALSE(bike.MotorRb->isKinematic);
  EXPECT_LT(std::fabs(bike.eulerz), 3.5f);
}

// The rider thrown off is still getting off for a moment; a grab press then must not start the
// lift, or the exit never ends and the rider stays half off the bike for good.
TEST_F(BikeCrashTest, TheLiftWaitsUntilTheRiderIsOffTheBike) {
  UL_MotorCycleController& bike = Ridden();
  grab->OnSit = false;
  bike.LooseControl = true;
  grab->Player = &rt::CreateObject("Lifter").transform();
  ASSERT_TRUE(grab->PickFrmTopEntry);
  // (The lifter has no exit animation, so a frame ends its getting off: Umount is set after.)
  auto pressGrabKey = [&](bool gettingOff) {
    Hold({}, kFrame);
    Hold({{"key:V", 1}}, kFrame);
    grab->Umount = gettingOff;
    grab->PickUpBikeLeft();
  };
  pressGrabKey(true);
  EXPECT_FALSE(grab->pickfrmleft);
  pressGrabKey(false);
  EXPECT_TRUE(grab->pickfrmleft);
}

// A bike that came to rest leaning on a kerb or a wall, not flat on its side: the grab key beside
// it, at its level, still starts the lift (before, no spot beside it passed the height test).
TEST_F(BikeCrashTest, ABikeLeaningOnAKerbCanStillBeLifted) {
  UL_MotorCycleController& bike = Ridden();
  grab->OnSit = false;
  bike.LooseControl = true;
  rt::Transform& lifter = rt::CreateObject("Lifter").transform();
  grab->Player = &lifter;
  Hold({}, kFrame);
  Hold({{"key:V", 1}}, kFrame);
  rt::Vector3 side = bike.transform().right();
  side.y = 0;
  const rt::Vector3 beside = bike.transform().position() + side.Normalized() * 0.8f;
  rt::Vector3 e = bike.transform().eulerAngles();
  e.z = 60;
  bike.transform().SetEulerAngles(e);
  lifter.SetPosition(beside);
  grab->InRange = true;
  grab->SingleClick = false;
  grab->Umount = false;
  grab->GrabBtn();
  EXPECT_TRUE(grab->pickfrmleft || grab->pickfrmright);
}

}  // namespace
}  // namespace game
