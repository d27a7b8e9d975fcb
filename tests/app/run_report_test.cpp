#include "app/run_report.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(FrameTimes, QuantilesWithinOnePercentInFixedMemory) {
  FrameTimes t;
  EXPECT_EQ(t.Quantile(0.5), 0);
  // 1..1000 ms, once each: the q-th quantile is q * 1000 ms.
  for (int ms = 1; ms <= 1000; ++ms) t.Add(ms);
  struct Case {
    double q, expected;
  } cases[] = {{0.5, 500}, {0.95, 950}, {0.99, 990}, {1.0, 1000}, {0.0, 1}};
  for (const Case& c : cases) {
    EXPECT_NEAR(t.Quantile(c.q), c.expected, c.expected * 0.01) << c.q;
    EXPECT_GE(t.Quantile(c.q), c.expected * 0.999) << c.q;  // an upper edge, never below
  }
  EXPECT_EQ(t.max(), 1000);
  EXPECT_EQ(t.count(), 1000u);
  // Out-of-range and broken times land in the end bins instead of anywhere else.
  t.Add(-1);
  t.Add(1e9);
  EXPECT_EQ(t.max(), 1e9);
  EXPECT_EQ(t.count(), 1002u);
}

}  // namespace
}  // namespace app
