/*
 * Translates between KeyCode values and key names through one table that is scanned from the top
 * on every search. KeyName gives the first row's name for a code, while KeyFromName accepts the
 * name or alias of any row, so several spellings lead to one code. CanonicalKeyName chains the two
 * to turn any known spelling into a single string, and keeps its answers per thread.
 */
#include "engine/input/key_code.h"

#include <cctype>
#include <functional>
#include <string>
#include <unordered_map>

namespace rt {
namespace {

// Both views point at string literals, so they stay valid for the whole run. An empty alias means
// the row has no second name.
struct KeyEntry {
  KeyCode code;
  std::string_view name;   // what the window sends
  std::string_view alias;  // the code's own name, when it differs
};

// Row order matters: KeyName stops at the first row of a code, so the extra spellings must stay
// below the main rows. With the "Esc" row above the "Escape" one, KeyName(KeyCode::Escape) would
// return "Esc".
constexpr KeyEntry kKeys[] = {
    {KeyCode::A, "A", ""},
    {KeyCode::B, "B", ""},
    {KeyCode::C, "C", ""},
    {KeyCode::D, "D", ""},
    {KeyCode::E, "E", ""},
    {KeyCode::F, "F", ""},
    {KeyCode::G, "G", ""},
    {KeyCode::H, "H", ""},
    {KeyCode::I, "I", ""},
    {KeyCode::J, "J", ""},
    {KeyCode::K, "K", ""},
    {KeyCode::L, "L", ""},
    {KeyCode::M, "M", ""},
    {KeyCode::N, "N", ""},
    {KeyCode::O, "O", ""},
    {KeyCode::P, "P", ""},
    {KeyCode::Q, "Q", ""},
    {KeyCode::R, "R", ""},
    {KeyCode::S, "S", ""},
    {KeyCode::T, "T", ""},
    {KeyCode::U, "U", ""},
    {KeyCode::V, "V", ""},
    {KeyCode::W, "W", ""},
    {KeyCode::X, "X", ""},
    {KeyCode::Y, "Y", ""},
    {KeyCode::Z, "Z", ""},
    {KeyCode::Alpha0, "0", "Alpha0"},
    {KeyCode::Alpha1, "1", "Alpha1"},
    {KeyCode::Alpha2, "2", "Alpha2"},
    {KeyCode::Alpha3, "3", "Alpha3"},
    {KeyCode::Alpha4, "4", "Alpha4"},
    {KeyCode::Alpha5, "5", "Alpha5"},
    {KeyCode::Alpha6, "6", "Alpha6"},
    {KeyCode::Alpha7, "7", "Alpha7"},
    {KeyCode::Alpha8, "8", "Alpha8"},
    {KeyCode::Alpha9, "9", "Alpha9"},
    {KeyCode::Space, "Space", ""},
    {KeyCode::Return, "Return", "Enter"},
    {KeyCode::Escape, "Escape", ""},
    {KeyCode::Tab, "Tab", ""},
    {KeyCode::Backspace, "Backspace", ""},
    {KeyCode::LeftArrow, "Left", "LeftArrow"},
    {KeyCode::RightArrow, "Right", "RightArrow"},
    {KeyCode::UpArrow, "Up", "UpArrow"},
    {KeyCode::DownArrow, "Down", "DownArrow"},
    {KeyCode::LeftShift, "LeftShift", ""},
    {KeyCode::RightShift, "RightShift", ""},
    {KeyCode::LeftControl, "LeftControl", "LeftCtrl"},
    {KeyCode::RightControl, "RightControl", "RightCtrl"},
    {KeyCode::LeftAlt, "LeftAlt", ""},
    {KeyCode::RightAlt, "RightAlt", ""},
    {KeyCode::F1, "F1", ""},
    {KeyCode::F2, "F2", ""},
    {KeyCode::F3, "F3", ""},
    {KeyCode::F4, "F4", ""},
    {KeyCode::F5, "F5", ""},
    {KeyCode::F6, "F6", ""},
    {KeyCode::F7, "F7", ""},
    {KeyCode::F8, "F8", ""},
    {KeyCode::F9, "F9", ""},
    {KeyCode::F10, "F10", ""},
    {KeyCode::F11, "F11", ""},
    {KeyCode::F12, "F12", ""},
    // Names some windows layers use for the same keys.
    {KeyCode::Return, "Enter", ""},
    {KeyCode::Escape, "Esc", ""},
    {KeyCode::LeftShift, "Shift", ""},
    {KeyCode::LeftControl, "Ctrl", ""},
    {KeyCode::LeftControl, "Control", ""},
    {KeyCode::LeftAlt, "Alt", ""},
    {KeyCode::Backspace, "Back", ""},
    {KeyCode::Space, " ", ""},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

// None has no row, so it falls through to the empty name.
std::string_view KeyName(KeyCode key) {
  for (const KeyEntry& e : kKeys) {
    if (e.code == key) return e.name;
  }
  return "";
}

KeyCode KeyFromName(std::string_view name) {
  for (const KeyEntry& e : kKeys) {
    // Without the empty check, an empty name would equal the first empty alias and come back as
    // KeyCode::A.
    if (SameIgnoringCase(e.name, name) || (!e.alias.empty() && SameIgnoringCase(e.alias, name))) {
      return e.code;
    }
  }
  return KeyCode::None;
}

// For example, "esc" finds KeyCode::Escape and returns "Escape", while a name with no row, such as
// "Semicolon", returns "semicolon".
std::string CanonicalKeyName(std::string_view name) {
  // Every key query of every frame comes through here with one of a handful of names: remember
  // the answers instead of searching the key table case-insensitively each time.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // One map per thread needs no lock. The transparent hash and equal_to<> together let find take
  // the string_view without building a string.
  thread_local std::unordered_map<std::string, std::string, Hash, std::equal_to<>> known;
  if (auto it = known.find(name); it != known.end()) return it->second;
  KeyCode code = KeyFromName(name);
  std::string out(code != KeyCode::None ? KeyName(code) : name);
  if (code == KeyCode::None) {
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // Names come from bindings and code, not from players; the bound keeps a stray caller from
  // growing it without end.
  if (known.size() < 512) known.emplace(std::string(name), out);
  return out;
}

}  // namespace rt
