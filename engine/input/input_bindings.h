#pragma once
// Which keys, gamepad controls and mouse motions feed each named axis. Authored in
// content/data/input_bindings.json so players can change them:
//
//   { "axes": [ { "name": "Horizontal", "negative": ["A", "Left"], "positive": ["D", "Right"],
//                 "gamepadAxis": "LeftX", "gravity": 3, "sensitivity": 3, "snap": true }, ... ],
//     "tilt": { "x": "Tilt X", "y": "Tilt Y" } }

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
  /// a button (Input::GetButton).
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
};

/// Every axis the game can read, and which of them emulate the accelerometer.
struct InputBindings {
  std::vector<AxisBinding> axes;
  /// Axes whose smoothed values are the emulated accelerometer's x and y ("" for none).
  std::string tiltX = "Tilt X";
  std::string tiltY = "Tilt Y";

  /// The axis with that exact name, or nullptr.
  const AxisBinding* Find(std::string_view name) const;
};

/// The axes the game always needs: they are added from the built-in set when a file leaves
/// them out.
inline constexpr std::string_view kRequiredAxes[] = {"Horizontal", "Vertical", "Jump", "Mouse X",
                                                     "Mouse Y"};

/// The built-in bindings: A/D and the arrows drive "Horizontal", W/S and the arrows
/// "Vertical", Space "Jump", the mouse "Mouse X"/"Mouse Y"; the left stick drives
/// "Horizontal"/"Vertical", the A button "Jump", the right stick "Mouse X"/"Mouse Y"; Q/E (and
/// the left stick) tilt the emulated accelerometer ("Tilt X"), R/F ("Tilt Y").
InputBindings DefaultInputBindings();

/// Reads bindings from JSON text. Anything wrong (not JSON, wrong types, an axis without a
/// name or with a duplicate name, an unknown key, gamepad control or mouse motion, a negative
/// or non-finite rate) logs one error naming `source` and what is wrong, and returns the
/// built-in bindings. A required axis the text leaves out is logged and taken from the
/// built-in set.
InputBindings ParseInputBindings(std::string_view text, std::string_view source);
/// Reads the bindings file; a missing or unreadable file logs an error and gives the built-in
/// bindings.
InputBindings LoadInputBindings(const std::filesystem::path& path);

}  // namespace rt
