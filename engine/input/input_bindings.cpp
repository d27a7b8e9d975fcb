/*
 * Builds the table that ties axis and action names to keys, gamepad controls and mouse movement,
 * from JSON text or from built-in defaults. Loading reads the whole file, then the parser checks
 * the overall shape, the fields, and finally each axis and action. The first problem discards the
 * entire input for the defaults, with one error line. A missing required axis is milder: just that
 * axis is filled in. Callers therefore get a table on each return path and learn of trouble from
 * the log alone.
 */
#include "engine/input/input_bindings.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "engine/input/input_events.h"
#include "engine/input/key_code.h"
#include "engine/json/document.h"

namespace rt {
namespace {

// The file's shape; the "tilt" member is optional.
struct TiltNames {
  std::string x = "Tilt X";
  std::string y = "Tilt Y";
};
// Used just for reading: InputBindings holds the tilt names as two flat members, so
// ParseInputBindings copies them across.
struct BindingsFile {
  std::vector<AxisBinding> axes;
  TiltNames tilt;
  std::vector<ActionBinding> actions;
};

}  // namespace
}  // namespace rt

// A specialization must sit in a scope that encloses rt::json, which is why the rt namespace is
// closed here and reopened below. It must also precede the json::Read call that uses it. A member
// added to AxisBinding needs an entry in this list to be read from a file.
template <>
struct rt::json::Fields<rt::AxisBinding> {
  using A = rt::AxisBinding;
  static constexpr auto list = rt::json::fields(
      RT_JSON_FIELD(A, name), RT_JSON_FIELD(A, positive), RT_JSON_FIELD(A, negative),
      RT_JSON_FIELD(A, gamepadPositive), RT_JSON_FIELD(A, gamepadNegative),
      RT_JSON_FIELD(A, gamepadAxis), RT_JSON_FIELD(A, gamepadScale),
      RT_JSON_FIELD(A, gamepadInvert), RT_JSON_FIELD(A, gamepadPositiveAxis),
      RT_JSON_FIELD(A, gamepadNegativeAxis), RT_JSON_FIELD(A, mouse), RT_JSON_FIELD(A, mouseScale),
      RT_JSON_FIELD(A, gravity), RT_JSON_FIELD(A, sensitivity), RT_JSON_FIELD(A, dead),
      RT_JSON_FIELD(A, snap), RT_JSON_FIELD(A, help));
};
template <>
struct rt::json::Fields<rt::ActionBinding> {
  using A = rt::ActionBinding;
  static constexpr auto list =
      rt::json::fields(RT_JSON_FIELD(A, name), RT_JSON_FIELD(A, keys),
                       RT_JSON_FIELD(A, gamepadButtons), RT_JSON_FIELD(A, help));
};
template <>
struct rt::json::Fields<rt::TiltNames> {
  static constexpr auto list =
      rt::json::fields(RT_JSON_FIELD(rt::TiltNames, x), RT_JSON_FIELD(rt::TiltNames, y));
};
template <>
struct rt::json::Fields<rt::BindingsFile> {
  static constexpr auto list =
      rt::json::fields(RT_JSON_FIELD(rt::BindingsFile, axes), RT_JSON_FIELD(rt::BindingsFile, tilt),
                       RT_JSON_FIELD(rt::BindingsFile, actions));
};

