/*
 * Polls the rider's keyboard or gamepad into a plain snapshot of five numbers, which keeps nothing
 * between calls. Three come straight from named axes, the two shift values through ActionOrKey.
 */
#include "game/vehicle/bike_request.h"

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "game/input/es_cross_platform_input_manager.h"

namespace game {
namespace {

// The named action when the bindings have it, else the key the bike always used.
float ActionOrKey(std::string_view action, rt::KeyCode key) {
  const rt::InputSystem* system = rt::InputSystem::Current();
  // A bound action that is not held gives 0 and does not fall through to the key, so a rebinding
  // fully replaces shift.
  if (system && system->bindings().FindAction(action)) {
    return rt::Input::ActionHeld(action) ? 1.f : 0.f;
  }
  return ESCrossPlatformInputManager::GetInputAxisRaw(key);
}

}  // namespace

BikeKeyboard BikeKeyboard::Read() {
  BikeKeyboard k;
  k.Vertical = ESCrossPlatformInputManager::GetAxis("Vertical", false);
  k.Horizontal = ESCrossPlatformInputManager::GetAxis("Horizontal", false);
  k.Jump = ESCrossPlatformInputManager::GetAxis("Jump", false);
  k.LeftShift = ActionOrKey("Wheelie", rt::KeyCode::LeftShift);
  k.RightShift = ActionOrKey("FrontBrake", rt::KeyCode::RightShift);
  return k;
}

bool BikeKeyboard::Any() const {
  return Vertical != 0 || Horizontal != 0 || Jump != 0 || LeftShift != 0 || RightShift != 0;
}

}  // namespace game
