/*
 * Reads the stored options on creation, limits them to their ranges and pushes them into the
 * audio, window, render, canvas and input systems. Most setters clamp or take the value, store the
 * whole set and apply it again. Key changes work on two copies of the bindings, shipped_ and
 * current_, which are filled once the input system has loaded its own; what the input system
 * receives is a further copy with the mouse options worked in. Rebinding runs across frames: a
 * start call names the waiting action and begins a capture, and OnFrame later collects the press
 * and binds it.
 */
#include "game/ui/desktop_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/store/prefs.h"
#include "engine/ui/canvas.h"
#include "game/ui/audio_control.h"
#include "game/ui/key_rebinding.h"

namespace game {

DesktopSettings* DesktopSettings::Instance = nullptr;

RT_INSPECT(DesktopSettings) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, masterVolume, musicVolume, fxVolume, fullScreen, vsync, resolutionScale,
            mouseSensitivity, invertMouse, uiScale, rebinding, rebindingPad, conflict);
  RT_OPS(i, SetMasterVolume, SetMusicVolume, SetFxVolume, SetFullScreen, SetVsync,
         SetResolutionScale, SetMouseSensitivity, SetInvertMouse, SetUiScale, StartRebind, Rebind,
         StartPadRebind, RebindPad, StopRebinding, ResetBindings, KeyOf, PadButtonOf, Apply);
}

namespace {

// NaN would pass through std::clamp unchanged because its comparisons are false, so non-finite
// values are caught first and become `hi`. A stored NaN for the mouse sensitivity therefore loads
// as 3, and minus infinity does too.
float Clamp(float v, float lo, float hi) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : hi;
}

// The interface's authored size, kept per canvas so the scale never compounds.
constexpr float kReferenceWidth = 1280.f;
constexpr float kReferenceHeight = 720.f;

}  // namespace

void DesktopSettings::OnCreate() {
  Instance = this;
  masterVolume = Clamp(rt::Prefs::GetFloat("MasterVolume", 1), 0, 1);
  musicVolume = Clamp(rt::Prefs::GetFloat("MusicVolume", 1), 0, 1);
  fxVolume = Clamp(rt::Prefs::GetFloat("FxVolume", 1), 0, 1);
  // The window keeps its own full-screen choice; this follows it.
  fullScreen = rt::Screen::fullScreen();
  vsync = rt::Prefs::GetInt("VSync", 1) == 1;
  resolutionScale = Clamp(rt::Prefs::GetFloat("ResolutionScale", 1), 0.5f, 1);
  mouseSensitivity = Clamp(rt::Prefs::GetFloat("MouseSensitivity", 1), 0.2f, 3);
  invertMouse = rt::Prefs::GetInt("InvertMouse", 0) == 1;
  uiScale = Clamp(rt::Prefs::GetFloat("UiScale", 1), 0.75f, 1.5f);
  // If the bindings are not loaded yet, the input part of this call does nothing and OnFrame
  // repeats it once they are.
  Apply();
}

void DesktopSettings::OnDestroyed() {
  // Another instance may have taken the pointer since, so it is cleared only while it still names
  // this one.
  if (Instance == this) Instance = nullptr;
  // A capture left running would go on holding back a press that nobody collects any more.
  if (listening_ != Listening::Nothing) {
    if (rt::InputSystem* input = rt::InputSystem::Current()) input->CancelCapture();
  }
}

void DesktopSettings::Store() const {
  rt::Prefs::SetFloat("MasterVolume", masterVolume);
  rt::Prefs::SetFloat("MusicVolume", musicVolume);
  rt::Prefs::SetFloat("FxVolume", fxVolume);
  rt::Prefs::SetInt("VSync", vsync ? 1 : 0);
  rt::Prefs::SetFloat("ResolutionScale", resolutionScale);
  rt::Prefs::SetFloat("MouseSensitivity", mouseSensitivity);
  rt::Prefs::SetInt("InvertMouse", invertMouse ? 1 : 0);
  rt::Prefs::SetFloat("UiScale", uiScale);
}

void DesktopSettings::Apply() {
  if (rt::AudioSystem* audio = rt::AudioSystem::Current()) audio->SetMasterVolume(masterVolume);
  if (AudioControl* board = AudioControl::Instance) {
    if (board->musicSource) board->musicSource->volume = musicVolume;
    if (board->fxSource) board->fxSource->volume = fxVolume;
  }
  rt::Screen::SetVsync(vsync);
  rt::RenderSettings::resolutionScale = resolutionScale;
  ApplyUiScale();
  ApplyInput();
}

