#pragma once
// Gives the HUD's touch controls the component that fades them while the keyboard, the mouse
// or a gamepad is in use.

#include "engine/core/scene_object.h"

namespace content {

class HudTouchControls {
 public:
  static void Build(rt::SceneObject& hud);
};

}  // namespace content
