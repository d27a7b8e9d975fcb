#pragma once
// The desktop shortcuts of the HUD: each frame the bound actions (input bindings, "actions")
// become clicks of the HUD's own buttons, found by object name, so a key does exactly what
// touching the button does.
//
//   "Interact" (E, X)      "InteractButton" when shown, else "GrabButton" when shown
//   "Grab" (B; V)          "GrabButton" (a key that is the current bike's GrabKey is left to
//                          the bike's mount component, which reads it itself)
//   "Phone" (P, Y)         "OpenPhoneButton" or "ClosePhoneButton", whichever is shown
//   "Camera" (C, Back)     "CameraButton"
//   "Pause" (Esc, Start)   shows "PauseMenu" and stops game time, or hides it and sets the
//                          time scale back to 1
//   "Help" (F1)            shows / hides "HelpOverlay"
//
// The game also pauses by itself, saying why in "PauseReason", when the window loses the
// focus and when the gamepad in use is unplugged.
//
// Objects are looked for under the HUD object first, then in the whole scene. A click goes to
// the object's button only while the object is active and the button enabled and
// interactable; a missing object or button is skipped. While the pause menu is shown only
// "Pause" and "Help" act.

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

class HudShortcuts : public rt::Component {
  RT_INSPECTABLE(HudShortcuts)
 public:
  /// The object clicked or toggled last ("" for none yet), and how many shortcuts acted.
  std::string lastTarget;
  int actedCount = 0;

  void OnFrame() override;
  /// The window lost the focus: the game pauses, and the pause menu says why.
  void OnAppFocus(bool focus) override;
  /// Why the pause menu is up ("" when the player paused).
  std::string pauseReason;

  /// Does what the action's key does ("Interact", "Grab", "Phone", "Camera", "Pause",
  /// "Help"); true when it clicked or toggled something. Other names do nothing.
  bool Press(std::string action);
  /// Clicks the button of the active object with that name; false when there is none (or it
  /// is inactive, disabled or not interactable).
  bool Click(std::string objectName);
  /// Shows or hides the object with that name; false when there is none.
  bool Toggle(std::string objectName);

 private:
  rt::SceneObject* FindActive(const std::string& name) const;
  rt::SceneObject* FindAny(const std::string& name) const;
  bool Paused() const;
  /// Opens the pause menu (if it is not up) saying `reason`.
  void PauseFor(const std::string& reason);
};

}  // namespace game
