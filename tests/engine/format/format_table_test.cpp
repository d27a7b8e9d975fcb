// Every number format the game's screens and logs use, as one table: the label's source
// format, the value it is fed, and the text the player (or the log) must see.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/format/format.h"

namespace rt {
namespace {

struct LabelCase {
  const char* source;  // the format as the screen builds it
  const char* input;
  std::function<std::string()> text;
  const char* expected;
};

// The timer label: minutes and seconds of t, both floored before formatting.
std::string Timer(float t) {
  return Format("{0:00}:{1:00}", {std::floor(t / 60.f), std::floor(std::fmod(t, 60.f))});
}

// The clock label: hours and minutes of a fractional hour, with the AM/PM word by hour 14.
std::string Clock(float hour) {
  const float h = std::floor(hour);
  const float minutes = std::floor((hour - h) * 60.f);
  return Format(hour < 14.f ? "{0:00}:{1:00} AM" : "{0:00}:{1:00} PM", {h, minutes});
}

TEST(FormatTable, EveryLabelFormatOfTheGame) {
  const LabelCase cases[] = {
      {"{0:00}:{1:00}", "16", [] { return Timer(16.f); }, "00:16"},
      {"{0:00}:{1:00}", "125.5", [] { return Timer(125.5f); }, "02:05"},
      {"{0:00}:{1:00} AM", "13.5", [] { return Clock(13.5f); }, "13:30 AM"},
      {"{0:00}:{1:00} PM", "22", [] { return Clock(22.f); }, "22:00 PM"},
      {"$ + F0", "2.7", [] { return "$" + FormatFixed(2.7f, 0); }, "$3"},
      {"$ + F0", "0.5", [] { return "$" + FormatFixed(0.5f, 0); }, "$1"},
      {"$ + F0", "2.5", [] { return "$" + FormatFixed(2.5f, 0); }, "$3"},
      {"$ + default", "12.7", [] { return "$" + FloatText(12.7f); }, "$12.7"},
      {"default + $", "12", [] { return FloatText(12.f) + "$"; }, "12$"},
      {"F1 + m", "86.27", [] { return FormatFixed(86.27f, 1) + "m"; }, "86.3m"},
      {"N1 + $", "1234.5", [] { return FormatNumber(1234.5f, 1) + "$"; }, "1,234.5$"},
      {"N1 + $", "0", [] { return FormatNumber(0.f, 1) + "$"; }, "0.0$"},
      {"N1 + $", "12.25", [] { return FormatNumber(12.25f, 1) + "$"; }, "12.3$"},
      {"+ + default", "13", [] { return "+" + FloatText(13.f); }, "+13"},
      {"+ + default", "3.5", [] { return "+" + FloatText(3.5f); }, "+3.5"},
      {"default + %", "57.25", [] { return FloatText(57.25f) + "%"; }, "57.25%"},
      {"0 + %", "50", [] { return FormatCustom(50.f, "0") + "%"; }, "50%"},
      {"00.0 + M", "7.5", [] { return FormatCustom(7.5f, "00.0") + "M"; }, "07.5M"},
      {"00.0 + M", "123.4", [] { return FormatCustom(123.4f, "00.0") + "M"; }, "123.4M"},
      {"default (speed)", "250", [] { return FloatText(250.f); }, "250"},
      {"default + $", "250", [] { return FloatText(250.f) + "$"; }, "250$"},
      {"Day + int", "5", [] { return Format("Day {0}", {5}); }, "Day 5"},
      {"${0:0.00}", "37.5", [] { return Format("${0:0.00}", {37.5f}); }, "$37.50"},
      {"${0:0.00}", "-25", [] { return Format("${0:0.00}", {-25.f}); }, "$-25.00"},
      {"{0}", "3", [] { return Format("{0}", {3}); }, "3"},
      {"int as text", "bike index 2", [] { return Format("{0}", {2 + 1}); }, "3"},
      {"int as text", "finger 0", [] { return Format("{0}", {0}); }, "0"},
      {"App open ad paid {0} {1}.", "1500, USD",
       [] {
         return Format("App open ad paid {0} {1}.", {1500, "USD"});
       },
       "App open ad paid 1500 USD."},
      {"App open ad paid {0} {1}.", "1500.0, USD",
       [] {
         return Format("App open ad paid {0} {1}.", {1500.0, "USD"});
       },
       "App open ad paid 1500 USD."},
      {"bool (ads_stat)", "true", [] { return BoolText(true); }, "True"},
      {"bool (ads_stat)", "false", [] { return BoolText(false); }, "False"},
      {"{0} of a bool", "true", [] { return Format("{0}", {true}); }, "True"},
  };
  for (const LabelCase& c : cases) {
    EXPECT_EQ(c.text(), c.expected) << c.source << " of " << c.input;
  }
}

}  // namespace
}  // namespace rt
