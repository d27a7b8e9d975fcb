/*
 * Edits a set of bindings in memory and keeps it in the preferences as one text per action. Bind
 * changes a single control after checking that it exists and is free. Save and Load are the two
 * ends of the text format, and Load checks each entry again before it replaces a shipped binding.
 */
#include "game/ui/key_rebinding.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/input/input_events.h"
#include "engine/input/key_code.h"
#include "engine/store/prefs.h"

namespace game {

namespace {

rt::ActionBinding* Find(rt::InputBindings& b, const std::string& action) {
  for (rt::ActionBinding& a : b.actions) {
    if (a.name == action) return &a;
  }
  return nullptr;
}

// Key names are brought to one spelling before they are compared or stored; pad button names are
// used exactly as given.
std::string Canonical(const std::string& control, bool gamepad) {
  return gamepad ? control : rt::CanonicalKeyName(control);
}

// A key the keyboard has, or a button a gamepad has (by the pads' own names).
bool Known(const std::string& name, bool gamepad) {
  if (name.empty()) return false;
  return gamepad ? rt::IsGamepadButtonName(name) : rt::KeyFromName(name) != rt::KeyCode::None;
}

// "keys|buttons", each list comma separated.
std::string Encode(const rt::ActionBinding& a) {
  // Keys Space and W with button A give "Space,W|A". An action with no controls gives "|", which
  // Load reads back as two empty lists.
  std::string out;
  for (size_t i = 0; i < a.keys.size(); ++i) out += (i ? "," : "") + a.keys[i];
  out += "|";
  for (size_t i = 0; i < a.gamepadButtons.size(); ++i) out += (i ? "," : "") + a.gamepadButtons[i];
  return out;
}

// Empty items are dropped, so an empty text gives an empty list rather than one blank name.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (!item.empty()) out.push_back(item);
  }
  return out;
}

}  // namespace

std::optional<std::string> KeyRebinding::Conflict(const rt::InputBindings& bindings,
                                                  const std::string& action,
                                                  const std::string& control, bool gamepad) {
  const std::string wanted = Canonical(control, gamepad);
  for (const rt::ActionBinding& a : bindings.actions) {
    // The action's own controls do not count, so binding a key it already has is no conflict.
    if (a.name == action) continue;
    for (const std::string& c : gamepad ? a.gamepadButtons : a.keys) {
      if (Canonical(c, gamepad) == wanted) return a.name;
    }
  }
  return std::nullopt;
}

bool KeyRebinding::Bind(rt::InputBindings& bindings, const std::string& action,
                        const std::string& control, bool gamepad, std::string& conflict) {
  conflict.clear();
  rt::ActionBinding* a = Find(bindings, action);
  if (!a) return false;
  const std::string name = Canonical(control, gamepad);
  // Comes before the conflict check so that an unknown name leaves `conflict` empty, which callers
  // use to tell the two refusals apart.
  if (!Known(name, gamepad)) return false;
  if (std::optional<std::string> other = Conflict(bindings, action, name, gamepad)) {
    conflict = *other;
    return false;
  }
  std::vector<std::string>& list = gamepad ? a->gamepadButtons : a->keys;
  // Only the first slot changes; an action with keys W and Up given Z ends with Z and Up.
  if (list.empty()) {
    list.push_back(name);
  } else {
    list[0] = name;
  }
  return true;
}

std::string KeyRebinding::StoreKey(const std::string& action) {
  return "Keys." + action;
}

void KeyRebinding::Save(const rt::InputBindings& bindings) {
  for (const rt::ActionBinding& a : bindings.actions)
    rt::Prefs::SetString(StoreKey(a.name), Encode(a));
}

rt::InputBindings KeyRebinding::Load(const rt::InputBindings& shipped) {
  rt::InputBindings out = shipped;
  for (rt::ActionBinding& a : out.actions) {
    if (!rt::Prefs::HasKey(StoreKey(a.name))) continue;
    const std::string text = rt::Prefs::GetString(StoreKey(a.name));
    // Text without a bar counts as keys alone: substr(0, npos) takes all of it and the button list
    // stays empty.
    const size_t bar = text.find('|');
    const std::vector<std::string> keys = Split(text.substr(0, bar));
    const std::vector<std::string> buttons =
        bar == std::string::npos ? std::vector<std::string>{} : Split(text.substr(bar + 1));
    // Built beside `a`, so a rejected entry leaves the shipped binding whole.
    rt::ActionBinding candidate = a;
    candidate.keys.clear();
    for (const std::string& k : keys) {
      if (rt::KeyFromName(k) != rt::KeyCode::None)
        candidate.keys.push_back(rt::CanonicalKeyName(k));
    }
    candidate.gamepadButtons.clear();
    for (const std::string& b : buttons) {
      if (Known(b, true)) candidate.gamepadButtons.push_back(b);
    }
    // Unknown keys are dropped one by one and reject the entry only when none is left, while a
    // single unknown button rejects it at once. An entry stored with no keys at all is accepted as
    // such.
    bool clash = (candidate.keys.empty() && !keys.empty()) ||
                 candidate.gamepadButtons.size() != buttons.size();
    for (const std::string& k : candidate.keys) clash = clash || Conflict(out, a.name, k, false);
    for (const std::string& b : candidate.gamepadButtons)
      clash = clash || Conflict(out, a.name, b, true);
    if (clash) {
      rt::Log::Error("input: the stored keys of '" + a.name + "' (" + text +
                     ") clash or are unknown; keeping the shipped ones");
      continue;
    }
    a = candidate;
  }
  return out;
}

void KeyRebinding::Forget(const rt::InputBindings& shipped) {
  // With its entry gone, Load skips the action and leaves it as shipped.
  for (const rt::ActionBinding& a : shipped.actions) rt::Prefs::DeleteKey(StoreKey(a.name));
}

}  // namespace game
