/*
 * Checks how binding text becomes an InputBindings set and when the built-in set steps in. The
 * tests capture the log, parse or load, then look at both the result and the number of lines
 * logged. A broken file is dropped as a whole with one error, while a sound file that lacks a
 * required axis keeps its own entries and gets that axis filled in. The shipped JSON is compared
 * with DefaultInputBindings(), so a change to one needs the same change in the other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input_bindings.h"

namespace rt {
namespace {

// Looks at the number of axes, their order, names and positive keys, which is enough to recognise
// the fallback set. It is not a full comparison; the shipped-file test below goes through more
// fields.
bool SameAsDefaults(const InputBindings& b) {
  const InputBindings d = DefaultInputBindings();
  if (b.axes.size() != d.axes.size()) return false;
  for (size_t i = 0; i < d.axes.size(); ++i) {
    if (b.axes[i].name != d.axes[i].name || b.axes[i].positive != d.axes[i].positive) return false;
  }
  return true;
}

TEST(InputBindings, ABadFileLogsOneErrorAndFallsBackToTheBuiltInBindings) {
  struct Case {
    const char* text;
    const char* why;  // part of the error line
  } cases[] = {
      {"", "empty"},
      {"{\"axes\": [", "parse error"},
      {"[1, 2]", "\"axes\""},
      {R"({"axes": 3})", "expected an array"},
      {R"({"axes": [{"positive": ["W"]}]})", "no name"},
      {R"({"axes": [{"name": "Jump", "positive": ["Spcae"]}]})", "unknown key 'Spcae'"},
      {R"({"axes": [{"name": "Jump", "gamepadPositive": ["Z"]}]})", "gamepad button 'Z'"},
      {R"({"axes": [{"name": "Jump", "gamepadAxis": "Wheel"}]})", "gamepad axis 'Wheel'"},
      {R"({"axes": [{"name": "Mouse X", "mouse": "Z"}]})", "mouse must be"},
      {R"({"axes": [{"name": "Jump", "gravity": -1}]})", ">= 0"},
      {R"({"axes": [{"name": "Jump", "sensitivity": "fast"}]})", "expected a number"},
      {R"({"axes": [{"name": "Jump"}, {"name": "Jump"}]})", "listed twice"},
  };
  // The capture is started anew for each case, so the count of one belongs to that text alone. The
  // line must be an error that names the file, the reason and the fallback.
  for (const Case& c : cases) {
    Log::StartCapture();
    InputBindings b = ParseInputBindings(c.text, "test.json");
    ASSERT_EQ(Log::Captured().size(), 1u) << c.text;
    const LogLine& line = Log::Captured()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find("test.json"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(c.why), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("using the built-in bindings"), std::string::npos) << line.text;
    EXPECT_TRUE(SameAsDefaults(b)) << c.text;
    Log::StopCapture();
  }
}

TEST(InputBindings, AGoodFileRebindsAndMissingRequiredAxesComeFromTheBuiltInSet) {
  Log::StartCapture();
  InputBindings b = ParseInputBindings(
      R"({"axes": [{"name": "Jump", "positive": ["J"], "GRAVITY": 9},
                   {"name": "Horizontal", "negative": ["Left"], "positive": ["Right"]},
                   {"name": "Vertical"}, {"name": "Mouse X", "mouse": "X"},
                   {"name": "Lean", "positive": ["L"]}],
          "tilt": {"x": "Lean"}})",
      "custom.json");
  ASSERT_NE(b.Find("Jump"), nullptr);
  EXPECT_EQ(b.Find("Jump")->positive, std::vector<std::string>{"J"});
  // Field names match without regard to case: the text says GRAVITY.
  EXPECT_EQ(b.Find("Jump")->gravity, 9.f);
  EXPECT_EQ(b.tiltX, "Lean");
  // The text's "tilt" entry gives only x, so y keeps its built-in axis.
  EXPECT_EQ(b.tiltY, "Tilt Y");
  ASSERT_NE(b.Find("Mouse Y"), nullptr);  // left out: built-in
  EXPECT_EQ(b.Find("Mouse Y")->mouse, "Y");
  // Of the axes a file must have, only Mouse Y is left out, so one line is logged. Vertical is
  // listed with nothing but a name, and that is enough to count as present.
  ASSERT_EQ(Log::Captured().size(), 1u);
  EXPECT_EQ(Log::Captured()[0].text,
            "input bindings custom.json: no axis 'Mouse Y'; using the built-in one");
  Log::StopCapture();
}

TEST(InputBindings, TheShippedFileMatchesTheBuiltInBindingsAndAMissingFileFallsBack) {
  Log::StartCapture();
  const std::filesystem::path root =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
  InputBindings shipped = LoadInputBindings(root / "content/data/input_bindings.json");
  // The part after << is evaluated only if the check fails, so the first line is never asked of an
  // empty log.
  EXPECT_TRUE(Log::Captured().empty()) << Log::Captured()[0].text;
  const InputBindings d = DefaultInputBindings();
  ASSERT_EQ(shipped.axes.size(), d.axes.size());
  for (size_t i = 0; i < d.axes.size(); ++i) {
    const AxisBinding& a = shipped.axes[i];
    const AxisBinding& e = d.axes[i];
    EXPECT_EQ(a.name, e.name);
    EXPECT_EQ(a.positive, e.positive) << a.name;
    EXPECT_EQ(a.negative, e.negative) << a.name;
    EXPECT_EQ(a.gamepadPositive, e.gamepadPositive) << a.name;
    EXPECT_EQ(a.gamepadAxis, e.gamepadAxis) << a.name;
    EXPECT_EQ(a.gamepadInvert, e.gamepadInvert) << a.name;
    EXPECT_EQ(a.mouse, e.mouse) << a.name;
    EXPECT_EQ(a.gravity, e.gravity) << a.name;
    EXPECT_EQ(a.sensitivity, e.sensitivity) << a.name;
  }

  // Still under the capture begun at the top. The shipped file logged nothing, so the single line
  // counted below comes from this load.
  InputBindings missing = LoadInputBindings("/nonexistent/input_bindings.json");
  EXPECT_TRUE(SameAsDefaults(missing));
  ASSERT_EQ(Log::Captured().size(), 1u);
  EXPECT_NE(Log::Captured()[0].text.find("cannot be read"), std::string::npos);
  Log::StopCapture();
}

}  // namespace
}  // namespace rt
