// The bot's look ahead: which cars and walkers it brakes for, how far it may still go, and
// which side it passes something standing across its way. The bike is at the origin heading
// +z (its right is +x).

#include "game/autopilot/traffic_look.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

Mover Car(rt::Vector3 at, rt::Vector3 heading, float speed) {
  return {at, heading, speed, 2.f, 0.9f, false};
}

TEST(TrafficLook, BrakesOnlyForWhatItWouldMeet) {
  const rt::Vector3 north{0, 0, 1}, south{0, 0, -1}, east{1, 0, 0}, west{-1, 0, 0};
  struct Case {
    const char* what;
    Mover mover;
    float bikeSpeed;
    bool brakes;
    float swerve;
  };
  const std::vector<Case> cases = {
      {"a slower car ahead in the lane", Car({0, 0, 25}, north, 5), 15, true, 0},
      {"a car waiting at the lights ahead", Car({0, 0, 15}, north, 0), 10, true, 0},
      {"a faster car ahead pulls away", Car({0, 0, 10}, north, 20), 10, false, 0},
      {"an oncoming car in the other lane", Car({3.5f, 0, 30}, south, 10), 15, false, 0},
      {"a car crossing into the bike's way", Car({-12, 0, 20}, east, 10), 15, true, 0},
      {"a car that crosses well before the bike comes", Car({-3, 0, 20}, east, 15), 3, false, 0},
      {"a car far beyond the look ahead", Car({0, 0, 120}, north, 0), 10, false, 0},
      {"a car behind the bike", Car({0, 0, -10}, north, 0), 10, false, 0},
      {"a car standing across the way, on the right", Car({1, 0, 12}, east, 0), 8, false, -1},
      {"a car standing across the way, on the left", Car({-1, 0, 12}, west, 0), 8, false, 1},
      {"a walker in the way", {{0.3f, 0, 8}, east, 0, 0.4f, 0.4f, true}, 8, false, -1},
      {"a walker on the pavement", {{4, 0, 8}, north, 0, 0.4f, 0.4f, true}, 8, false, 0},
  };
  for (const Case& c : cases) {
    const TrafficAhead out = LookAhead({0, 0, 0}, {0, 0, 1}, c.bikeSpeed, {c.mover}, 3.f);
    EXPECT_EQ(out.gap < 1e8f, c.brakes) << c.what << " (gap " << out.gap << ")";
    EXPECT_EQ(out.swerve, c.swerve) << c.what;
  }
}

TEST(TrafficLook, TheGapIsTheRoomLeftBeforeTheNearestCar) {
  const rt::Vector3 north{0, 0, 1};
  // A standing car 20 m ahead: its back is 18 m away, less the bike's half length and a
  // metre to spare (to within a look's step of travel).
  const TrafficAhead one = LookAhead({0, 0, 0}, north, 10.f, {Car({0, 0, 20}, north, 0)}, 3.f);
  EXPECT_NEAR(one.gap, 20 - 2.f - 1.1f - 1.1f, 1.f);
  // Standing still, the bike meets nothing.
  EXPECT_EQ(LookAhead({0, 0, 0}, north, 0.f, {Car({0, 0, 20}, north, 0)}, 3.f).gap, 1e9f);
  // Two cars: the nearer one counts.
  const TrafficAhead two = LookAhead({0, 0, 0}, north, 10.f,
                                     {Car({0, 0, 40}, north, 0), Car({0, 0, 20}, north, 0)}, 3.f);
  EXPECT_NEAR(two.gap, one.gap, 1e-4f);
  EXPECT_EQ(LookAhead({0, 0, 0}, north, 10.f, {}, 3.f).gap, 1e9f);
}

}  // namespace
}  // namespace game
