// The bar for offers: the seconds per delivery of the best "take everything up to T" rule.

#include "game/autopilot/offer_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

TEST(OfferChoice, BestSecondsPerDeliveryWeighsWaitsAgainstShorterOrders) {
  struct Case {
    const char* what;
    std::vector<float> orders;
    float gap;
    float expected;
  } cases[] = {
      // One short order among long ones: waiting for it (2 offers on average) pays.
      {"a short one is worth waiting for", {100, 10}, 2, 2 * 2 / 1.f + 10},
      // All alike: declining only adds waits, so every offer is taken.
      {"all alike", {50, 50, 50}, 3, 3 + 50},
      // Long waits between offers: the first one that comes is taken.
      {"long waits", {10, 20}, 100, 100 + 15},
      // The bar settles between: the two shortest of four.
      {"the shorter half", {30, 40, 90, 120}, 4, 4 * 4 / 2.f + 35},
      {"no orders", {}, 2, 1e9f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(BestSecondsPerDelivery(c.orders, c.gap), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace game
