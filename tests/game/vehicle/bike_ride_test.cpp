// The motorbike on real physics: a street bike from the templates on a flat test ground,
// driven through the input axes exactly as a player (or a scenario's "input" step) drives it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "content/bikes/bike_templates.h"
#include "content/bikes/bike_tuning.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/vehicle/current_bike.h"
#include "game/vehicle/ul_bike_skid.h"
#include "game/vehicle/ul_motor_cycle_control.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "game/vehicle/ul_motor_cycle_gear_shift.h"
#include "game/vehicle/ul_suspension.h"
#include "tests/game/vehicle/bike_ride_fixture.h"

namespace game {
namespace {

// The bike every case rides; the suite runs once per bike of the catalogue.
int gBike = 2;

struct RideCase {
  const char* name;
  std::function<void(Ride&)> run;
};

const content::BikeTuning& Tuning() {
  return content::BikeTunings()[static_cast<size_t>(gBike)];
}

const RideCase kCases[] = {
    {"AtRestStaysUprightAndDoesNotCreep",
     [](Ride& r) {
       r.Ground("Road");
       auto& c = r.Spawn();
       r.Hold({}, 1.0);
       rt::Vector3 settled = c.transform().position();
       r.Hold({}, 3.0);
       EXPECT_LT(std::fabs(c.eulerz), 1.f);
       EXPECT_LT(std::fabs(c.eulerx), 2.f);
       EXPECT_LT(c.CurrentSpeed, 0.05f);
       rt::Vector3 drift = c.transform().position() - settled;
       EXPECT_LT(std::hypot(drift.x, drift.z), 0.02f);
       // Standing without throttle for over 1.1 s arms and applies the parking clamp.
       EXPECT_TRUE(c.clampbody);
       EXPECT_FLOAT_EQ(c.MotorRb->drag, 5000.f);
       EXPECT_TRUE(c.FrontWheel->m_isgrounded && c.RearWheel->m_isgrounded);
     }},
    {"FullThrottleClimbsThroughTheGearsWithinTheirCaps",
     [](Ride& r) {
       r.Straight(1200);
       auto& c = r.Spawn();
       auto* shift = c.object().Get<Ul_MotorCycleGearShift>();
       r.Hold({}, 0.5);
       float worst = 0;
       float cap = c.TopSpeed;
       r.Hold({{"Vertical", 1}}, 15.0, [&] {
         // Above 10 m/s a step never ends past the cap that held during it.
         if (c.MotorRb->velocity.Magnitude() > 10.f) worst = std::max(worst, c.CurrentSpeed - cap);
         cap = c.TopSpeed;
       });
       EXPECT_LE(worst, 0.01f);
       EXPECT_EQ(shift->CurrentGear, Tuning().MaxGear);
       EXPECT_GT(c.CurrentSpeed, 0.97f * Tuning().MaxSpeed);
       EXPECT_LE(c.CurrentSpeed, Tuning().MaxSpeed + 0.01f);
       EXPECT_EQ(c.pre_accel_mul, 1.f);
     }},
    {"ReverseIsCappedAtTenUnits",
     [](Ride& r) {
       r.Ground("Road");
       auto& c = r.Spawn();
       r.Hold({}, 0.5);
       rt::Vector3 start = c.transform().position();
       float fastest = 0;
       r.Hold({{"Vertical", -1}}, 3.0, [&] { fastest = std::max(fastest, c.CurrentSpeed); });
       EXPECT_EQ(c.pre_accel_mul, -1.f);
       EXPECT_EQ(c.backZ, -1.f);
       EXPECT_LT(Along(c, start), -3.f);
       // The cap holds at every step and is reached.
       EXPECT_LE(fastest, 10.f + 1e-3f);
       EXPECT_GT(fastest, 9.5f);
     }},
    {"SteeringAtSpeedLeansIntoTheTurnAndReleasingRightsIt",
     [](Ride& r) {
       r.Ground("Road");
       auto& c = r.Spawn();
       r.Hold({}, 0.5);
       r.Drive([] { return Axes{{"Vertical", 1}}; }, [&] { return c.CurrentSpeed < 35.f; }, 10);
       ASSERT_GT(c.CurrentSpeed, 30.f);
       float before = Heading(c);
       float deepest = 0;
       r.Hold({{"Vertical", 1}, {"Horizontal", 1}}, 0.6,
              [&] { deepest = std::min(deepest, c.eulerz); });
       // Steering right leans right (negative roll) and turns clockwise seen from above.
       EXPECT_LT(deepest, -5.f);
       EXPECT_GT(rt::scalar::DeltaAngle(before, Heading(c)), 5.f);
       r.Hold({{"Vertical", 1}}, 2.5);
       EXPECT_LT(std::fabs(c.eulerz), 3.f);
     }},
    {"HandBrakeStopsWithinTheGripDistance",
     [](Ride& r) {
       r.Ground("Road");
       auto& c = r.Spawn();
       r.Hold({}, 0.5);
       r.Drive([] { return Axes{{"Vertical", 1}}; }, [&] { return c.CurrentSpeed < 40.f; }, 15);
       float v0 = c.MotorRb->velocity.Magnitude();
       rt::Vector3 from = c.transform().position();
       r.Hold({{"Jump", 1}}, 4.0);
       float distance = Along(c, from);
       EXPECT_LT(c.CurrentSpeed, 0.1f);
       // Both wheels brake with Braketorque per second (the front at half), a = 1.5 x B / m,
       // against the body's linear drag k per second: v' = -a - k v. Below 2 m/s the
       // bike stops at once, so it stops a little short of that.
       float a = 1.5f * Tuning().Braketorque / Tuning().mass;
       float k = Tuning().drag;
       float withDrag = v0 / k - a / (k * k) * std::log(1.f + k * v0 / a);
       EXPECT_LT(distance, withDrag * 1.1f);
       EXPECT_GT(distance, withDrag * 0.8f);
     }},
    {"WheelieLiftsTheFrontAndComesBack",
     [](Ride& r) {
       r.Ground("Road");
       auto& c = r.Spawn();
       r.Hold({}, 0.5);
       r.Hold({{"Vertical", 1}}, 0.3);
       float nose = 0;
       bool frontUp = false;
       r.Hold({{"Vertical", 1}, {"key:LeftShift", 1}}, 0.6, [&] {
         nose = std::min(nose, c.eulerx);
         frontUp = frontUp || !c.FrontWheel->m_isgrounded;
       });
       EXPECT_LT(nose, -5.f);
       EXPECT_TRUE(frontUp);
       r.Hold({{"Vertical", 1}}, 2.5);
       EXPECT_LT(std::fabs(c.eulerx), 3.f);
       EXPECT_TRUE(c.FrontWheel->m_isgrounded);
     }},
    {"HeldWheelieStaysOnTheRoad",
     [](Ride& r) {
       r.Ground("Road", {0, 0, 150}, {40, 1, 400});
       auto& c = r.Spawn();
       r.Hold({}, 0.5);
       float base = c.transform().position().y;
       float highest = 0;
       int selfHits = 0;
       int staleHits = 0;
       int frontUp = 0;
       float nose = 0;
       r.Hold({{"Vertical", 1}, {"key:LeftShift", 1}}, 10.0, [&] {
         highest = std::max(highest, c.transform().position().y - base);
         nose = std::min(nose, c.eulerx);
         for (Ul_Suspension* w : {c.FrontWheel.get(), c.RearWheel.get()}) {
           if (w->m_isgrounded && w->wheelhit.rigidbody() == c.MotorRb.get()) ++selfHits;
           // A wheel in the air has no ground hit.
           if (!w->m_isgrounded && w->wheelhit.collider) ++staleHits;
         }
         if (!c.FrontWheel->m_isgrounded && c.RearWheel->m_isgrounded) ++frontUp;
       });
       EXPECT_EQ(selfHits, 0);
       EXPECT_EQ(staleHits, 0);
       EXPECT_LT(highest, 1.5f);
       // It is a wheelie: the nose up on the back wheel, for a good part of the ten seconds.
       EXPECT_LT(nose, -5.f);
       EXPECT_GT(frontUp, 90);
     }},
    {"AStoppedPitchedBikeSettlesOntoBothWheels",
     [](Ride& r) {
       r.Ground("Road");
       auto& c = r.Spawn();
       r.Hold({}, 2.0);
       ASSERT_TRUE(c.clampbody);
       const float level = c.eulerx;
       // Standing still with the nose up, as a wheelie that ran out of speed leaves it.
       rt::Vector3 at = c.transform().position();
       c.transform().SetRotation(rt::Quaternion::Euler({-10, 0, 0}));
       c.transform().SetPosition(at + rt::Vector3{0, 0.12f, 0});
       c.MotorRb->velocity = {};
       c.MotorRb->angularVelocity = {};
       r.Hold({}, 3.0);
       EXPECT_NEAR(c.eulerx, level, 0.3f);
       EXPECT_TRUE(c.FrontWheel->m_isgrounded && c.RearWheel->m_isgrounded);
       EXPECT_LT(c.CurrentSpeed, 0.1f);
       EXPECT_LT(std::fabs(c.eulerz), 1.f);
     }},
    {"RiderlessBikeCoastsAndParksItself",
     [](Ride& r) {
       r.Ground("Road");
       auto& c = r.Spawn();
       r.Hold({}, 0.5);
       c.GetControllerType = ControllerType::AI;
       c.object().Get<UL_MotorCycleControl>()->SetEnabled(false);
       c.MotorRb->velocity = c.transform().forward() * 6.f;
       // Input is ignored now. It rolls on against the body's drag until walking pace, where
       // it stops at once.
       r.Hold({{"Vertical", 1}}, 14.0);
       EXPECT_LT(c.CurrentSpeed, 0.1f);
       EXPECT_EQ(c.Accel, 0.f);
       EXPECT_LT(std::fabs(c.eulerz), 3.f);
       EXPECT_FLOAT_EQ(c.MotorRb->drag, 5000.f);
     }},
    {"GrassSlowsTheBikeMoreThanAsphalt",
     [](Ride& r) {
       r.Ground("Road", {-25, 0, 40});
       r.Ground("Grass", {25, 0, 40});
       auto& road = r.Spawn({-25, 0, 0});
       auto& grass = r.Spawn({25, 0, 0});
       r.Hold({}, 0.5);
       rt::Vector3 roadStart = road.transform().position();
       rt::Vector3 grassStart = grass.transform().position();
       r.Hold({{"Vertical", 1}}, 4.0);
       float onRoad = Along(road, roadStart);
       float onGrass = Along(grass, grassStart);
       EXPECT_GT(onRoad, 10.f);
       EXPECT_LT(onGrass, onRoad * 0.85f);
       EXPECT_LT(grass.CurrentSpeed, road.CurrentSpeed);
     }},
    {"PullingAwayLaysRearMarksWithSoundThatFadeAway",
     [](Ride& r) {
       r.Ground("Road");
       auto& c = r.Spawn();
       r.Hold({}, 0.5);
       auto* rear = c.RearWheel->object().Get<UL_BikeSkid>();
       auto* front = c.FrontWheel->object().Get<UL_BikeSkid>();
       bool burnout = false;
       bool sound = false;
       // A burnout: throttle below speed 20 with the rear wheel down.
       r.Hold({{"Vertical", 1}}, 0.5, [&] {
         burnout = burnout || c.BackWheelSkidding;
         sound = sound || rear->generateskidsounds.isplayingskidsound;
       });
       EXPECT_TRUE(burnout);
       EXPECT_TRUE(sound);
       EXPECT_GT(rear->generateskid.liveSegments(), 0);
       EXPECT_EQ(front->generateskid.liveSegments(), 0);
       EXPECT_LE(rear->generateskid.liveSegments(), rear->generateskid.maxSegments);
       EXPECT_FALSE(rt::FindObjectsWithTag("SkidTrashHolder").empty());
       // Coasting on: no more marks; five seconds later the streak is gone.
       r.Hold({}, 6.0);
       EXPECT_FALSE(rear->generateskidsounds.isplayingskidsound);
       EXPECT_EQ(rear->generateskid.liveSegments(), 0);
     }},
    {"UpdateKMReportsTheStraightLineDistance",
     [](Ride& r) {
       r.Ground("Road");
       auto& c = r.Spawn();
       rt::Vector3 start = c.lastCarPos;
       r.Hold({{"Vertical", 1}}, 2.6);
       // The counter runs at 0.5 s and then every second: 0.5, 1.5 and 2.5 s have reported.
       float metres = rt::Vector3::Distance(start, c.lastCarPos);
       EXPECT_GT(metres, 10.f);
       EXPECT_NEAR(c.totalKm * 1000.f, metres, 0.05f);
       EXPECT_GT(c.lastKm, 0.f);
     }},
};

class BikeRideTest : public ::testing::TestWithParam<std::tuple<RideCase, int>> {};

TEST_P(BikeRideTest, Behaves) {
  gBike = std::get<1>(GetParam());
  Ride ride(gBike);
  std::get<0>(GetParam()).run(ride);
}

INSTANTIATE_TEST_SUITE_P(
    EveryBike, BikeRideTest,
    ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Range(0, content::BikeCount())),
    [](const ::testing::TestParamInfo<std::tuple<RideCase, int>>& info) {
      return std::string(std::get<0>(info.param).name) + "_" +
             content::BikeTunings()[static_cast<size_t>(std::get<1>(info.param))].model;
    });

TEST(BikeInstance, NewestBikePublishesItselfAndADyingOneLetsGo) {
  Ride r;
  r.Ground("Road");
  auto& first = r.Spawn();
  EXPECT_EQ(CurrentBike::Instance, first.object().Get<CurrentBike>());
  auto& second = r.Spawn({5, 0, 0});
  EXPECT_EQ(CurrentBike::Instance, second.object().Get<CurrentBike>());
  rt::Destroy(&first.object());
  r.Hold({}, 0.1);
  EXPECT_EQ(CurrentBike::Instance, second.object().Get<CurrentBike>());
  rt::Destroy(&second.object());
  r.Hold({}, 0.1);
  EXPECT_EQ(CurrentBike::Instance, nullptr);
}

TEST(BikeSuspension, ZeroSmoothedFrameTimeSkipsTheDamper) {
  // A first frame that took no time leaves the smoothed frame time at 0, which the damper
  // would divide by.
  Ride r;
  r.Ground("Road");
  auto& c = r.Spawn();
  r.engine.Frame(0.0);
  r.world.PhysicsStep(rt::kStepDelta);
  ASSERT_EQ(rt::Time::smoothedFrameDelta(), 0.f);
  Ul_Suspension& front = *c.FrontWheel;
  front.OnStep();
  front.OnStep();
  ASSERT_TRUE(front.m_isgrounded);
  EXPECT_EQ(front.SpringVelocity, 0.f);
  EXPECT_EQ(front.Damperforce, 0.f);
  EXPECT_TRUE(std::isfinite(front.totalforce.y));
  EXPECT_GT(front.SpringForce, 0.f);
}

}  // namespace
}  // namespace game
