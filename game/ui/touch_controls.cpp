/*
 * Makes the touch groups visible or transparent according to the kind of input that arrives. Each
 * frame looks for a new touch first and for desk input only when there was none, so a touch wins
 * if both come together. OnFrame calls Show only when the state in shown has to change.
 */
#include "game/ui/touch_controls.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/inspect/inspector.h"

namespace game {

RT_INSPECT(TouchControls) {
  RT_FIELDS(i, groups, shown);
  RT_OPS(i, Show);
}

namespace {

bool TouchBegan() {
  for (const rt::Touch& t : rt::Input::touches()) {
    // Finger 0 is the mouse.
    if (t.fingerId > 0 && t.phase == rt::TouchPhase::Began) return true;
  }
  return false;
}

bool DeskInput() {
  if (rt::Input::anyKeyDown() || rt::Input::MousePressed(0) || rt::Input::MousePressed(1)) {
    return true;
  }
  if (!rt::Input::gamepadConnected()) return false;
  for (const char* b : {"A", "B", "X", "Y", "Start", "Back", "LeftShoulder", "RightShoulder"}) {
    if (rt::Input::GamepadButtonPressed(b)) return true;
  }
  // Sticks count past half travel in either direction, so slight drift at rest doesn't register.
  return std::fabs(rt::Input::GamepadAxis("LeftX")) > 0.5f ||
         std::fabs(rt::Input::GamepadAxis("LeftY")) > 0.5f ||
         rt::Input::GamepadAxis("TriggerRight") > 0.5f;
}

}  // namespace

void TouchControls::OnFrame() {
  if (TouchBegan()) {
    if (!shown) Show(true);
  } else if (shown && DeskInput()) {
    Show(false);
  }
}

void TouchControls::Show(bool on) {
  shown = on;
  for (const rt::Ref<rt::UiGroup>& g : groups) {
    if (g) g->alpha = on ? 1.f : 0.f;
  }
}

}  // namespace game
