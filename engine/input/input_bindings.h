#pragma once
// Which keys, gamepad controls and mouse motions feed each named axis. Authored in
// content/data/input_bindings.json so players can change them:
//
//   { "axes": [ { "name": "Horizontal", "negative": ["A", "Left"], "positive": ["D", "Right"],
//                 "gamepadAxis": "LeftX", "gravity": 3, "sensitivity": 3, "snap": true,
//                 "help": "walk, ride" }, ... ],
//     "tilt": { "x": "Tilt X", "y": "Tilt Y" },
//     "actions": [ { "name": "Phone", "keys": ["P"], "gamepadButtons": ["Y"],
//                    "help": "phone" }, ... ] }

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

/// One named axis and what drives it. Several sources may feed one axis; the one with the
/// largest magnitude wins each frame.
struct AxisBinding {
  std::string name;
  /// Key names (key_code.h) that push the axis to +1 / -1. Positive keys also make the axis
  /// a button (Input::ButtonHeld).
  std::vector<std::string> positive;
  std::vector<std::string> negative;
  /// Gamepad buttons ("A", "B", "X", "Y", "LeftShoulder", "DPadUp", ...) acting like keys.
  std::vector<std::string> gamepadPositive;
  std::vector<std::string> gamepadNegative;
  /// A gamepad stick or trigger ("LeftX", "LeftY", "RightX", "RightY", "TriggerLeft",
  /// "TriggerRight"); empty for none. Its value is multiplied by `gamepadScale` (negated when
  /// `gamepadInvert`; sticks report y positive up) after the dead zone.
  std::string gamepadAxis;
  float gamepadScale = 1.f;
  bool gamepadInvert = false;
  /// Further gamepad sticks or triggers that push the axis toward +1 / -1 by their own value
  /// (past `dead`, not scaled): "TriggerRight" / "TriggerLeft" make the triggers a throttle and
  /// a brake. A trigger reads 0..1, so the negative one gives 0..-1. Empty for none.
  std::string gamepadPositiveAxis;
  std::string gamepadNegativeAxis;
  /// Mouse motion: "X", "Y" (pixels this frame times `mouseScale`) or "ScrollWheel" (notches
  /// times `mouseScale`); empty for none.
  std::string mouse;
  float mouseScale = 0.1f;
  /// Units per second the key value falls back toward 0 when no key is held (>= 0).
  float gravity = 3.f;
  /// Units per second the key value moves toward its target while a key is held (>= 0).
  float sensitivity = 3.f;
  /// Stick values with a magnitude below this read 0 (0..1).
  float dead = 0.19f;
  /// Pressing the opposite direction jumps the key value through 0 instead of ramping.
  bool snap = true;
  /// What the axis does, as shown on the help overlay ("walk, ride"); "" keeps it off.
  std::string help;
};

/// A named action: keys and gamepad buttons that all mean one thing (open the phone, pause).
/// It is held while any of them is held (Input::ActionHeld).
struct ActionBinding {
  std::string name;
  /// Key names (key_code.h).
  std::vector<std::string> keys;
  /// Gamepad button names ("A", "B", "X", "Y", "Back", "Start", ...).
  std::vector<std::string> gamepadButtons;
  /// What the action does, as shown on the help overlay; "" keeps it off.
  std::string help;
};

/// Every axis the game can read, and which of them emulate the accelerometer.
struct InputBindings {
  std::vector<AxisBinding> axes;
  /// Axes whose smoothed values are the emulated accelerometer's x and y ("" for none).
  std::string tiltX = "Tilt X";
  std::string tiltY = "Tilt Y";
  /// The named actions, in the order the help overlay lists them.
  std::vector<ActionBinding> actions;

  /// The axis with that exact name, or nullptr.
  const AxisBinding* Find(std::string_view name) const;
  /// The action with that exact name, or nullptr.
  const ActionBinding* FindAction(std::string_view name) const;
};

/// The axes the game always needs: they are added from the built-in set when a file leaves
/// them out.
inline constexpr std::string_view kRequiredAxes[] = {"Horizontal", "Vertical", "Jump", "Mouse X",
                                                     "Mouse Y"};

/// The built-in bindings: A/D and the arrows drive "Horizontal", W/S and the arrows
/// "Vertical", Space "Jump", the mouse "Mouse X"/"Mouse Y"; the left stick drives
/// "Horizontal"/"Vertical" (the right trigger pushes "Vertical" up, the left one down), the A
/// button "Jump", the right stick "Mouse X"/"Mouse Y"; Z/X (and the left stick) tilt the
/// emulated accelerometer ("Tilt X"), R/F ("Tilt Y"). The actions are the HUD's desktop
/// shortcuts: "Interact" (E, X), "Grab" (V, B), "Phone" (P, Y), "Camera" (C, Back), "Pause"
/// (Escape, Start), "Help" (F1), "Wheelie" (LeftShift, RightShoulder), "FrontBrake"
/// (RightShift, LeftShoulder), "Accept" (Return), "Decline" (Backspace).
InputBindings DefaultInputBindings();

/// Reads bindings from JSON text. Anything wrong (not JSON, wrong types, an axis without a
/// name or with a duplicate name, an unknown key, gamepad control or mouse motion, a negative
/// or non-finite rate) logs one error naming `source` and what is wrong, and returns the
/// built-in bindings. A required axis the text leaves out is logged and taken from the
/// built-in set. Actions are checked the same way (a name, no duplicate, known keys and
/// buttons); text without an "actions" member gets the built-in actions.
InputBindings ParseInputBindings(std::string_view text, std::string_view source);
/// Reads the bindings file; a missing or unreadable file logs an error and gives the built-in
/// bindings.
InputBindings LoadInputBindings(const std::filesystem::path& path);

}  // namespace rt
