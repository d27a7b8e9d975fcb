// Every bike's ride figures on a long straight, measured in game time from the bike's own
// state: pulling away, top speed, braking and coasting against each bike's row of the table;
// then the steering at the speeds of the angular-speed table, and backing out of a wall.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "content/bikes/bike_templates.h"
#include "content/bikes/bike_tuning.h"
#include "engine/math/scalar.h"
#include "game/vehicle/bike_rules.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "game/vehicle/ul_motor_cycle_gear_shift.h"
#include "tests/game/vehicle/bike_ride_fixture.h"

namespace game {
namespace {

constexpr float kG = 9.81f;

// km/h in speed units.
constexpr float Kmh(float kmh) {
  return kmh / 3.6f * bike::kPi;
}

float Metres(const UL_MotorCycleController& c) {
  return c.CurrentSpeed / bike::kPi;
}

const Axes kThrottle{{"Vertical", 1}};

const content::BikeTuning& TuningOf(int bike) {
  return content::BikeTunings()[static_cast<size_t>(bike)];
}

std::string ModelName(int bike) {
  return TuningOf(bike).model;
}

// What a player should feel on each kind of bike.
struct Row {
  const char* model;
  double to50Min, to50Max;    // s, 0 -> 50 km/h
  double to100Min, to100Max;  // s, 0 -> 100 km/h; 0 when not asked
  float brakeMin, brakeMax;   // g, both brakes from 50 km/h
};
constexpr float kCoastMin = 0.05f, kCoastMax = 0.3f;  // g, throttle released at 50 km/h
constexpr float kTopShare = 0.97f;                    // of MaxSpeed, on the long straight

const Row kRows[] = {
    {"scooter", 3.5, 6, 0, 0, 0.7f, 1.0f},     {"moped", 2, 4, 0, 0, 0.8f, 1.1f},
    {"street", 2, 4, 0, 0, 0.8f, 1.1f},        {"racer", 2, 4, 0, 0, 0.8f, 1.1f},
    {"sport", 1.3, 2.5, 2.8, 4.5, 0.9f, 1.2f},
};

const Row* RowOf(int bike) {
  for (const Row& r : kRows) {
    if (ModelName(bike) == r.model) return &r;
  }
  return nullptr;
}

// A straight wide enough that a bike riding for half a minute never leaves it.
UL_MotorCycleController& OnTheStraight(Ride& r, float length) {
  r.Straight(length, 200);
  auto& c = r.Spawn();
  r.Hold({}, 0.5);
  return c;
}

double RunUpTo(Ride& r, const UL_MotorCycleController& c, float speed, double limit = 20) {
  return r.Drive([] { return kThrottle; }, [&] { return c.CurrentSpeed < speed; }, limit);
}

class BikeFigures : public ::testing::TestWithParam<int> {};

TEST_P(BikeFigures, PullingAwayAndTopSpeedMeetTheRow) {
  const Row* row = RowOf(GetParam());
  ASSERT_NE(row, nullptr) << "no row for " << ModelName(GetParam());
  Ride r(GetParam());
  auto& c = OnTheStraight(r, 3000);
  double to50 = RunUpTo(r, c, Kmh(50));
  EXPECT_GE(to50, row->to50Min);
  EXPECT_LE(to50, row->to50Max);
  if (row->to100Max > 0) {
    double to100 = to50 + RunUpTo(r, c, Kmh(100));
    EXPECT_GE(to100, row->to100Min);
    EXPECT_LE(to100, row->to100Max);
  }
  float top = 0;
  int downshifts = 0;
  int gear = c.object().Get<Ul_MotorCycleGearShift>()->CurrentGear;
  r.Hold(kThrottle, 25, [&] {
    top = std::max(top, c.CurrentSpeed);
    int now = c.object().Get<Ul_MotorCycleGearShift>()->CurrentGear;
    if (now < gear) ++downshifts;
    gear = now;
  });
  const content::BikeTuning& t = TuningOf(GetParam());
  EXPECT_GE(top, kTopShare * t.MaxSpeed);
  EXPECT_LE(top, t.MaxSpeed + 0.01f);
  // Full throttle climbs the gearbox to its top gear and never shifts down.
  EXPECT_EQ(gear, t.MaxGear);
  EXPECT_EQ(downshifts, 0);
}

TEST_P(BikeFigures, BrakingAndCoastingMeetTheRow) {
  const Row* row = RowOf(GetParam());
  ASSERT_NE(row, nullptr) << "no row for " << ModelName(GetParam());
  {
    Ride r(GetParam());
    auto& c = OnTheStraight(r, 600);
    RunUpTo(r, c, Kmh(50));
    float v0 = Metres(c);
    // The hand brake works both wheels; below walking pace the bike stops outright, so the
    // figure is taken down to 2 m/s.
    double t = r.Drive([] { return Axes{{"Jump", 1}}; }, [&] { return Metres(c) > 2.f; }, 20);
    float g = static_cast<float>((v0 - Metres(c)) / t) / kG;
    EXPECT_GE(g, row->brakeMin);
    EXPECT_LE(g, row->brakeMax);
  }
  {
    Ride r(GetParam());
    auto& c = OnTheStraight(r, 600);
    RunUpTo(r, c, Kmh(50));
    float v0 = Metres(c);
    r.Hold({}, 1.0);
    float g = (v0 - Metres(c)) / kG;
    EXPECT_GE(g, kCoastMin);
    EXPECT_LE(g, kCoastMax);
  }
}

TEST_P(BikeFigures, ReverseBacksOutOfAWall) {
  Ride r(GetParam());
  r.Straight(400);
  rt::SceneObject& wall = r.Ground("Untagged", {0, 2, 30}, {20, 4, 1});
  wall.SetName("Wall");
  auto& c = r.Spawn();
  r.Hold({}, 0.5);
  // Ride into the wall and stand against it long enough for the parking clamp.
  r.Hold(kThrottle, 6);
  r.Hold({}, 2);
  rt::Vector3 stuck = c.transform().position();
  ASSERT_GT(stuck.z, 25.f);
  r.Hold({{"Vertical", -1}}, 2.5);
  EXPECT_LT(Along(c, stuck), -2.f);
  EXPECT_LT(std::fabs(c.eulerz), 5.f);
}

INSTANTIATE_TEST_SUITE_P(EveryBike, BikeFigures, ::testing::Range(0, content::BikeCount()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return ModelName(info.param);
                         });

// --- steering at the speeds of the angular-speed table ---------------------------------------

using SteerCase = std::tuple<int, float>;  // bike, speed units

class BikeSteering : public ::testing::TestWithParam<SteerCase> {};

// Holds `speed` with the throttle alone while steering `h`.
std::function<Axes()> Cruise(const UL_MotorCycleController& c, float speed, float h) {
  return [&c, speed, h] {
    Axes a;
    if (c.CurrentSpeed < speed) a["Vertical"] = 1;
    if (h != 0) a["Horizontal"] = h;
    return a;
  };
}

TEST_P(BikeSteering, UprightWithoutInputAndTurnsTheWayItIsSteered) {
  const auto [bike, speed] = GetParam();
  if (speed > 0.95f * TuningOf(bike).MaxSpeed) GTEST_SKIP() << "beyond this bike's top speed";
  // Left leans to positive roll and turns anticlockwise seen from above (the heading falls).
  for (float dir : {-1.f, 1.f}) {
    SCOPED_TRACE(dir < 0 ? "left" : "right");
    Ride r(bike);
    for (float x = -800; x < 800; x += 200) {
      for (float z = -200; z < 1400; z += 200) {
        r.Ground("Road", {x + 100, 0, z + 100}, {200, 1, 200});
      }
    }
    auto& c = r.Spawn();
    r.Hold({}, 0.5);
    RunUpTo(r, c, speed, 30);

    float heading = Heading(c);
    float lean = 0;
    r.Drive(
        Cruise(c, speed, 0),
        [&] {
          lean = std::max(lean, std::fabs(c.eulerz));
          return true;
        },
        5);
    EXPECT_LT(std::fabs(rt::scalar::DeltaAngle(heading, Heading(c))), 2.f) << "straight";
    EXPECT_LT(lean, 1.f) << "straight";

    heading = Heading(c);
    const float side = -dir;  // the sign of the lean this steering asks for
    float wrongWay = 0;
    float deepest = 0;
    float at03 = 0;
    int frames = 0;
    r.Drive(
        Cruise(c, speed, dir),
        [&] {
          ++frames;
          if (frames == 27) at03 = c.eulerz * side;
          wrongWay = std::max(wrongWay, -c.eulerz * side);
          deepest = std::max(deepest, c.eulerz * side);
          return true;
        },
        2);
    float turned = rt::scalar::DeltaAngle(heading, Heading(c)) * dir;
    EXPECT_GT(at03, 5.f) << "the lean follows the steering within 0.3 s";
    EXPECT_LT(wrongWay, 0.5f);
    EXPECT_LT(deepest, c.MaxLerpAngle + 3.f) << "a held turn keeps the bike up";
    EXPECT_GT(turned, 10.f);

    r.Drive(
        Cruise(c, speed, 0), [] { return true; }, 1.5);
    EXPECT_LT(std::fabs(c.eulerz), 1.f) << "upright within 1.5 s of letting go";
    heading = Heading(c);
    r.Drive(
        Cruise(c, speed, 0), [] { return true; }, 5);
    EXPECT_LT(std::fabs(rt::scalar::DeltaAngle(heading, Heading(c))), 2.f) << "after the turn";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBikeAndSpeed, BikeSteering,
                         ::testing::Combine(::testing::Range(0, content::BikeCount()),
                                            ::testing::Values(30.f, 50.f, 75.f, 110.f)),
                         [](const ::testing::TestParamInfo<SteerCase>& info) {
                           return ModelName(std::get<0>(info.param)) + "_at_" +
                                  std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

}  // namespace
}  // namespace game
