#pragma once
// The settings panel ("Setting"), reached from the HUD's settings button and from the pause
// menu: the sound and music switches, the steering selector, the desktop options and the
// keys of every action.

#include "engine/core/scene_object.h"
#include "game/ui/ui_manager.h"

namespace content {

class SettingsPanelBuilder {
 public:
  /// Builds the panel (hidden) on `hud`; returns the panel. Built last, it covers the HUD.
  static rt::SceneObject& Build(game::UIManager& ui, rt::SceneObject& hud);
  /// The HUD's settings button, under the phone buttons (it opens the panel named "Setting").
  static void BuildButton(game::UIManager& ui, rt::SceneObject& hud);
};

}  // namespace content
