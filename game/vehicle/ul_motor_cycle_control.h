#pragma once
// The input bridge: every physics step while a player rides, it hands the rider's request to
// the controller on the same object, then the wheelie request. Mounting enables it and
// dismounting disables it, so a riderless bike keeps the request values it was left with.
//
// Two sources feed it: the HUD's touch request record (InputBike: buttons or tilt) and the
// keyboard / gamepad (W/S or arrows and the triggers: throttle and reverse, A/D and the left
// stick: steering, Space / A: hand brake, left shift: wheelie, right shift: front brake). A
// step in which any keyboard / gamepad value is non-zero is driven by them, every other step
// by the touch request, so either can be used at any moment.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "game/input/input_bike.h"
#include "game/vehicle/bike_request.h"

namespace game {

class UL_MotorCycleController;

class UL_MotorCycleControl : public rt::Component {
  RT_INSPECTABLE(UL_MotorCycleControl)
 public:
  /// The controller on the same object (found on start); none makes the bridge idle.
  rt::Ref<UL_MotorCycleController> motorCycleController;
  /// The HUD's single touch request record (UIManager::Instance->inputBike), looked up on
  /// start and again on later steps until found; none leaves the keyboard / gamepad alone.
  rt::Ref<InputBike> input;
  /// The keyboard / gamepad reading of the latest step.
  BikeKeyboard crossPlatformInputManager;
  /// The latest step was driven by the keyboard / gamepad.
  bool usedKeyboard = false;

  void OnStart() override;
  void OnStep() override;
  /// Before the controller, so a request acts in the same step.
  int RunOrder() const override { return -100; }

 private:
  void FindInput();
};

}  // namespace game
