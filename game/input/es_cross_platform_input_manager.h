#pragma once
// The named keyboard / controller axes and keys, read through one place so the bike and the
// rider share the desktop bindings.

#include <string_view>

#include "engine/input/key_code.h"

namespace game {

class ESCrossPlatformInputManager {
 public:
  /// The named axis ("Horizontal", "Vertical", "Jump", ...): smoothed, or raw when IsRaw.
  static float GetAxis(std::string_view AxisName, bool IsRaw);
  /// Key held / went down this frame.
  static bool GetKey(rt::KeyCode keycode);
  static bool GetKeyDown(rt::KeyCode keycode);
  /// 1 while the key is held, else 0.
  static float GetInputAxisRaw(rt::KeyCode keytype);
};

}  // namespace game
