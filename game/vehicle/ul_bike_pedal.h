#pragma once
// A pedal or crank model that turns with the bike's speed while the rider pulls away.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

class UL_MotorCycleController;

class UL_BikePedal : public rt::Component {
  RT_INSPECTABLE(UL_BikePedal)
 public:
  /// The bike's controller; none keeps the pedal still.
  rt::Ref<UL_MotorCycleController> motorCycleController;
  /// The last spin step in degrees (the body's speed in m/s), 0 while coasting or drifting.
  float pedallar = 0;

  void OnStep() override;
};

}  // namespace game
