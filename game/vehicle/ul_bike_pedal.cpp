/*
 * Spins the pedal about its x axis by one degree per physics step for each m/s of body speed, so
 * the turning rate also depends on the step rate; otherwise it holds its angle.
 */
#include "game/vehicle/ul_bike_pedal.h"

#include "engine/inspect/inspector.h"
#include "engine/physics/physics.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {

RT_INSPECT(UL_BikePedal) {
  RT_FIELDS(i, motorCycleController, pedallar);
}

void UL_BikePedal::OnStep() {
  UL_MotorCycleController* c = motorCycleController.get();
  rt::Rigidbody* rb = c ? c->MotorRb.get() : nullptr;
  if (rb && c->Accel > 0.f && !c->IsDrifting) {
    pedallar = rb->velocity.Magnitude();
    transform().Rotate({pedallar, 0, 0});
  } else {
    pedallar = 0.f;
  }
}

}  // namespace game
