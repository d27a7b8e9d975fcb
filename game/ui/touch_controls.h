#pragma once
// The on-screen touch controls (joystick, Gas, Brake, arrows, Wheelie, Jump) step out of the
// way while the keyboard, the mouse or a gamepad is in use, and come back at the first touch.
// Hidden, they stay where they are and still answer a touch.

#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/ui/ui_group.h"

namespace game {

class TouchControls : public rt::Component {
  RT_INSPECTABLE(TouchControls)
 public:
  /// The controls' groups, faded out together.
  std::vector<rt::Ref<rt::UiGroup>> groups;
  bool shown = true;

  void OnFrame() override;
  void Show(bool on);
};

}  // namespace game