// A larger uiScale gives a smaller reference resolution, so the same authored units fill more of
// the window: 1.25 turns 1280 x 720 into 1024 x 576. Canvases in other render modes keep their own
// resolution.
void DesktopSettings::ApplyUiScale() {
  for (rt::Canvas* canvas : rt::Canvas::DrawOrder()) {
    if (canvas->renderMode == rt::RenderMode::ScreenSpaceOverlay)
      canvas->referenceResolution = {kReferenceWidth / uiScale, kReferenceHeight / uiScale};
  }
}

bool DesktopSettings::KnowBindings() {
  if (haveBindings_) return true;
  rt::InputSystem* input = rt::InputSystem::Current();
  // Until the shipped bindings are loaded there is nothing to change (and nothing may be
  // replaced by an empty set).
  if (!input || (input->bindings().actions.empty() && input->bindings().axes.empty())) {
    return false;
  }
  // This copy has to be taken before ApplyInput first calls SetBindings. After that the input
  // system holds the player's keys and scaled mouse axes, which would be mistaken for the shipped
  // ones.
  shipped_ = input->bindings();
  current_ = KeyRebinding::Load(shipped_);
  haveBindings_ = true;
  return true;
}

void DesktopSettings::ApplyInput() {
  rt::InputSystem* input = rt::InputSystem::Current();
  if (!input || !KnowBindings()) return;
  // The mouse factor goes into a fresh copy so that current_ keeps the unscaled axes. Scaling
  // current_ itself would compound: a sensitivity of 2 applied twice would give 4. Inversion would
  // likewise undo itself on every second call.
  rt::InputBindings b = current_;
  for (rt::AxisBinding& axis : b.axes) {
    if (axis.mouse != "X" && axis.mouse != "Y") continue;
    axis.mouseScale *= mouseSensitivity;
    if (axis.mouse == "Y" && invertMouse) axis.mouseScale = -axis.mouseScale;
  }
  input->SetBindings(std::move(b));
}

void DesktopSettings::SetMasterVolume(float v) {
  masterVolume = Clamp(v, 0, 1);
  Store();
  Apply();
}
void DesktopSettings::SetMusicVolume(float v) {
  musicVolume = Clamp(v, 0, 1);
  Store();
  Apply();
}
void DesktopSettings::SetFxVolume(float v) {
  fxVolume = Clamp(v, 0, 1);
  Store();
  Apply();
}
// Full screen has no entry in Store and no step in Apply, so this setter goes straight to the
// window.
void DesktopSettings::SetFullScreen(bool on) {
  fullScreen = on;
  rt::Screen::SetFullScreen(on);
}
void DesktopSettings::SetVsync(bool on) {
  vsync = on;
  Store();
  Apply();
}
void DesktopSettings::SetResolutionScale(float v) {
  resolutionScale = Clamp(v, 0.5f, 1);
  Store();
  Apply();
}
void DesktopSettings::SetMouseSensitivity(float v) {
  mouseSensitivity = Clamp(v, 0.2f, 3);
  Store();
  Apply();
}
void DesktopSettings::SetInvertMouse(bool on) {
  invertMouse = on;
  Store();
  Apply();
}
void DesktopSettings::SetUiScale(float v) {
  uiScale = Clamp(v, 0.75f, 1.5f);
  Store();
  Apply();
}

// At most one of the two waiting names should be set, because Wanted prefers the pad one. Clearing
// the other here lets the latest request win.
void DesktopSettings::StartRebind(const std::string& action) {
  conflict.clear();
  rebindingPad.clear();
  rebinding = action;
  ListenForRebind();
}

void DesktopSettings::StartPadRebind(const std::string& action) {
  conflict.clear();
  rebinding.clear();
  rebindingPad = action;
  ListenForRebind();
}

void DesktopSettings::StopRebinding() {
  // With nothing waiting, the input system is left alone.
  if (rebinding.empty() && rebindingPad.empty()) return;
  rebinding.clear();
  rebindingPad.clear();
  ListenForRebind();
}

bool DesktopSettings::RebindPad(const std::string& action, const std::string& button) {
  std::string other;
  if (!KnowBindings()) return false;
  if (!KeyRebinding::Bind(current_, action, button, true, other)) {
    // Bind fills `other` only when another action holds the button, and that picks the message,
    // such as "A is already Grab".
    conflict =
        other.empty() ? "\"" + button + "\" is no gamepad button" : button + " is already " + other;
    return false;
  }
  conflict.clear();
  KeyRebinding::Save(current_);
  ApplyInput();
  return true;
}

