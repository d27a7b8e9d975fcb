#pragma once
// The options a desktop player expects beside the game's own settings: full screen, vsync,
// resolution scale, master, music and effect volumes, mouse-look sensitivity and invert, UI
// scale, and the keys of every action. Each change applies at once and is stored, so it
// survives a restart.

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input_bindings.h"
#include "engine/inspect/inspector.h"

namespace game {

class DesktopSettings : public rt::Component {
  RT_INSPECTABLE(DesktopSettings)
 public:
  static DesktopSettings* Instance;

  float masterVolume = 1;
  float musicVolume = 1;
  float fxVolume = 1;
  bool fullScreen = false;
  bool vsync = true;
  /// Share of the window's width and height the 3D view is drawn at (0.5 .. 1), scaled up
  /// to the window, for slow machines; the interface stays at the full size.
  float resolutionScale = 1;
  /// Mouse-look speed factor (0.2 .. 3) and whether up and down are swapped.
  float mouseSensitivity = 1;
  bool invertMouse = false;
  /// Size of the whole interface (0.75 .. 1.5).
  float uiScale = 1;
  /// The action waiting for its new key, or for its new gamepad button ("" for none), and
  /// the last refusal, as shown.
  std::string rebinding;
  std::string rebindingPad;
  std::string conflict;

  void OnCreate() override;
  void OnDestroyed() override;
  void OnFrame() override;

  void SetMasterVolume(float v);
  void SetMusicVolume(float v);
  void SetFxVolume(float v);
  void SetFullScreen(bool on);
  void SetVsync(bool on);
  void SetResolutionScale(float v);
  void SetMouseSensitivity(float v);
  void SetInvertMouse(bool on);
  void SetUiScale(float v);
  /// Waits for the next key press, which becomes `action`'s key (Escape cancels). The press
  /// is kept from the game: it triggers nothing, in its frame or while held.
  void StartRebind(const std::string& action);
  /// Makes `key` `action`'s key now; false (with `conflict` set to the message shown) when
  /// another action has it or the key is unknown.
  bool Rebind(const std::string& action, const std::string& key);
  /// Stops waiting for a key or pad button (the settings were closed): the next press acts in
  /// the game again.
  void StopRebinding();
  /// Every action back to its shipped keys and gamepad buttons.
  void ResetBindings();
  /// Waits for the next gamepad button, which becomes `action`'s button (Escape cancels).
  void StartPadRebind(const std::string& action);
  /// Makes gamepad button `button` ("A", "DPadUp", ...) `action`'s button now; false (with
  /// `conflict` set) when another action has it or no pad has such a button.
  bool RebindPad(const std::string& action, const std::string& button);
  /// The key shown for `action` ("" when it has none).
  std::string KeyOf(const std::string& action) const;
  /// The gamepad button shown for `action` ("" when it has none).
  std::string PadButtonOf(const std::string& action) const;
  /// Puts every value into effect (sound, window, interface, input).
  void Apply();

 private:
  void ApplyInput();
  void ApplyUiScale();
  /// The scene whose interface was last given the chosen size (compared, never followed).
  const rt::Scene* sizedScene_ = nullptr;
  /// Takes the shipped bindings once the input facility has them; false before.
  bool KnowBindings();
  bool haveBindings_ = false;
  void Store() const;
  /// Has the input facility wait for the key or pad button of the waiting action (or stop).
  void ListenForRebind();
  /// Binds the press the input facility took for the waiting action.
  void TakeRebindPress();
  enum class Listening { Nothing, Key, PadButton };
  Listening Wanted() const;
  Listening listening_ = Listening::Nothing;

  rt::InputBindings shipped_;
  rt::InputBindings current_;
};

}  // namespace game
