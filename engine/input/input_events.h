#pragma once
// Platform-neutral input events. The window layer turns SDL events into these and queues them;
// the input facility applies them at the start of the next frame.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace rt {

/// One thing that happened at the keyboard, mouse, touch screen, gamepad or window.
struct InputEvent {
  enum class Kind {
    KeyDown,  ///< `key` names the key ("W", "Space", "Left", "LeftShift", "Escape", "F11"...)
    KeyUp,
    PointerDown,  ///< `finger` (0 = mouse or first touch), `position` in screen pixels, origin
                  ///< bottom-left; `button` 0 primary, 1 secondary, 2 middle (mouse)
    PointerMove,
    PointerUp,
    MouseWheel,        ///< `delta.y` notches
    GamepadAxis,       ///< `key` names the axis ("LeftX", "LeftY", "RightX", "RightY",
                       ///< "TriggerLeft", "TriggerRight"), `value` in -1..1 with the sticks'
                       ///< y positive up; `finger` is the pad's id
    GamepadButton,     ///< `key` names the button ("A", "B", "X", "Y", "Start", ...), `value`
                       ///< 1/0; `finger` is the pad's id
    Resize,            ///< `position` is the new screen size in pixels
    Focus,             ///< `value` 1 gained, 0 lost (a loss releases every key, button and touch)
    GamepadConnected,  ///< `value` 1 plugged in, 0 removed (a removal releases its buttons
                       ///< and centres its sticks); `finger` is the pad's id
    Text,              ///< `key` holds the UTF-8 text typed (layout and compose keys applied);
                       ///< for text fields only, the game's controls ignore it
  };
  Kind kind = Kind::KeyDown;
  std::string key;
  int finger = 0;
  int button = 0;
  float value = 0;
  Vector2 position;
  Vector2 delta;
};

/// The gamepad's buttons and axes by name, in the order of SDL's game controller.
// clang-format off
inline constexpr std::array<std::string_view, 21> kGamepadButtonNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder",
    "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight", "Misc", "Paddle1",
    "Paddle2", "Paddle3", "Paddle4", "Touchpad"};
// clang-format on
inline constexpr std::array<std::string_view, 6> kGamepadAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"};

inline bool IsGamepadButtonName(std::string_view name) {
  for (std::string_view n : kGamepadButtonNames) {
    if (n == name) return true;
  }
  return false;
}
inline bool IsGamepadAxisName(std::string_view name) {
  for (std::string_view n : kGamepadAxisNames) {
    if (n == name) return true;
  }
  return false;
}

/// Queues an event for the input facility (main thread only).
void QueueInputEvent(const InputEvent& event);
/// Takes every event queued so far, oldest first (the input facility calls this per frame).
std::vector<InputEvent> TakeQueuedInputEvents();

}  // namespace rt
