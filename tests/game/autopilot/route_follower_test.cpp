// The driver bot's geometry: following a cornered path, the speed plan, camera-relative walking
// axes and the spot from which the look ray meets the bag.

#include "game/autopilot/route_follower.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

TEST(RouteFollower, LooksAheadAlongTheRouteAndRoundTheCorner) {
  RouteFollower r;
  r.Reset({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
  rt::Vector3 aim = r.Advance({0.5f, 0, 2}, 3);
  EXPECT_NEAR(aim.x, 0, 1e-4f);
  EXPECT_NEAR(aim.z, 5, 1e-4f);
  // 2 m before the corner, 4 m of look-ahead lands 2 m into the next leg.
  aim = r.Advance({0, 0, 8}, 4);
  EXPECT_NEAR(aim.x, 2, 1e-4f);
  EXPECT_NEAR(aim.z, 10, 1e-4f);
  EXPECT_NEAR(r.Remaining({0, 0, 8}), 12, 1e-3f);
  // Past the corner the follower moves to the second leg and never goes back.
  aim = r.Advance({3, 0, 10.5f}, 100);
  EXPECT_EQ(r.segment, 1);
  EXPECT_NEAR(aim.x, 10, 1e-4f);
  EXPECT_NEAR(r.Remaining({3, 0, 10.5f}), 7, 1e-3f);
  r.Advance({0, 0, 0}, 1);
  EXPECT_EQ(r.segment, 1);
}

TEST(RouteFollower, EmptyRouteStaysWhereItIsAndFindsNoTurn) {
  RouteFollower r;
  r.Reset({{1, 0, 1}});
  EXPECT_TRUE(r.Empty());
  const rt::Vector3 at{4, 0, 5};
  EXPECT_EQ(r.Advance(at, 10).x, 4);
  EXPECT_EQ(r.Remaining(at), 0);
  float d = -1;
  EXPECT_EQ(r.NextTurn(at, 100, &d), 0);
  EXPECT_EQ(d, 0);
}

TEST(RouteFollower, NextTurnIsTheSharpestCornerInRange) {
  RouteFollower r;
  // A gentle bend at 10 m, a right angle at 30 m.
  r.Reset({{0, 0, 0}, {0, 0, 10}, {1, 0, 20}, {11, 0, 20}});
  float d = 0;
  EXPECT_NEAR(r.NextTurn({0, 0, 0}, 15, &d), 5.71f, 0.05f);
  EXPECT_NEAR(d, 10, 1e-3f);
  EXPECT_NEAR(r.NextTurn({0, 0, 0}, 40, &d), 84.3f, 0.1f);
  EXPECT_NEAR(d, 10 + std::sqrt(101.f), 1e-3f);
}

TEST(Steering, AngleIsPositiveToTheRightAndZeroForNoDirection) {
  struct Case {
    rt::Vector3 forward, to;
    float degrees;
  } cases[] = {
      {{0, 0, 1}, {0, 0, 5}, 0},  {{0, 0, 1}, {5, 0, 0}, 90},  {{0, 0, 1}, {-5, 0, 0}, -90},
      {{0, 0, 1}, {5, 3, 5}, 45}, {{1, 0, 0}, {0, 0, -5}, 90}, {{0, 0, 1}, {0, 0, -5}, 180},
      {{0, 1, 0}, {5, 0, 0}, 0},  {{0, 0, 1}, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(std::fabs(SteerAngle(c.forward, {}, c.to)), std::fabs(c.degrees), 1e-3f);
    if (std::fabs(c.degrees) < 179) {
      EXPECT_NEAR(SteerAngle(c.forward, {}, c.to), c.degrees, 1e-3f);
    }
  }
}

TEST(Steering, SpeedPlanBrakesForBendsAndTheStop) {
  EXPECT_FLOAT_EQ(SpeedTarget(14, 5, 1000, 1000, 2.5f), 14);
  EXPECT_FLOAT_EQ(SpeedTarget(14, 5, 0, 1000, 2.5f), 5);
  EXPECT_NEAR(SpeedTarget(14, 5, 10, 1000, 2.5f), std::sqrt(25.f + 50.f), 1e-4f);
  EXPECT_FLOAT_EQ(SpeedTarget(14, 5, 1000, 0, 2.5f), 0);
  EXPECT_NEAR(SpeedTarget(14, 5, 1000, 5, 2.5f), 5, 1e-4f);
  // Behind the point already: still a stop, never a negative speed.
  EXPECT_FLOAT_EQ(SpeedTarget(14, 5, -3, -3, 2.5f), 0);
}

TEST(Walking, AxesMoveTheCharacterAlongTheWantedDirection) {
  struct Case {
    rt::Vector3 camForward, camRight, direction;
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {-3, 0, 0}},
      {{0, -0.5f, 0.8f}, {1, 0, 0}, {1, 0, 1}},  // looking down at the character
      {{0.6f, -0.3f, -0.7f}, {-0.76f, 0, -0.65f}, {2, 5, -1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 2}},  // straight down: world axes
  };
  for (const Case& c : cases) {
    const rt::Vector2 axes = WalkAxes(c.direction, c.camForward, c.camRight, 1);
    EXPECT_NEAR(std::max(std::fabs(axes.x), std::fabs(axes.y)), 1, 1e-4f);
    // The character's own rule: flattened forward x V + right x H.
    rt::Vector3 f{c.camForward.x, 0, c.camForward.z};
    rt::Vector3 r{c.camRight.x, 0, c.camRight.z};
    if (f.SqrMagnitude() < 1e-6f) f = rt::Vector3::Forward();
    const rt::Vector3 move = f.Normalized() * axes.y + r.Normalized() * axes.x;
    const rt::Vector3 want{c.direction.x, 0, c.direction.z};
    EXPECT_NEAR(rt::Vector3::Angle(move, want), 0, 0.05f);
  }
  EXPECT_EQ(WalkAxes({0, 1, 0}, {0, 0, 1}, {1, 0, 0}, 1).x, 0);
  const rt::Vector2 half = WalkAxes({0, 0, 1}, {0, 0, 1}, {1, 0, 0}, 0.5f);
  EXPECT_NEAR(half.y, 0.5f, 1e-5f);
}

TEST(Walking, BagStandPointPutsTheBagOnTheLookRay) {
  // Camera 2.5 m behind and above a character standing at the origin, looking 20 degrees
  // down through the head (1.5 m).
  const float pitch = 20 * 3.14159265f / 180;
  const rt::Vector3 fwd{0, -std::sin(pitch), std::cos(pitch)};
  const rt::Vector3 head{0, 1.5f, 0};
  const rt::Vector3 cam = head - fwd * 2.5f;
  const rt::Vector3 bag{3, 1.0f, 7};
  std::optional<rt::Vector3> stand = BagStandPoint(cam, fwd, {}, bag);
  ASSERT_TRUE(stand);
  // Moved there (the camera moves along), the ray passes through the bag.
  const rt::Vector3 movedCam = cam + *stand;
  const float s = (bag.y - movedCam.y) / fwd.y;
  const rt::Vector3 hit = movedCam + fwd * s;
  EXPECT_NEAR(hit.x, bag.x, 1e-4f);
  EXPECT_NEAR(hit.z, bag.z, 1e-4f);
  EXPECT_NEAR(stand->y, 0, 1e-6f);
  // A level or upward view never comes down to the bag.
  EXPECT_FALSE(BagStandPoint(cam, {0, 0, 1}, {}, bag));
  EXPECT_FALSE(BagStandPoint(cam, {0, 0.3f, 0.95f}, {}, bag));
  // A bag above the camera lies behind it on a downward ray.
  EXPECT_FALSE(BagStandPoint(cam, fwd, {}, {0, 9, 0}));
}

TEST(Walking, AWayThroughTheBikeGoesRoundItsSide) {
  using V = rt::Vector3;
  struct Case {
    V from, to, bike;
    std::optional<V> expected;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 10}, {0, 0, 2}, V{1.8f, 0, 2}},      // dead ahead: round the right
      {{0, 0, 0}, {0, 0, 10}, {-0.5f, 0, 2}, V{1.3f, 0, 2}},  // a little left: pass it right
      {{0, 0, 0}, {0, 0, 10}, {0.5f, 0, 2}, V{-1.3f, 0, 2}},  // a little right: pass it left
      {{0, 0, 0}, {0, 0, 10}, {2, 0, 2}, std::nullopt},       // far enough to the side
      {{0, 0, 0}, {0, 0, 10}, {0, 0, -1}, std::nullopt},      // behind
      {{0, 0, 0}, {0, 0, 3}, {0, 0, 6}, std::nullopt},        // beyond the goal
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0.5f}, std::nullopt},     // no way to go
  };
  for (const Case& c : cases) {
    const std::optional<V> got = AroundObstacle(c.from, c.to, c.bike, 1.5f);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.bike.x << " " << c.bike.z;
    if (got) {
      EXPECT_NEAR(got->x, c.expected->x, 1e-4f);
      EXPECT_NEAR(got->z, c.expected->z, 1e-4f);
    }
  }
}

}  // namespace
}  // namespace game
