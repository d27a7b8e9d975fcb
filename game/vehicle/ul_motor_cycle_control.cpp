#include "game/vehicle/ul_motor_cycle_control.h"

#include "engine/inspect/inspector.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {

RT_INSPECT(BikeRequest) {
  RT_FIELDS(i, Horizontal, Vertical, Wheelie);
}

RT_INSPECT(BikeKeyboard) {
  RT_FIELDS(i, Vertical, Horizontal, Jump, LeftShift, RightShift);
  RT_OPS(i, Any);
}

RT_INSPECT(UL_MotorCycleControl) {
  RT_FIELDS(i, motorCycleController, input, crossPlatformInputManager, usedKeyboard);
}

void UL_MotorCycleControl::OnStart() {
  motorCycleController = object().Get<UL_MotorCycleController>();
  FindInput();
}

void UL_MotorCycleControl::FindInput() {
  if (input) return;
  if (UIManager* hud = UIManager::Instance) input = hud->inputBike;
}

void UL_MotorCycleControl::OnStep() {
  UL_MotorCycleController* c = motorCycleController.get();
  if (!c) return;
  FindInput();
  crossPlatformInputManager = BikeKeyboard::Read();
  InputBike* touch = input.get();
  // The step right after the keys let go still goes to the keyboard source: its zero reading
  // is what releases the hand brake and the front brake, which the touch request never sets.
  const bool keyboard = !touch || crossPlatformInputManager.Any() || usedKeyboard;
  usedKeyboard = crossPlatformInputManager.Any();
  if (keyboard) {
    c->MotorCycleControl(crossPlatformInputManager);
    c->DoWheelie(crossPlatformInputManager);
    return;
  }
  const BikeRequest request = touch->Request();
  c->MotorCycleControl(request);
  c->DoWheelie(request);
}

}  // namespace game
