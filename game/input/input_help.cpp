/*
 * Turns input bindings into the text lines of the help overlay. InputHelpLines collects the key
 * and pad labels of each run of axes, then of each action, dropping duplicates, and Line sets them
 * around the help text by way of KeysText and PadText. The helpers keep no state, so each call
 * builds its lines afresh from the bindings it is given.
 */
#include "game/input/input_help.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/input/input_system.h"
#include "engine/input/key_code.h"

namespace game {
namespace {

// A letter's position here is its sort rank: W is 1, A 10, S 11 and D 12, which gives "W A S D".
constexpr std::string_view kKeyboardOrder = "QWERTYUIOPASDFGHJKLZXCVBNM";
constexpr std::string_view kArrows[] = {"Up", "Down", "Left", "Right"};

void AddUnique(std::vector<std::string>& list, std::string item) {
  // The linear search keeps labels in the order they were first bound, which a set would lose.
  if (!item.empty() && std::find(list.begin(), list.end(), item) == list.end()) {
    list.push_back(std::move(item));
  }
}

std::string KeyLabel(std::string_view key) {
  if (key == "LeftShift") return "Left Shift";
  if (key == "RightShift") return "Right Shift";
  if (key == "LeftControl") return "Left Ctrl";
  if (key == "RightControl") return "Right Ctrl";
  if (key == "LeftAlt") return "Left Alt";
  if (key == "RightAlt") return "Right Alt";
  if (key == "Escape") return "Esc";
  if (key == "Return") return "Enter";
  if (key == "Up" || key == "Down" || key == "Left" || key == "Right") {
    return std::string(key) + " arrow";
  }
  return std::string(key);
}

std::string PadButtonLabel(std::string_view button) {
  if (button == "LeftShoulder") return "LB";
  if (button == "RightShoulder") return "RB";
  if (button == "LeftStick") return "left stick press";
  if (button == "RightStick") return "right stick press";
  if (button.starts_with("DPad")) {
    // Skips the four letters of "DPad", so "DPadUp" becomes "d-pad up". The cast to unsigned char
    // below is needed because tolower is undefined for negative char values.
    std::string side(button.substr(4));
    for (char& c : side) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "d-pad " + side;
  }
  return std::string(button);
}

std::string PadAxisLabel(std::string_view axis) {
  // Both axes of a stick share one label, so AddUnique folds them into a single entry.
  if (axis == "LeftX" || axis == "LeftY") return "left stick";
  if (axis == "RightX" || axis == "RightY") return "right stick";
  if (axis == "TriggerLeft") return "left trigger";
  if (axis == "TriggerRight") return "right trigger";
  return std::string(axis);
}

std::string Join(const std::vector<std::string>& parts, std::string_view between) {
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out += between;
    out += p;
  }
  return out;
}

// The keyboard part: letters in keyboard order, then the other keys in the order given, the
// four arrows as one "arrows".
std::string KeysText(const std::vector<std::string>& keys, bool mouse) {
  std::vector<std::string> letters;
  std::vector<std::string> others;
  // The arrows merge only when all four are bound; with just Left and Right the text reads "Left
  // arrow / Right arrow".
  const bool allArrows = std::all_of(std::begin(kArrows), std::end(kArrows), [&](auto a) {
    return std::find(keys.begin(), keys.end(), a) != keys.end();
  });
  bool arrowsShown = false;
  for (const std::string& k : keys) {
    // Only single capital letters count as letters; digits and longer key names go to the other
    // group.
    if (k.size() == 1 && kKeyboardOrder.find(k[0]) != std::string_view::npos) {
      letters.push_back(k);
    } else if (allArrows &&
               std::find(std::begin(kArrows), std::end(kArrows), k) != std::end(kArrows)) {
      // The word takes the place of the first arrow met, and the remaining three add nothing.
      if (!arrowsShown) others.push_back("arrows");
      arrowsShown = true;
    } else {
      others.push_back(KeyLabel(k));
    }
  }
  std::sort(letters.begin(), letters.end(), [](const std::string& a, const std::string& b) {
    return kKeyboardOrder.find(a[0]) < kKeyboardOrder.find(b[0]);
  });
  std::vector<std::string> groups;
  if (!letters.empty()) groups.push_back(Join(letters, " "));
  for (std::string& o : others) groups.push_back(std::move(o));
  if (mouse) groups.push_back("mouse drag");
  return Join(groups, " / ");
}

std::string PadText(std::vector<std::string> pad) {
  auto left = std::find(pad.begin(), pad.end(), "left trigger");
  auto right = std::find(pad.begin(), pad.end(), "right trigger");
  // The merged label goes into the earlier slot before the later one is erased, since erasing
  // invalidates iterators from that point on. For example "right trigger, left stick, left
  // trigger" becomes "triggers, left stick". The list is passed by value, so the caller's copy
  // keeps both entries.
  if (left != pad.end() && right != pad.end()) {
    *std::min(left, right) = "triggers";
    pad.erase(std::max(left, right));
  }
  return Join(pad, ", ");
}

std::string Line(const std::vector<std::string>& keys, bool mouse,
                 const std::vector<std::string>& pad, const std::string& help) {
  std::string line = KeysText(keys, mouse);
  // The gap is added only after some key text, so a control bound on the gamepad alone starts
  // directly with its help text.
  if (!line.empty()) line += "  ";
  line += help;
  if (!pad.empty()) line += "  (gamepad: " + PadText(pad) + ")";
  return line;
}

}  // namespace

