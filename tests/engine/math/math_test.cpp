/*
 * Checks angle helpers, quaternions, spring damping, normalizing and colour parsing against
 * numbers worked out by hand. Angles are in degrees throughout. Rotations are mostly judged by
 * where they send a direction, which avoids comparing quaternion components. The tests share
 * nothing but the ExpectNear helper, which compares vectors one component at a time.
 */
#include <gtest/gtest.h>

#include "engine/math/math.h"

namespace rt {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Wrapped angles lie above -180 and up to 180 inclusive: 181 becomes -179, but 540 becomes 180 and
// not -180.
TEST(Angles, WrapAndDeltaFollowTheRuntimeRules) {
  struct Case {
    float in, wrapped;
  } wraps[] = {{359.5f, -0.5f}, {180.f, 180.f}, {181.f, -179.f}, {-190.f, 170.f},
               {720.f, 0.f},    {-0.5f, -0.5f}, {540.f, 180.f}};
  for (auto c : wraps) EXPECT_FLOAT_EQ(scalar::WrapAngle(c.in), c.wrapped) << c.in;

  // The delta is the wrapped difference, the short way round: 350 to 10 is -340, which wraps to
  // 20. An exact half turn comes out as +180.
  struct Delta {
    float current, target, delta;
  } deltas[] = {{0, -190, 170}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 540, 180}};
  for (auto d : deltas) {
    EXPECT_FLOAT_EQ(scalar::DeltaAngle(d.current, d.target), d.delta)
        << d.current << "->" << d.target;
  }
  // The result is not wrapped: 350 plus half of the delta 20 gives 360, not 0.
  EXPECT_FLOAT_EQ(scalar::LerpAngle(350, 10, 0.5f), 360.f);  // eases across the seam
  EXPECT_FLOAT_EQ(scalar::LerpAngle(0, 90, 2.f), 90.f);      // factor clamped
}

TEST(Rotations, EulerAxesMatchTheLeftHandedConvention) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());  // yaw right
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());   // looks down
  EXPECT_GT((Quaternion::Euler(0, 0, 10) * Vector3::Right()).y, 0.f);  // roll raises the right
}

TEST(Rotations, EulerReadsBackInZeroTo360) {
  struct Case {
    Vector3 in, out;
  } cases[] = {{{10, 20, 30}, {10, 20, 30}},
               {{-10, -20, -30}, {350, 340, 330}},
               {{0, 370, 0}, {0, 10, 0}},
               {{30, 200, -45}, {30, 200, 315}}};
  for (auto c : cases) {
    // Components are compared as plain numbers, so 359.99 would not pass for 0 although the
    // rotations nearly agree.
    ExpectNear(Quaternion::Euler(c.in).EulerAngles(), c.out, 2e-3f);
  }
  // Pitch 120 is read back as 180 - 120 = 60, with yaw and roll each turned by 180, which is the
  // same orientation.
  Vector3 e = Quaternion::Euler(120, 0, 0).EulerAngles();  // pitch past 90 folds back
  EXPECT_NEAR(e.x, 60.f, 1e-3f);
  EXPECT_NEAR(e.y, 180.f, 1e-3f);
  EXPECT_NEAR(e.z, 180.f, 1e-3f);
}

TEST(Rotations, LookFromToAndAngle) {
  Quaternion look = Quaternion::LookRotation({1, 0, 1});
  EXPECT_NEAR(look.EulerAngles().y, 45.f, 1e-3f);
  ExpectNear(look * Vector3::Up(), Vector3::Up());
  Quaternion ft = Quaternion::FromToRotation(Vector3::Up(), Vector3::Right());
  ExpectNear(ft * Vector3::Up(), Vector3::Right());
  // Opposite vectors have a zero cross product and so no single turning axis; the test asks only
  // where the vector ends up.
  ExpectNear(Quaternion::FromToRotation(Vector3::Up(), Vector3::Down()) * Vector3::Up(),
             Vector3::Down());
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.f, 1e-3f);
  // The cosine of half this turn differs from 1 by about 4e-9, less than a float can show.
  EXPECT_EQ(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 0.01f, 0)), 0.f);
  ExpectNear(Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5f) *
                 Vector3::Forward(),
             Vector3(0.7071068f, 0, 0.7071068f));
}

TEST(Scalars, SmoothDampFollowsTheDampedSpring) {
  // SmoothDamp keeps its state in vel, so the same variable has to be passed at each step.
  float vel = 0;
  float out = scalar::SmoothDamp(0, 1, vel, 0.1f, 0.02f);
  // omega = 20, x = 0.4, e = 1 / (1 + 0.4 + 0.0768 + 0.01504)
  float e = 1.f / (1.f + 0.4f + 0.48f * 0.16f + 0.235f * 0.064f);
  float change = -1.f, temp = (0.f + 20.f * change) * 0.02f;
  // With e about 0.6703 and temp -0.4, the first step gives 1 - 1.4 * e = 0.0616 and a velocity of
  // 8 * e = 5.36.
  EXPECT_NEAR(out, 1.f + (change + temp) * e, 1e-6f);
  EXPECT_NEAR(vel, (0.f - 20.f * temp) * e, 1e-5f);
  for (int i = 0; i < 200; ++i) out = scalar::SmoothDamp(out, 1, vel, 0.1f, 0.02f);
  EXPECT_NEAR(out, 1.f, 1e-4f);
}

TEST(Scalars, NormalizingTinyVectorsGivesZero) {
  // The result is exactly zero, not a unit vector blown up from rounding noise.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::Zero());
  ExpectNear(Vector3(0, 3, 4).Normalized(), {0, 0.6f, 0.8f});
  // Hex 96, E2 and 54 are 150, 226 and 84, and alpha is 1 when the text has none. Five digits or
  // non-hex letters give an empty optional.
  EXPECT_EQ(Color::FromHtml("#96E254"), Color(150 / 255.f, 226 / 255.f, 84 / 255.f, 1));
  EXPECT_FALSE(Color::FromHtml("#12345").has_value());
  EXPECT_FALSE(Color::FromHtml("zzzzzz").has_value());
}

}  // namespace
}  // namespace rt
