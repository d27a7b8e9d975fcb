#pragma once
// The first-time hints on the HUD, each beside the control it teaches, and the tutorial that
// shows and hides them.

#include "engine/core/scene_object.h"
#include "game/ui/tut_control.h"

namespace content {

class CityTutorial {
 public:
  /// Builds "TutControl" and its hint overlays on `hud` (all hidden).
  static game::TutControl& Build(rt::SceneObject& hud);
};

}  // namespace content