bool DesktopSettings::Rebind(const std::string& action, const std::string& key) {
  std::string other;
  if (!KnowBindings()) return false;
  if (!KeyRebinding::Bind(current_, action, key, false, other)) {
    conflict = other.empty() ? "\"" + key + "\" cannot be used"
                             : rt::CanonicalKeyName(key) + " is already " + other;
    return false;
  }
  conflict.clear();
  // Saving comes before ApplyInput, but both read current_, which Bind has already changed; a
  // refused key returns earlier and leaves the store and the live input as they were.
  KeyRebinding::Save(current_);
  ApplyInput();
  return true;
}

void DesktopSettings::ResetBindings() {
  if (!KnowBindings()) return;
  // The stored entries are deleted rather than overwritten, so the next start finds none and uses
  // the shipped bindings.
  KeyRebinding::Forget(shipped_);
  current_ = shipped_;
  rebinding.clear();
  rebindingPad.clear();
  conflict.clear();
  // Both waiting names are empty by now, so this cancels a capture that was still running.
  ListenForRebind();
  ApplyInput();
}

// Shows the first key in the list, which is the one Bind replaces; further keys of the action are
// not shown.
std::string DesktopSettings::KeyOf(const std::string& action) const {
  const rt::ActionBinding* a = current_.FindAction(action);
  return a && !a->keys.empty() ? a->keys.front() : "";
}

std::string DesktopSettings::PadButtonOf(const std::string& action) const {
  const rt::ActionBinding* a = current_.FindAction(action);
  return a && !a->gamepadButtons.empty() ? a->gamepadButtons.front() : "";
}

void DesktopSettings::OnFrame() {
  // The bindings arrive after the options are read: put the player's keys in as they do.
  if (!haveBindings_ && KnowBindings()) ApplyInput();
  // A newly loaded scene brings its own interface: it takes the chosen size too.
  if (const rt::Scene* scene = rt::SceneManager::GetActiveScene(); scene != sizedScene_) {
    sizedScene_ = scene;
    ApplyUiScale();
  }
  TakeRebindPress();
}

void DesktopSettings::ListenForRebind() {
  rt::InputSystem* input = rt::InputSystem::Current();
  // Returning before listening_ changes leaves the mismatch in place, so TakeRebindPress tries
  // again once there is an input system.
  if (!input) return;
  listening_ = Wanted();
  switch (listening_) {
    case Listening::Key:
      input->CapturePress(rt::InputSystem::CaptureKind::Key);
      break;
    case Listening::PadButton:
      input->CapturePress(rt::InputSystem::CaptureKind::GamepadButton);
      break;
    case Listening::Nothing:
      input->CancelCapture();
      break;
  }
}

// The pad name wins if both have been set from outside.
DesktopSettings::Listening DesktopSettings::Wanted() const {
  if (!rebindingPad.empty()) return Listening::PadButton;
  return rebinding.empty() ? Listening::Nothing : Listening::Key;
}

void DesktopSettings::TakeRebindPress() {
  rt::InputSystem* input = rt::InputSystem::Current();
  if (!input) return;
  // The waiting action can also be set or cleared from outside (the console, a scenario).
  const Listening wanted = Wanted();
  // A changed wish, or a wait with no capture running, restarts the capture and leaves the press
  // to a later frame.
  if (wanted != listening_ || (wanted != Listening::Nothing && !input->capturing())) {
    ListenForRebind();
    return;
  }
  if (wanted == Listening::Nothing) return;
  // The input facility keeps the press from the game, so the key that opens the phone or
  // the pause menu only becomes the action's key here.
  const std::string press = input->TakeCapturedPress();
  if (press.empty()) return;
  // Tested before binding, so Escape cancels a wait for a pad button as well and cannot become an
  // action's key this way.
  if (press == rt::KeyName(rt::KeyCode::Escape)) {
    StopRebinding();
    return;
  }
  // Pad presses carry a four-character prefix: "pad:DPadUp" binds as "DPadUp".
  const bool pad = press.starts_with("pad:");
  // A refused key keeps the action waiting, so the player can pick another.
  const bool bound = pad ? RebindPad(rebindingPad, press.substr(4)) : Rebind(rebinding, press);
  if (bound) {
    rebinding.clear();
    rebindingPad.clear();
  }
  // Serves both outcomes: after a success the names are empty and the capture ends, after a
  // refusal a new capture starts for the same action.
  ListenForRebind();
}

}  // namespace game
