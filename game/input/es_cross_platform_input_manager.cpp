/*
 * Forwards each query straight to rt::Input and keeps no state of its own, so an answer reflects
 * what rt::Input reports at the moment of the call.
 */
#include "game/input/es_cross_platform_input_manager.h"

#include "engine/input/input.h"

namespace game {

float ESCrossPlatformInputManager::GetAxis(std::string_view AxisName, bool IsRaw) {
  return rt::Input::Axis(AxisName, IsRaw);
}

bool ESCrossPlatformInputManager::GetKey(rt::KeyCode keycode) {
  return rt::Input::KeyHeld(keycode);
}

bool ESCrossPlatformInputManager::GetKeyDown(rt::KeyCode keycode) {
  return rt::Input::KeyPressed(keycode);
}

float ESCrossPlatformInputManager::GetInputAxisRaw(rt::KeyCode keytype) {
  return rt::Input::KeyHeld(keytype) ? 1.f : 0.f;
}

}  // namespace game
