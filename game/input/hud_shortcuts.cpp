#include "game/input/hud_shortcuts.h"

#include <functional>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/inspect/inspector.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/input/input_help.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/ui/audio_control.h"
#include "game/vehicle/current_bike.h"

namespace game {
namespace {

constexpr const char* kPauseMenu = "PauseMenu";
constexpr const char* kHelpOverlay = "HelpOverlay";

// Depth first under `root` (the root included); `active` skips objects not shown.
rt::SceneObject* FindUnder(rt::Transform& root, const std::string& name, bool active) {
  rt::SceneObject& o = root.object();
  if (active && !o.IsActive()) return nullptr;
  if (o.name() == name) return &o;
  for (rt::Transform* child : root.children()) {
    if (rt::SceneObject* found = FindUnder(*child, name, active)) return found;
  }
  return nullptr;
}

// The "Grab" action went down through something other than the bike's own grab key.
bool GrabPressed() {
  if (!rt::Input::ActionPressed("Grab")) return false;
  const rt::InputSystem* system = rt::InputSystem::Current();
  const rt::ActionBinding* grab = system ? system->bindings().FindAction("Grab") : nullptr;
  if (!grab) return false;
  rt::KeyCode own = rt::KeyCode::None;
  if (CurrentBike* bike = CurrentBike::Instance) {
    if (ESGrabVehicle* g = bike->grab.get()) own = g->GrabKey;
  }
  for (const std::string& key : grab->keys) {
    if (rt::KeyFromName(key) != own && rt::Input::KeyPressed(key)) return true;
  }
  for (const std::string& button : grab->gamepadButtons) {
    if (rt::Input::GamepadButtonPressed(button)) return true;
  }
  return false;
}

}  // namespace

RT_INSPECT(HudShortcuts) {
  RT_FIELDS(i, lastTarget, actedCount, pauseReason);
  RT_OPS(i, Press, Click, Toggle);
}

rt::SceneObject* HudShortcuts::FindActive(const std::string& name) const {
  if (rt::SceneObject* o = FindUnder(transform(), name, true)) return o;
  return rt::FindObject(name);
}

rt::SceneObject* HudShortcuts::FindAny(const std::string& name) const {
  if (rt::SceneObject* o = FindUnder(transform(), name, false)) return o;
  return rt::FindObjectIncludingInactive(name);
}

bool HudShortcuts::Paused() const {
  rt::SceneObject* menu = FindAny(kPauseMenu);
  return menu && menu->IsSelfActive();
}

bool HudShortcuts::Click(std::string objectName) {
  rt::SceneObject* o = FindActive(objectName);
  rt::Button* button = o ? o->Get<rt::Button>() : nullptr;
  if (!button || !button->IsLive() || !button->IsInteractable()) return false;
  lastTarget = objectName;
  ++actedCount;
  button->onClick.Raise();
  return true;
}

bool HudShortcuts::Toggle(std::string objectName) {
  rt::SceneObject* o = FindAny(objectName);
  if (!o) return false;
  o->SetActive(!o->IsSelfActive());
  lastTarget = objectName;
  ++actedCount;
  return true;
}

bool HudShortcuts::Press(std::string action) {
  if (action == "Pause") {
    rt::SceneObject* menu = FindAny(kPauseMenu);
    if (!menu) return false;
    const bool show = !menu->IsSelfActive();
    // A pause the player asks for needs no reason; one set by PauseFor follows this.
    pauseReason.clear();
    if (rt::SceneObject* label = FindAny("PauseReason")) {
      if (auto* text = label->Get<rt::Text>()) text->text = "";
    }
    Toggle(kPauseMenu);
    rt::Time::SetScale(show ? 0.f : 1.f);
    return true;
  }
  if (action == "Help") {
    if (!Toggle(kHelpOverlay)) return false;
    // The keys may have been changed in the settings since the overlay was last shown.
    rt::SceneObject* lines = FindAny("HelpOverlay Lines");
    rt::Text* text = lines ? lines->Get<rt::Text>() : nullptr;
    if (text && lines->IsActive()) {
      std::string joined;
      for (const std::string& line : InputHelpLines())
        joined += (joined.empty() ? "" : "\n") + line;
      text->text = joined;
    }
    return true;
  }
  if (Paused()) return false;
  // The customer's rating panel first: its OK takes the pay, and nothing else is near then.
  if (action == "Interact") {
    return Click("OkButton") || Click("InteractButton") || Click("GrabButton");
  }
  if (action == "Grab") return Click("GrabButton");
  if (action == "Phone") return Click("OpenPhoneButton") || Click("ClosePhoneButton");
  if (action == "Camera") return Click("CameraButton");
  return false;
}

void HudShortcuts::PauseFor(const std::string& reason) {
  if (!Paused()) Press("Pause");
  pauseReason = reason;
  if (rt::SceneObject* label = FindAny("PauseReason")) {
    if (auto* text = label->Get<rt::Text>()) text->text = reason;
  }
}

void HudShortcuts::OnAppFocus(bool focus) {
  if (!focus) PauseFor("Paused: the game window lost the focus");
}

void HudShortcuts::OnFrame() {
  // The pad in the player's hands went away: nobody holds the bike now.
  if (rt::Input::activeGamepadLost()) PauseFor("Paused: the controller was disconnected");
  // Each action at most once a frame; the pause first, so a key pressed with it does not act.
  if (rt::Input::ActionPressed("Pause")) Press("Pause");
  if (rt::Input::ActionPressed("Help")) Press("Help");
  if (rt::Input::ActionPressed("Interact")) Press("Interact");
  if (GrabPressed()) Press("Grab");
  if (rt::Input::ActionPressed("Phone")) Press("Phone");
  if (rt::Input::ActionPressed("Camera")) Press("Camera");
  // The wheelie key sounds like the wheelie button (the bike reads the key itself).
  if (rt::Input::ActionPressed("Wheelie") && !Paused() && AudioControl::Instance) {
    const CurrentBike* bike = CurrentBike::Instance;
    if (bike && bike->grab && bike->grab->OnSit) AudioControl::Instance->PlayWheelie();
  }
}

}  // namespace game
