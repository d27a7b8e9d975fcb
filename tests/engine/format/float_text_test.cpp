// Default text of floats and doubles: shortest digits that read back as the same value, laid
// out without an exponent.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/format/format.h"

namespace rt {
namespace {

TEST(FloatText, FixedNotationCases) {
  struct Case {
    float v;
    const char* expected;
  };
  const Case cases[] = {
      {1e6f, "1000000"},
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {12.7f, "12.7"},
      {13.f, "13"},
      {-25.f, "-25"},
      {1e-7f, "0.0000001"},
      {16777216.f, "16777216"},
      {1.17549435e-38f, "0.000000000000000000000000000000000000011754944"},
      {1e-45f, "0.000000000000000000000000000000000000000000001"},  // smallest subnormal
      {3.4e38f, "340000000000000000000000000000000000000"},
      {std::numeric_limits<float>::max(), "340282350000000000000000000000000000000"},
      {123456.789f, "123456.79"},
      {0.f, "0"},
      {-0.f, "0"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatText(c.v), c.expected) << c.expected;
  }
}

TEST(DoubleText, FixedNotationCases) {
  struct Case {
    double v;
    const char* expected;
  };
  const Case cases[] = {
      {0.1, "0.1"},
      {0.1f, "0.10000000149011612"},  // a widened float shows its double digits
      {1e21, "1000000000000000000000"},
      {1e-7, "0.0000001"},
      {1500.0, "1500"},
      {-2.5, "-2.5"},
      {9007199254740993.0, "9007199254740992"},
      {-0.0, "0"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DoubleText(c.v), c.expected) << c.expected;
  }
}

// The text has no exponent, reads back as the very same bits, and carries exactly the digits of
// the shortest round-trip form (so it is no longer than needed).
template <typename T, typename Bits>
void ExpectShortestFixed(T v, const std::string& text) {
  ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
  T back{};
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), back);
  ASSERT_EQ(parsed.ptr, text.data() + text.size()) << text;
  ASSERT_EQ(std::bit_cast<Bits>(back), std::bit_cast<Bits>(v)) << text;

  char shortest[64];
  const auto end =
      std::to_chars(shortest, shortest + sizeof shortest, v, std::chars_format::scientific).ptr;
  std::string expectedDigits;
  for (const char* p = shortest; p < end && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') {
      expectedDigits += *p;
    }
  }
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digits += c;
    }
  }
  // Leading zeros ("0.00ddd") and trailing zeros ("ddd000") are layout, not digits.
  digits.erase(0, digits.find_first_not_of('0'));
  digits.erase(digits.find_last_not_of('0') + 1);
  expectedDigits.erase(expectedDigits.find_last_not_of('0') + 1);
  ASSERT_EQ(digits, expectedDigits) << text;
}

TEST(FloatText, RandomFloatsReadBackShortest) {
  std::mt19937 rng(20240611);
  for (int i = 0; i < 200000; ++i) {
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    if (!std::isfinite(v) || v == 0) {
      continue;
    }
    ExpectShortestFixed<float, std::uint32_t>(v, FloatText(v));
  }
}

TEST(DoubleText, RandomDoublesReadBackShortest) {
  std::mt19937_64 rng(20240611);
  for (int i = 0; i < 50000; ++i) {
    const double v = std::bit_cast<double>(rng());
    if (!std::isfinite(v) || v == 0) {
      continue;
    }
    ExpectShortestFixed<double, std::uint64_t>(v, DoubleText(v));
  }
}

}  // namespace
}  // namespace rt
