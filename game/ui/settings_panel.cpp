/*
 * Copies the current settings into the panel's labels on every frame, by polling DesktopSettings
 * instead of waiting for changes. Option labels get their text from OptionText, while key and pad
 * labels show the current binding, or a prompt for the action being rebound. Disabling the panel
 * stops a rebinding in progress.
 */
#include "game/ui/settings_panel.h"

#include <cmath>
#include <cstdio>

#include "game/ui/desktop_settings.h"

namespace game {

RT_INSPECT(SettingsPanel) {
  RT_FIELDS(i, conflictLabel);
}

namespace {

std::string Percent(float v) {
  // Rounded to the nearest whole: 0.796 reads "80%", where a plain cast would give 79.
  return std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
}

std::string OnOff(bool v) {
  return v ? "On" : "Off";
}

}  // namespace

std::string SettingsPanel::OptionText(const std::string& option) {
  const DesktopSettings* s = DesktopSettings::Instance;
  if (!s) return "";
  if (option == "MasterVolume") return Percent(s->masterVolume);
  if (option == "MusicVolume") return Percent(s->musicVolume);
  if (option == "FxVolume") return Percent(s->fxVolume);
  if (option == "FullScreen") return OnOff(s->fullScreen);
  if (option == "VSync") return OnOff(s->vsync);
  if (option == "ResolutionScale") return Percent(s->resolutionScale);
  if (option == "InvertMouse") return OnOff(s->invertMouse);
  if (option == "UiScale") return Percent(s->uiScale);
  if (option == "MouseSensitivity") {
    char text[16];
    std::snprintf(text, sizeof text, "%.1fx", static_cast<double>(s->mouseSensitivity));
    return text;
  }
  // An unknown option name blanks its label instead of failing.
  return "";
}

void SettingsPanel::OnDisabled() {
  if (DesktopSettings* s = DesktopSettings::Instance) s->StopRebinding();
}

void SettingsPanel::OnFrame() {
  const DesktopSettings* s = DesktopSettings::Instance;
  if (!s) return;
  for (auto& [option, label] : optionLabels) {
    if (label) label->text = OptionText(option);
  }
  for (auto& [action, label] : keyLabels) {
    if (!label) continue;
    label->text = s->rebinding == action ? "press a key..." : s->KeyOf(action);
  }
  for (auto& [action, label] : padLabels) {
    if (!label) continue;
    const std::string button = s->PadButtonOf(action);
    // The prompt comes before the binding; an empty button name shows as a dash.
    label->text = s->rebindingPad == action ? "press..." : button.empty() ? "-" : button;
  }
  if (conflictLabel) conflictLabel->text = s->conflict;
}

}  // namespace game
