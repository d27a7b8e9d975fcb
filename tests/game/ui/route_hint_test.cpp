/*
 * Checks the two static texts of the route hint, an arrow for a turn in degrees and a rounded
 * distance.
 */
#include "game/ui/route_hint.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(RouteHint, ArrowsCoverEverySectorAndWrap) {
  struct Case {
    float degrees;
    const char* arrow;
  };
  // Sectors are 45 degrees wide and centred on their arrow, so 22 is still up and 23 is not; 720 +
  // 135 wraps to 135.
  const Case cases[] = {{0, "↑"},   {22, "↑"},   {23, "↗"},        {90, "→"},
                        {180, "↓"}, {-180, "↓"}, {-90, "←"},       {-30, "↖"},
                        {340, "↑"}, {-340, "↑"}, {720 + 135, "↘"}, {225, "↙"}};
  for (const Case& c : cases) EXPECT_STREQ(RouteHint::Arrow(c.degrees), c.arrow) << c.degrees;
}

TEST(RouteHint, DistancesReadInTensOfMetresThenKilometres) {
  // Metres round to the nearest ten, kilometres to one decimal.
  EXPECT_EQ(RouteHint::DistanceText(0), "0 m");
  EXPECT_EQ(RouteHint::DistanceText(234), "230 m");
  EXPECT_EQ(RouteHint::DistanceText(236), "240 m");
  EXPECT_EQ(RouteHint::DistanceText(994), "990 m");
  EXPECT_EQ(RouteHint::DistanceText(1000), "1.0 km");
  EXPECT_EQ(RouteHint::DistanceText(1449), "1.4 km");
}

}  // namespace
}  // namespace game
