#pragma once
// Keyboard keys by code, and the names the window layer uses for them.

#include <string>
#include <string_view>

namespace rt {

/// The keys the game can ask about. Numeric values are stable (they are stored in authored
/// fields such as a grab key and read back as numbers by the inspector).
// clang-format off
enum class KeyCode {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};
// clang-format on

/// The window layer's name of a key ("W", "Space", "Left", "LeftShift", "1", "F11"); "" for
/// None.
std::string_view KeyName(KeyCode key);
/// The key with that name, matched without regard to letter case; the code names are accepted
/// too ("LeftArrow" as well as "Left", "Alpha1" as well as "1", "Enter" for "Return").
/// KeyCode::None for an unknown name.
KeyCode KeyFromName(std::string_view name);
/// The form key states are kept under: the window name of a known key, otherwise the name
/// itself in lower case (so keys without a code can still be asked about by name).
std::string CanonicalKeyName(std::string_view name);

}  // namespace rt
