// F, N and custom zero patterns: half away from zero on the exact binary value.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/format/format.h"

namespace rt {
namespace {

// The value is a double, so a float literal such as 0.15f is widened without changing and still
// differs from 0.15.
struct Case {
  double v;
  int decimals;
  const char* expected;
};

// 12.25 is exact in binary, a true tie, and goes up to 12.3, while 1.005 is stored just below the
// tie and gives 1.00. 99.5 becomes 100, where the carry adds a digit.
TEST(FormatFixed, TiesGoAwayFromZeroOnTheExactValue) {
  const Case cases[] = {
      {2.5, 0, "3"},
      {0.5, 0, "1"},
      {-2.5, 0, "-3"},
      {1.5, 0, "2"},
      {-0.5, 0, "-1"},
      {9.5, 0, "10"},
      {99.5, 0, "100"},
      {12.25, 1, "12.3"},
      {0.125, 2, "0.13"},
      {-0.125, 2, "-0.13"},
      {0.0009765625, 9, "0.000976563"},  // 2^-10: the tie sits at the 10th decimal
      {0.15f, 1, "0.2"},                 // the float is 0.1500000059604645
      {0.15, 1, "0.1"},                  // the double is 0.1499999999999999944
      {1.005, 2, "1.00"},                // 1.00499999999999989...
      {2.675, 2, "2.67"},                // 2.67499999999999982...
      {9.95, 1, "9.9"},                  // 9.94999999999999929...
      {0.45, 1, "0.5"},                  // 0.45000000000000001110...
      {2.7, 0, "3"},
      {86.27, 1, "86.3"},
      {2.4999999999999996, 0, "2"},  // the double just below 2.5
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFixed(c.v, c.decimals), c.expected) << c.v << " F" << c.decimals;
  }
}

TEST(FormatFixed, ZeroAndExtremeValues) {
  // Doubles near 1.2e17 are 16 apart, so 123456789012345678 is stored as 123456789012345680 and
  // the text shows that value.
  const Case cases[] = {
      {-0.01, 1, "0.0"},  // rounds to zero: no minus sign
      {-0.4, 0, "0"},
      {-0.0, 0, "0"},
      {0.0, 3, "0.000"},
      {5e-324, 2, "0.00"},  // smallest subnormal
      {1e21, 0, "1000000000000000000000"},
      {123456789012345678.0, 1, "123456789012345680.0"},
      {std::numeric_limits<double>::quiet_NaN(), 1, "NaN"},
      {std::numeric_limits<double>::infinity(), 1, "Infinity"},
      {-std::numeric_limits<double>::infinity(), 0, "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFixed(c.v, c.decimals), c.expected) << c.v << " F" << c.decimals;
  }
  const std::string max = FormatFixed(std::numeric_limits<double>::max(), 2);
  // The largest double is about 1.8e308, which has 309 integer digits; the point and two decimals
  // add 3.
  EXPECT_EQ(max.size(), 309u + 3u);
  EXPECT_EQ(max.substr(0, 6), "179769");
  EXPECT_EQ(max.substr(max.size() - 3), ".00");
}

TEST(FormatFixed, DecimalCountOutsideTheLimitIsClampedWithAnError) {
  Log::SetEcho(false, false);
  Log::StartCapture();
  // -1 becomes 0 decimals and 500 becomes 100, so 1.0 gives "1." and 100 zeros. Each call logs one
  // error.
  EXPECT_EQ(FormatFixed(2.5, -1), "3");
  EXPECT_EQ(FormatFixed(1.0, 500).size(), 2u + 100u);
  ASSERT_EQ(Log::Captured().size(), 2u);
  EXPECT_EQ(Log::Captured()[0].level, LogLevel::Error);
  Log::StopCapture();
  Log::SetEcho(false, true);
}

// Reference: glibc prints the exact binary value when asked for enough digits (every double
// has at most 1074 of them after the point); round that decimal string half away from zero.
std::string ReferenceFixed(double v, int decimals) {
  // Has to hold up to 309 integer digits, the point, 1100 decimals and the end NUL, 1411 bytes.
  static char exact[1500];
  // The magnitude is printed so that rounding up means away from zero; the sign is added at the
  // end.
  std::snprintf(exact, sizeof exact, "%.1100f", std::fabs(v));
  std::string s(exact);
  const std::size_t point = s.find('.');
  // Cuts off without rounding; with 0 decimals the point is left at the end and removed next.
  std::string kept = s.substr(0, point + 1 + static_cast<std::size_t>(decimals));
  if (decimals == 0) {
    kept.pop_back();
  }
  // The digits are exact, so the first dropped one decides alone: 5 or more means at least half.
  if (s[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
    int i = static_cast<int>(kept.size()) - 1;
    // Carries through the nines: 99.5 at 0 decimals keeps "99", turns it to "00", runs off the
    // front and gets a leading 1, giving "100".
    for (; i >= 0; --i) {
      if (kept[i] == '.') {
        continue;
      }
      if (kept[i] != '9') {
        break;
      }
      kept[i] = '0';
    }
    if (i < 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i];
    }
  }
  const bool zero = kept.find_first_not_of("0.") == std::string::npos;
  return (v < 0 && !zero ? "-" : "") + kept;
}

TEST(FormatFixed, MatchesTheExactDecimalReference) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int> decimalsOf(0, 8);
  for (int i = 0; i < 30000; ++i) {
    double v = 0;
    switch (i % 3) {
      case 0:  // k / 2^j: exact ties at every decimal count
        // Cast to signed before the subtraction, which would wrap in unsigned arithmetic for draws
        // under 1000000. 5 / 2^1 = 2.5 ties at 0 decimals and 1 / 2^3 = 0.125 at 2.
        v = std::ldexp(static_cast<double>(static_cast<std::int64_t>(rng() % 2000001) - 1000000),
                       -static_cast<int>(rng() % 12));
        break;
      case 1:  // decimal-looking values, the ones labels show
        v = static_cast<double>(static_cast<std::int64_t>(rng() % 2000001) - 1000000) /
            std::pow(10.0, static_cast<double>(rng() % 5));
        break;
      default:  // any bits, from tiny to huge
        v = std::bit_cast<double>(rng());
        // NaN and infinity print without a point, on which the reference relies.
        if (!std::isfinite(v)) {
          continue;
        }
    }
    const int decimals = decimalsOf(rng);
    ASSERT_EQ(FormatFixed(v, decimals), ReferenceFixed(v, decimals)) << v << " F" << decimals;
  }
}

TEST(FormatNumber, GroupsThousands) {
  // Rounding comes before grouping: 999999.5 first becomes 1000000, then takes both commas.
  const Case cases[] = {
      {1234.5, 1, "1,234.5"},     {0, 1, "0.0"},
      {12.25, 1, "12.3"},         {-1234567.25, 1, "-1,234,567.3"},
      {999.95, 1, "1,000.0"},  // 999.950000000000045...
      {999999.5, 0, "1,000,000"}, {100, 0, "100"},
      {1000, 2, "1,000.00"},      {123456, 0, "123,456"},
      {-0.04, 1, "0.0"},          {std::numeric_limits<double>::quiet_NaN(), 1, "NaN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.v, c.decimals), c.expected) << c.v << " N" << c.decimals;
  }
}

TEST(FormatCustom, ZeroPatterns) {
  struct CustomCase {
    double v;
    const char* fmt;
    const char* expected;
  };
  // Zeros before the point set the least number of integer digits, zeros after it the number of
  // decimals. ".00" asks for no integer digit, so 0.5 is .50 but 1.5 keeps its 1.
  const CustomCase cases[] = {
      {50, "0", "50"},          {49.5, "0", "50"},       {-49.5, "0", "-50"},
      {7, "00", "07"},          {123, "00", "123"},      {2.5, "00", "03"},
      {-3, "00", "-03"},        {-0.4, "00", "00"},      {7.5, "00.0", "07.5"},
      {123.4, "00.0", "123.4"}, {0.05, "00.0", "00.1"},  // 0.05000000000000000277
      {37.5, "0.00", "37.50"},  {-25, "0.00", "-25.00"}, {0.5, ".00", ".50"},
      {1.5, ".00", "1.50"},     {1.5, "0.", "2"},        {3.25, "", "3.25"},  // empty: default text
  };
  for (const CustomCase& c : cases) {
    EXPECT_EQ(FormatCustom(c.v, c.fmt), c.expected) << c.v << " \"" << c.fmt << "\"";
  }
}

TEST(FormatCustom, UnsupportedPatternLogsAndShowsDefaultText) {
  Log::SetEcho(false, false);
  // An unsupported pattern is not applied in part: "0.0.0" yields 2.5 as an empty one would, plus
  // one error.
  for (const char* fmt : {"#.##", "0x0", ".", "0.0.0", "0%"}) {
    Log::StartCapture();
    EXPECT_EQ(FormatCustom(2.5, fmt), "2.5") << fmt;
    ASSERT_EQ(Log::Captured().size(), 1u) << fmt;
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::Error) << fmt;
  }
  Log::StopCapture();
  Log::SetEcho(false, true);
}

}  // namespace
}  // namespace rt
