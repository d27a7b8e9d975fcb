/*
 * Exercises the small parts around traffic: light groups and their cycle, the zone that removes
 * cars, the anti-roll force, and the checks that destroy or switch off overturned and distant
 * vehicles. The tests build a few objects in the physics fixture, step it in frames of 0.02 s and
 * read back lamps, signal states, body motion or whether an object still exists. Many of the
 * checks depend on timing, so the frame counts are chosen to land shortly before or after a limit.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/traffic/destroy_ai.h"
#include "game/traffic/es_spring_balance.h"
#include "game/traffic/es_traffic_lght_ctrl.h"
#include "game/traffic/traffic_manager.h"
#include "game/vehicle/es_check_for_crash_state.h"
#include "game/vehicle/vehicle_overturn.h"
#include "tests/engine/physics/physics_fixture.h"

namespace game {
namespace {

class TrafficPartsTest : public rt::PhysicsFixture {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(rt::kStepDelta);
  }
  // Makes a light with its own signal and three lamps as children. No group is attached, so the
  // light is not controlled by one until a test lists it.
  ESTrafficLghtCtrl& Light() {
    rt::SceneObject& o = rt::CreateObject("Light");
    auto& signal = o.Add<rt::TrafficSignal>();
    auto& light = o.Add<ESTrafficLghtCtrl>();
    light.signal = &signal;
    // The loop goes over the addresses of the three fields, so the assignment fills the light
    // itself and not copies of its pointers.
    for (auto* lamp : {&light.RedLight, &light.YellowLight, &light.Greenlight}) {
      *lamp = &rt::CreateObject("Lamp", &o.transform());
    }
    return light;
  }
  // Writes the lamps in the order red, yellow, green with a dash for one that is off, so "-Y-"
  // means yellow alone.
  static std::string Shown(const ESTrafficLghtCtrl& l) {
    return std::string(l.RedLight->IsSelfActive() ? "R" : "-") +
           (l.YellowLight->IsSelfActive() ? "Y" : "-") + (l.Greenlight->IsSelfActive() ? "G" : "-");
  }
};

// Stop wins over play, as the first row sets both and gets red. S_time is the length of the green:
// with 0.5 s the light is yellow and still so after 200 frames, or 4 s, and with 0 it has no green
// to show. UseLight off darkens the lamps only; the cars still get Go.
TEST_F(TrafficPartsTest, TheLightGroupChoosesHaltedRunningOrIdleRed) {
  struct Case {
    const char* name;
    bool stop, play, useLight;
    float sTime;
    int frames;
    const char* lamps;
    rt::SignalState cars;
  };
  const Case cases[] = {
      {"halted", true, true, true, 5, 10, "R--", rt::SignalState::Stop},
      {"running, green first", false, true, true, 5, 10, "--G", rt::SignalState::Go},
      {"running past the green: yellow, and it stays", false, true, true, 0.5f, 200, "-Y-",
       rt::SignalState::Caution},
      {"running with S_time 0: yellow from the first step", false, true, true, 0, 2, "-Y-",
       rt::SignalState::Caution},
      {"idle red", false, false, true, 5, 10, "R--", rt::SignalState::Stop},
      {"running dark", false, true, false, 5, 10, "---", rt::SignalState::Go},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row has its own light and group. Those of earlier rows stay in the scene, but a group
    // acts on the lights in its own list.
    ESTrafficLghtCtrl& light = Light();
    auto& group = rt::CreateObject("Group").Add<TrafficManager>();
    group.trafficlights = {&light};
    group.Stop = c.stop;
    group.play = c.play;
    group.UseLight = c.useLight;
    group.S_time = c.sTime;
    Frames(c.frames);
    EXPECT_EQ(Shown(light), c.lamps);
    EXPECT_EQ(light.signal->state, c.cars);
    EXPECT_EQ(light.Halt, c.stop);
  }
}

TEST_F(TrafficPartsTest, AnEmptyGroupDoesNothingEvenWhenStopped) {
  ESTrafficLghtCtrl& light = Light();
  light.simulate = true;
  light.slowdowntime = 100;
  // The group's list is left empty, so its Stop has no light to reach. The long slowdowntime keeps
  // the light's own simulation in green for the few frames that are checked.
  auto& group = rt::CreateObject("Group").Add<TrafficManager>();
  group.Stop = true;
  Frames(5);
  EXPECT_FALSE(light.Halt);
  EXPECT_TRUE(light.green);
}

TEST_F(TrafficPartsTest, TheCycleRestartsARunningLightFromGreenAfterItsTurn) {
  ESTrafficLghtCtrl& a = Light();
  ESTrafficLghtCtrl& b = Light();
  rt::SceneObject& junction = rt::CreateObject("Junction");
  auto& cycle = junction.Add<TrafficLightCycle>();
  // A turn of 1 s with 0.6 s of green leaves 0.4 s of yellow, and the other light is red
  // meanwhile. The checks at 0.4, 0.8, 1.2 and 2.2 s each fall well inside one of these spans.
  cycle.phaseSeconds = 1;
  for (ESTrafficLghtCtrl* l : {&a, &b}) {
    auto& group = rt::CreateObject("Group").Add<TrafficManager>();
    group.trafficlights = {l};
    group.S_time = 0.6f;
    // The order of the list is the order of the turns, so a goes first.
    cycle.groups.push_back(&group);
  }
  Frames(20);  // 0.4 s
  EXPECT_EQ(Shown(a) + Shown(b), "--GR--");
  Frames(20);  // 0.8 s: a's green is over
  EXPECT_EQ(Shown(a) + Shown(b), "-Y-R--");
  Frames(20);  // 1.2 s: b's turn
  EXPECT_EQ(Shown(a) + Shown(b), "R----G");
  Frames(50);  // 2.2 s: a again, from green
  EXPECT_EQ(Shown(a) + Shown(b), "--GR--");
}

// Both bodies start inside the zone and have gravity off so that they stay there. The tag is what
// separates the one that is removed from the one that remains.
TEST_F(TrafficPartsTest, TheRemovalZoneTakesOnlyTrafficVehicles) {
  rt::SceneObject& zone = Box("Zone", {0, 1, 0}, {6, 2, 6}, false);
  zone.Get<rt::BoxCollider>()->isTrigger = true;
  zone.Add<DestroyAi>();
  rt::Ref<rt::SceneObject> car = &Box("Car", {0, 1, 0}, {1, 1, 1}, true);
  car->SetTag("AIVehicle");
  car->Get<rt::Rigidbody>()->useGravity = false;
  rt::Ref<rt::SceneObject> bike = &Box("Bike", {1.5f, 1, 0}, {1, 1, 1}, true);
  bike->SetTag("Bike");
  bike->Get<rt::Rigidbody>()->useGravity = false;
  Frames(3);
  EXPECT_FALSE(car);
  EXPECT_TRUE(bike);
}

TEST_F(TrafficPartsTest, AntiRollPushesTheCompressedSideUpAndNothingInTheAir) {
  Ground();
  rt::SceneObject& car = Box("Car", {0, 0.6f, 0}, {1.6f, 0.4f, 3.5f}, true, 1000);
  rt::Rigidbody& body = *car.Get<rt::Rigidbody>();
  // The return type is spelled out because a lambda with plain deduction would return a copy of
  // the collider instead of the one on the wheel.
  auto wheel = [&](float x) -> rt::WheelCollider& {
    rt::SceneObject& w = rt::CreateObject("Wheel", &car.transform());
    w.transform().SetLocalPosition({x, -0.1f, 0});
    auto& c = w.Add<rt::WheelCollider>();
    c.radius = 0.3f;
    return c;
  };
  auto& balance = car.Add<ESSpringBalance>();
  balance.m_mywheelleft = &wheel(-0.7f);
  balance.m_mywheelright = &wheel(0.7f);
  balance.AntiRollFactor = 1e5f;

  // In the air: both wheels read fully extended, no force.
  car.transform().SetPosition({0, 20, 0});
  // With no gravity and no ground in reach, equal wheel readings on both sides leave nothing to
  // turn the body.
  body.useGravity = false;
  Frames(3);
  EXPECT_FALSE(balance.m_mywheelleft->isGrounded);
  EXPECT_LT(body.angularVelocity.Magnitude(), 1e-4f);

  // Standing tilted, the low (more compressed) right side is pushed up, turning the body back.
  body.useGravity = true;
  // Turning by -4 degrees about z lowers the +x side, where the right wheel is: 0.7 m out, that is
  // about 0.05 m down, with the left wheel as much higher.
  car.transform().SetPositionAndRotation({0, 0.55f, 0}, rt::Quaternion::Euler(0, 0, -4));
  body.velocity = {};
  Frames(3);
  ASSERT_TRUE(balance.m_mywheelleft->isGrounded && balance.m_mywheelright->isGrounded);
  // An upward push on the +x side gives a positive turn about z, which is opposite to the -4
  // degree tilt.
  EXPECT_GT(body.angularVelocity.z, 0.f);
}

// Roll is not overturned at 50 degrees and is at 56. Pitch of 30 passes while 89 puts the vehicle
// practically on its nose, and the last row shows that heading does not count.
TEST_F(TrafficPartsTest, OverturnedMeansUpsideDownOnItsSideOrRolledPastFiftyFiveDegrees) {
  struct Case {
    rt::Vector3 euler;
    bool overturned;
  };
  const Case cases[] = {
      {{0, 0, 0}, false},  {{0, 0, 50}, false}, {{0, 0, 56}, true},
      {{0, 0, -80}, true}, {{0, 0, 90}, true},  {{0, 0, 180}, true},
      {{30, 0, 0}, false}, {{89, 0, 0}, true},  {{0, 70, 40}, false},
  };
  rt::SceneObject& o = rt::CreateObject("Vehicle");
  for (const Case& c : cases) {
    o.transform().SetEulerAngles(c.euler);
    EXPECT_EQ(IsOverturned(o.transform()), c.overturned)
        << c.euler.x << " " << c.euler.y << " " << c.euler.z;
  }
}

TEST_F(TrafficPartsTest, AFlippedVehicleIsDestroyedOnlyAfterFiveSecondsAndBeyondAHundredMetres) {
  rt::SceneObject& player = rt::CreateObject("Player");
  player.SetTag("Player");
  // Makes a wreck lying on its side at the given distance from the player, who stands at the
  // origin. The Ref lets the test see later whether it was destroyed.
  auto flipped = [&](float distance) {
    rt::SceneObject& v = rt::CreateObject("Wreck");
    v.transform().SetPositionAndRotation({distance, 0, 0}, rt::Quaternion::Euler(0, 0, 90));
    v.Add<ESCheckFlip>();
    return rt::Ref<rt::SceneObject>(&v);
  };
  rt::Ref<rt::SceneObject> near = flipped(99);
  rt::Ref<rt::SceneObject> far = flipped(101);
  // 245 frames are 4.9 s, just short of the limit, and the next 10 bring 5.1 s. The wreck at 99 m
  // is then given 20 s more to show that time alone does not remove it.
  Frames(50 * 5 - 5);
  EXPECT_TRUE(far);
  Frames(10);
  EXPECT_FALSE(far);
  Frames(50 * 20);
  EXPECT_TRUE(near);

  // Overturned spells add up: 3 s on its side, upright a while, then 2.1 s more.
  rt::Ref<rt::SceneObject> v = flipped(150);
  Frames(150);
  v->transform().SetRotation(rt::Quaternion::Identity());
  Frames(200);
  EXPECT_TRUE(v);
  v->transform().SetRotation(rt::Quaternion::Euler(0, 0, 180));
  // 3 s plus 2.12 s make 5.12 s overturned. If the 4 s upright had reset the count, the vehicle
  // would still be there.
  Frames(106);
  EXPECT_FALSE(v);
}

TEST_F(TrafficPartsTest, ACrashCheckSwitchesOffOverturnedAndFarUnseenVehicles) {
  rt::SceneObject& player = rt::CreateObject("Player");
  player.SetTag("Player");
  // The renderer sits on a child, as the part of the vehicle whose visibility can be asked for.
  // OptimizeForMobile is what the far vehicles differ in.
  auto vehicle = [&](float distance, bool optimize) -> rt::SceneObject& {
    rt::SceneObject& v = rt::CreateObject("Car");
    v.transform().SetPosition({distance, 0, 0});
    rt::SceneObject& body = rt::CreateObject("Body", &v.transform());
    body.Add<rt::MeshRenderer>();
    v.Add<ESCheckForCrashState>().OptimizeForMobile = optimize;
    return v;
  };
  rt::SceneObject& upright = vehicle(10, true);
  rt::SceneObject& rolled = vehicle(10, false);
  rt::SceneObject& far = vehicle(150, true);
  rt::SceneObject& farPlain = vehicle(150, false);
  Frames(5);
  EXPECT_TRUE(far.IsSelfActive());  // the first distance check comes after 1 s
  // This vehicle has the optimisation off and stands close to the player, so only being overturned
  // can switch it off.
  rolled.transform().SetEulerAngles({0, 0, 100});
  // With the 5 frames before, this makes 1.1 s and so takes in the first distance check. Vehicles
  // are deactivated here, not destroyed, which is why the plain references can still be read.
  Frames(50);
  EXPECT_FALSE(rolled.IsSelfActive());
  EXPECT_TRUE(upright.IsSelfActive());
  EXPECT_FALSE(far.IsSelfActive());  // nothing draws in a run without a renderer
  EXPECT_TRUE(farPlain.IsSelfActive());
}

}  // namespace
}  // namespace game
