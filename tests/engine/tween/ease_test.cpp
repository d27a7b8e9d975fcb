/*
 * Checks EaseValue, which turns linear progress into eased progress, in three ways. A
 * parameterised table compares single points with worked-out values, a loop over kAll checks what
 * the curves share at and beyond their ends, and a fine scan measures how far the back curves
 * leave the range 0 to 1.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rt {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EaseTableTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTableTest, MatchesTheReferenceCurve) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f)
      << "ease " << static_cast<int>(c.ease) << " at t = " << c.t;
}

// Reference values worked out from the closed forms of the Penner curves.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTableTest,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
        EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
        EaseCase{Ease::InOutSine, 0.5f, 0.5f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
        EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
        EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
        EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
        EaseCase{Ease::InOutCubic, 0.75f, 0.9375f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
        EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::InOutBack, 0.5f, 0.5f},
        EaseCase{Ease::InOutBack, 0.25f, -0.0996818f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
        EaseCase{Ease::InBounce, 0.5f, 0.234375f}, EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f},
        EaseCase{Ease::InElastic, 0.5f, -0.015625f}, EaseCase{Ease::OutElastic, 0.5f, 1.015625f}));

// Kept by hand: an ease left out of this list is not covered by the end point test below.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                         Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                         Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,    Ease::OutBack,
                         Ease::InOutBack, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce,
                         Ease::InElastic, Ease::OutElastic};

TEST(EaseTest, EveryCurveRunsFromExactlyZeroToExactlyOneAndClampsOutsideProgress) {
  for (Ease e : kAll) {
    SCOPED_TRACE(static_cast<int>(e));
    // Compared exactly on purpose: a curve formula evaluated in floats can leave a tiny residue at
    // its ends, and a tolerance would let it through.
    EXPECT_EQ(EaseValue(e, 0.f), 0.f);
    EXPECT_EQ(EaseValue(e, 1.f), 1.f);
    EXPECT_EQ(EaseValue(e, -0.5f), 0.f);
    EXPECT_EQ(EaseValue(e, 1.5f), 1.f);
    // NaN compares false with every number, so a clamp made only of t < 0 and t > 1 would pass it
    // on into the result.
    EXPECT_EQ(EaseValue(e, std::nanf("")), 0.f);
  }
}

TEST(EaseTest, BackCurvesOvershootByTheStandardAmount) {
  float highest = 0.f, lowest = 1.f;
  for (int i = 0; i <= 1000; ++i) {
    // Dividing the counter makes the last sample exactly 1, where adding 0.001 a thousand times
    // would drift.
    const float t = static_cast<float>(i) / 1000.f;
    highest = std::max(highest, EaseValue(Ease::OutBack, t));
    lowest = std::min(lowest, EaseValue(Ease::InBack, t));
  }
  // An overshoot of 1.70158 peaks about 10 % past the end (and mirrors below the start).
  EXPECT_NEAR(highest, 1.1f, 0.005f);
  EXPECT_NEAR(lowest, -0.1f, 0.005f);
}

}  // namespace
}  // namespace rt
