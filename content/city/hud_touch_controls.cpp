/*
 * Finds the on-screen controls by name and hands a UiGroup for each to a TouchControls component
 * on the HUD.
 */
#include "content/city/hud_touch_controls.h"

#include "engine/core/scene.h"
#include "engine/ui/ui_group.h"
#include "game/ui/touch_controls.h"

namespace content {

void HudTouchControls::Build(rt::SceneObject& hud) {
  auto& controls = hud.Add<game::TouchControls>();
  for (const char* name :
       {"Joystick", "JumpButton", "LeftButton", "RightButton", "ThrottleButton", "BrakeButton",
        "WheelieButton", "TiltThrottleButton", "TiltBrakeButton", "TiltWheelieButton"}) {
    // Looks under the HUD first, then through the scene with inactive objects included; a name
    // found nowhere is skipped.
    rt::Transform* t = hud.transform().Find(name);
    rt::SceneObject* o = t ? &t->object() : rt::FindObjectIncludingInactive(name);
    if (!o) continue;
    // Reuses a group the control already has instead of adding a second.
    rt::UiGroup* group = o->Get<rt::UiGroup>();
    if (!group) group = &o->Add<rt::UiGroup>();
    controls.groups.emplace_back(group);
  }
}

}  // namespace content
