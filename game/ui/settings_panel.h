#pragma once
// The settings panel's labels: while the panel is open they show the values the settings hold
// now (the steering choice, each option, each action's key and gamepad button, a refusal).

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/ui/text.h"

namespace game {

class SettingsPanel : public rt::Component {
  RT_INSPECTABLE(SettingsPanel)
 public:
  /// Option labels by option name ("MasterVolume", "FullScreen", ...).
  std::vector<std::pair<std::string, rt::Ref<rt::Text>>> optionLabels;
  /// Key labels and gamepad button labels by action name.
  std::vector<std::pair<std::string, rt::Ref<rt::Text>>> keyLabels;
  std::vector<std::pair<std::string, rt::Ref<rt::Text>>> padLabels;
  /// The refusal line of the key rebinding.
  rt::Ref<rt::Text> conflictLabel;

  void OnFrame() override;
  /// A key still awaited when the panel closes would be taken from the game later on.
  void OnDisabled() override;
  /// The text an option shows ("On", "80%", "1.2x").
  static std::string OptionText(const std::string& option);
};

}  // namespace game
