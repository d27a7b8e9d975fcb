#pragma once
// Hides the object it sits on when asked (the end of a notice's animation, a close button).

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace game {

class AutoHide : public rt::Component {
  RT_INSPECTABLE(AutoHide)
 public:
  void Hide();
};

}  // namespace game