std::vector<std::string> InputHelpLines(const rt::InputBindings& bindings) {
  std::vector<std::string> lines;
  const auto& axes = bindings.axes;
  // The header has no increment: an axis without help steps by one, and otherwise the inner loop
  // moves past the whole run. That loop always takes at least one step, because the first axis
  // matches its own text.
  for (size_t i = 0; i < axes.size();) {
    const std::string& help = axes[i].help;
    if (help.empty()) {
      ++i;
      continue;
    }
    std::vector<std::string> keys;
    std::vector<std::string> pad;
    bool mouse = false;
    // Only neighbours merge, so axes with the texts A, A, B, A give three lines.
    for (; i < axes.size() && axes[i].help == help; ++i) {
      const rt::AxisBinding& a = axes[i];
      for (const auto* list : {&a.positive, &a.negative}) {
        for (const std::string& k : *list)
          AddUnique(keys, std::string(rt::KeyName(rt::KeyFromName(k))));
      }
      for (const std::string* p :
           {&a.gamepadAxis, &a.gamepadPositiveAxis, &a.gamepadNegativeAxis}) {
        if (!p->empty()) AddUnique(pad, PadAxisLabel(*p));
      }
      for (const auto* list : {&a.gamepadPositive, &a.gamepadNegative}) {
        for (const std::string& b : *list) AddUnique(pad, PadButtonLabel(b));
      }
      mouse = mouse || !a.mouse.empty();
    }
    lines.push_back(Line(keys, mouse, pad, help));
  }
  for (const rt::ActionBinding& a : bindings.actions) {
    // Actions are never merged: two with the same help text give two lines.
    if (a.help.empty()) continue;
    std::vector<std::string> keys;
    std::vector<std::string> pad;
    for (const std::string& k : a.keys)
      AddUnique(keys, std::string(rt::KeyName(rt::KeyFromName(k))));
    for (const std::string& b : a.gamepadButtons) AddUnique(pad, PadButtonLabel(b));
    lines.push_back(Line(keys, false, pad, a.help));
  }
  return lines;
}

std::vector<std::string> InputHelpLines() {
  if (const rt::InputSystem* system = rt::InputSystem::Current()) {
    return InputHelpLines(system->bindings());
  }
  return InputHelpLines(rt::DefaultInputBindings());
}

}  // namespace game
