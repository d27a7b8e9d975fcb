// The help overlay's lines come from the bindings, so they follow any rebinding.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input_bindings.h"
#include "game/input/input_help.h"

namespace game {
namespace {

// Compares whole lines, so spacing and the gamepad part must match too.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(InputHelp, TheBuiltInBindingsReadAsTheDesktopControls) {
  const std::vector<std::string> lines = InputHelpLines(rt::DefaultInputBindings());
  for (const char* expected : {
           "W A S D / arrows  walk, ride  (gamepad: left stick, triggers)",
           "Space  jump, hand brake  (gamepad: A)",
           "mouse drag  look around  (gamepad: right stick)",
           "Z X  tilt the bike (tilt steering)  (gamepad: left stick)",
           "E  interact  (gamepad: X)",
           "V  get on / off the bike  (gamepad: B)",
           "Left Shift  wheelie  (gamepad: RB)",
           "P  open / close the phone  (gamepad: Y)",
           "Enter  accept the order  (gamepad: d-pad up)",
           "C  switch the camera  (gamepad: Back)",
           "Esc  pause  (gamepad: Start)",
           "F1  show / hide this help",
       }) {
    EXPECT_TRUE(Has(lines, expected)) << expected;
  }
  // One line per help text: "Tilt Y" has none, the paired axes share theirs.
  EXPECT_EQ(lines.size(), 4u + rt::DefaultInputBindings().actions.size());
}

TEST(InputHelp, ARebindingShowsOnTheOverlay) {
  rt::InputBindings b = rt::DefaultInputBindings();
  for (rt::ActionBinding& a : b.actions) {
    // Replaces the keys only, so the gamepad part must stay Y. The overlay does not keep the order
    // given here: Tab, O reads as "O / Tab".
    if (a.name == "Phone") a.keys = {"Tab", "O"};
    // An empty help text is how a binding stays off the overlay, although its key still exists.
    if (a.name == "Help") a.help.clear();
  }
  const std::vector<std::string> lines = InputHelpLines(b);
  EXPECT_TRUE(Has(lines, "O / Tab  open / close the phone  (gamepad: Y)"));
  EXPECT_FALSE(Has(lines, "F1  show / hide this help"));
  // The call without bindings falls back to the built-in ones, untouched by the changes made to
  // the copy above.
  EXPECT_EQ(InputHelpLines(), InputHelpLines(rt::DefaultInputBindings()));  // no input running
}

}  // namespace
}  // namespace game
