#pragma once
// The input bridge: every physics step while a player rides, it hands the rider's request to
// the controller on the same object, then the wheelie request. Mounting enables it and
// dismounting disables it, so a riderless bike keeps the request values it was left with.
//
// Until the touch controls publish their request record, the bridge reads the keyboard /
// controller axes (W/S or arrows: throttle and reverse, A/D: steering, Space: hand brake,
// left shift: wheelie, right shift: front brake) through the controller's keyboard source.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "game/vehicle/bike_request.h"

namespace game {

class UL_MotorCycleController;

class UL_MotorCycleControl : public rt::Component {
  RT_INSPECTABLE(UL_MotorCycleControl)
 public:
  /// The controller on the same object (found on start); none makes the bridge idle.
  rt::Ref<UL_MotorCycleController> motorCycleController;
  /// When set, the touch request is handed over instead of the keyboard axes.
  bool useTouchRequest = false;
  /// The touch request record (filled by the rider's input layer while useTouchRequest).
  BikeRequest input;
  /// The keyboard reading of the latest step.
  BikeKeyboard crossPlatformInputManager;

  void Start() override;
  void FixedUpdate() override;
  /// Before the controller, so a request acts in the same step.
  int ExecutionOrder() const override { return -100; }
};

}  // namespace game
