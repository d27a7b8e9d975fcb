#pragma once
// The lines of the help overlay (F1), made from the input bindings themselves so the overlay
// always shows the keys and pad controls that really work.

#include <string>
#include <vector>

#include "engine/input/input_bindings.h"

namespace game {

/// One line per axis or action with a help text, in the bindings' order; consecutive axes with
/// the same text share a line. A line reads "KEYS  TEXT" then "  (gamepad: PAD)" when pad
/// controls are bound: "W A S D / arrows  walk, ride  (gamepad: left stick, triggers)".
/// Letter keys are listed in keyboard order, all four arrow keys read "arrows", mouse motion
/// reads "mouse drag". Bindings without any help text give no lines.
std::vector<std::string> InputHelpLines(const rt::InputBindings& bindings);
/// The lines for the bindings the running input system uses (the built-in bindings, which the
/// shipped data file matches, when none runs).
std::vector<std::string> InputHelpLines();

}  // namespace game