namespace rt {
namespace {

// The negative keys come first: Keys("Horizontal", {"A"}, {"D"}) makes A pull toward -1 and D
// toward +1. Fields not set here keep the AxisBinding defaults.
AxisBinding Keys(std::string name, std::vector<std::string> negative,
                 std::vector<std::string> positive) {
  AxisBinding a;
  a.name = std::move(name);
  a.negative = std::move(negative);
  a.positive = std::move(positive);
  return a;
}

// The first problem of one axis, or "".
std::string CheckAxis(const AxisBinding& a) {
  // Tested first because the later messages identify the axis by its name.
  if (a.name.empty()) return "an axis has no name";
  const std::string where = "axis '" + a.name + "': ";
  for (const auto* keys : {&a.positive, &a.negative}) {
    for (const std::string& k : *keys) {
      // None doubles as the "not found" answer, so it cannot be bound as a key itself.
      if (KeyFromName(k) == KeyCode::None) return where + "unknown key '" + k + "'";
    }
  }
  for (const auto* buttons : {&a.gamepadPositive, &a.gamepadNegative}) {
    for (const std::string& b : *buttons) {
      if (!IsGamepadButtonName(b)) return where + "unknown gamepad button '" + b + "'";
    }
  }
  for (const std::string* pad : {&a.gamepadAxis, &a.gamepadPositiveAxis, &a.gamepadNegativeAxis}) {
    // An empty name means the axis does not use that gamepad input, so it passes.
    if (!pad->empty() && !IsGamepadAxisName(*pad)) {
      return where + "unknown gamepad axis '" + *pad + "'";
    }
  }
  if (!a.mouse.empty() && a.mouse != "X" && a.mouse != "Y" && a.mouse != "ScrollWheel") {
    return where + "mouse must be \"X\", \"Y\" or \"ScrollWheel\", not '" + a.mouse + "'";
  }
  for (float rate : {a.gravity, a.sensitivity}) {
    // isfinite is needed beside the range test: NaN < 0 is false, so NaN would otherwise pass, as
    // would infinity.
    if (!std::isfinite(rate) || rate < 0) return where + "gravity and sensitivity must be >= 0";
  }
  // 0 is allowed, but 1 is not: no value in -1..1 would lie beyond such a dead zone.
  if (!std::isfinite(a.dead) || a.dead < 0 || a.dead >= 1) {
    return where + "dead must be in [0, 1)";
  }
  // Negative scales pass; NaN and infinity do not.
  if (!std::isfinite(a.gamepadScale) || !std::isfinite(a.mouseScale)) {
    return where + "scales must be finite numbers";
  }
  return "";
}

// The first problem of one action, or "".
std::string CheckAction(const ActionBinding& a) {
  // Both lists may be empty: the built-in "Help" action, for one, has no gamepad button.
  if (a.name.empty()) return "an action has no name";
  const std::string where = "action '" + a.name + "': ";
  for (const std::string& k : a.keys) {
    if (KeyFromName(k) == KeyCode::None) return where + "unknown key '" + k + "'";
  }
  for (const std::string& b : a.gamepadButtons) {
    if (!IsGamepadButtonName(b)) return where + "unknown gamepad button '" + b + "'";
  }
  return "";
}

ActionBinding Action(std::string name, std::vector<std::string> keys,
                     std::vector<std::string> buttons, std::string help) {
  return {std::move(name), std::move(keys), std::move(buttons), std::move(help)};
}

// Returns the defaults so that a failed check can leave the parser in one statement. Nothing read
// so far survives: one bad key among ten axes replaces all ten.
InputBindings Fallback(std::string_view source, const std::string& why) {
  Log::Error("input bindings " + std::string(source) + ": " + why +
             "; using the built-in bindings");
  return DefaultInputBindings();
}

}  // namespace

// Exact, case-sensitive match; the first entry wins. The pointer refers into `axes`, so adding an
// axis can invalidate it.
const AxisBinding* InputBindings::Find(std::string_view name) const {
  for (const AxisBinding& a : axes) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

const ActionBinding* InputBindings::FindAction(std::string_view name) const {
  for (const ActionBinding& a : actions) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

// Also the source of single missing axes, so each name in kRequiredAxes must be present here. This
// table does not pass through CheckAxis or CheckAction, so a misspelt key is not reported by them.
InputBindings DefaultInputBindings() {
  InputBindings b;
  AxisBinding horizontal = Keys("Horizontal", {"A", "Left"}, {"D", "Right"});
  horizontal.gamepadAxis = "LeftX";
  horizontal.help = "walk, ride";
  AxisBinding vertical = Keys("Vertical", {"S", "Down"}, {"W", "Up"});
  vertical.gamepadAxis = "LeftY";
  // The triggers are the throttle and the brake / reverse.
  vertical.gamepadPositiveAxis = "TriggerRight";
  vertical.gamepadNegativeAxis = "TriggerLeft";
  vertical.help = "walk, ride";
  // A button, not a ramp: the hand brake bites at once and lets go at once.
  AxisBinding jump = Keys("Jump", {}, {"Space"});
  jump.gamepadPositive = {"A"};
  // At 1000 units per second the way from 0 to 1 takes a thousandth of a second, less than a 60 Hz
  // frame.
  jump.gravity = jump.sensitivity = 1000.f;
  jump.dead = 0.001f;
  jump.help = "jump, hand brake";
  AxisBinding mouseX = Keys("Mouse X", {}, {});
  mouseX.mouse = "X";
  mouseX.gamepadAxis = "RightX";
  mouseX.help = "look around";
  AxisBinding mouseY = Keys("Mouse Y", {}, {});
  mouseY.mouse = "Y";
  mouseY.gamepadAxis = "RightY";
  mouseY.help = "look around";
  // Not E: E is the interact key.
  AxisBinding tiltX = Keys("Tilt X", {"Z"}, {"X"});
  // The same stick axis as Horizontal, so one push feeds both.
  tiltX.gamepadAxis = "LeftX";
  tiltX.help = "tilt the bike (tilt steering)";
  AxisBinding tiltY = Keys("Tilt Y", {"F"}, {"R"});
  b.axes = {horizontal, vertical, jump, mouseX, mouseY, tiltX, tiltY};
  b.actions = {
      Action("Interact", {"E"}, {"X"}, "interact"),
      Action("Grab", {"V"}, {"B"}, "get on / off the bike"),
      Action("Wheelie", {"LeftShift"}, {"RightShoulder"}, "wheelie"),
      Action("FrontBrake", {"RightShift"}, {"LeftShoulder"}, "front brake"),
      Action("Phone", {"P"}, {"Y"}, "open / close the phone"),
      Action("Accept", {"Return"}, {"DPadUp"}, "accept the order"),
      Action("Decline", {"Backspace"}, {"DPadDown"}, "decline the order"),
      Action("Camera", {"C"}, {"Back"}, "switch the camera"),
      Action("Pause", {"Escape"}, {"Start"}, "pause"),
      Action("Help", {"F1"}, {}, "show / hide this help"),
  };
  return b;
}

InputBindings ParseInputBindings(std::string_view text, std::string_view source) {
  json::Result parsed = json::Parse(text);
  if (!parsed.ok()) {
    // Only Invalid uses the parser's own message; other failures are described by their status
    // name.
    return Fallback(source, parsed.status == json::Status::Invalid
                                ? parsed.error
                                : std::string("the file is ") + json::ToString(parsed.status));
  }
  if (!parsed.value.is_object() || !parsed.value.contains("axes")) {
    return Fallback(source, "expected an object with an \"axes\" list");
  }
  BindingsFile file;
  std::vector<std::string> errors;
  // Reports the first error alone, and relies on Read having added at least one when it returns
  // false.
  if (!json::Read(parsed.value, file, errors)) return Fallback(source, errors.front());
  // Find stops at the first match, so a second entry with the same name could never be reached;
  // duplicates are refused instead.
  std::set<std::string> seen;
  for (const AxisBinding& a : file.axes) {
    if (std::string why = CheckAxis(a); !why.empty()) return Fallback(source, why);
    if (!seen.insert(a.name).second)
      return Fallback(source, "axis '" + a.name + "' is listed twice");
  }
  // Cleared so that an action may share its name with an axis.
  seen.clear();
  for (const ActionBinding& a : file.actions) {
    if (std::string why = CheckAction(a); !why.empty()) return Fallback(source, why);
    if (!seen.insert(a.name).second)
      return Fallback(source, "action '" + a.name + "' is listed twice");
  }
  // Fills two kinds of gap below. An absent "actions" member takes the whole built-in list, while
  // an empty list is kept and leaves no actions.
  const InputBindings defaults = DefaultInputBindings();
  InputBindings out;
  out.axes = std::move(file.axes);
  out.tiltX = file.tilt.x;
  out.tiltY = file.tilt.y;
  // Files written before there were actions keep the built-in shortcuts.
  out.actions = parsed.value.contains("actions") ? std::move(file.actions) : defaults.actions;
  // Runs after the file's axes have moved into `out`, so the file's own version of a required axis
  // wins. Each one added gets its own error line.
  for (std::string_view required : kRequiredAxes) {
    if (out.Find(required)) continue;
    Log::Error("input bindings " + std::string(source) + ": no axis '" + std::string(required) +
               "'; using the built-in one");
    out.axes.push_back(*defaults.Find(required));
  }
  return out;
}

InputBindings LoadInputBindings(const std::filesystem::path& path) {
  // Binary mode hands the parser the file's bytes without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fallback(path.string(), "the file cannot be read");
  std::stringstream text;
  // An empty file inserts nothing and sets failbit on `text`, but str() still returns "" and the
  // parser decides what to make of it.
  text << in.rdbuf();
  return ParseInputBindings(text.str(), path.string());
}

}  // namespace rt
