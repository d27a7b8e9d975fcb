#include "game/vehicle/ul_motor_cycle_control.h"

#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {

RT_INSPECT(BikeRequest) {
  RT_FIELDS(i, Horizontal, Vertical, Wheelie);
}

RT_INSPECT(BikeKeyboard) {
  RT_FIELDS(i, Vertical, Horizontal, Jump, LeftShift, RightShift);
}

RT_INSPECT(UL_MotorCycleControl) {
  RT_FIELDS(i, motorCycleController, useTouchRequest, input, crossPlatformInputManager);
}

void UL_MotorCycleControl::Start() {
  motorCycleController = gameObject().GetComponent<UL_MotorCycleController>();
}

void UL_MotorCycleControl::FixedUpdate() {
  UL_MotorCycleController* c = motorCycleController.get();
  if (!c) return;
  if (useTouchRequest) {
    c->MotorCycleControl(input);
    c->DoWheelie(input);
    return;
  }
  crossPlatformInputManager = BikeKeyboard::Read();
  c->MotorCycleControl(crossPlatformInputManager);
  c->DoWheelie(crossPlatformInputManager);
}

}  // namespace game
