#include "game/vehicle/current_bike.h"

#include "engine/inspect/paths.h"
#include "engine/inspect/type_info.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {

CurrentBike* CurrentBike::Instance = nullptr;

RT_INSPECT(CurrentBike) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, grab, controller, bikeAudio, skid1Audio, skid2Audio);
}

void CurrentBike::Awake() {
  Instance = this;
  // Scenarios and the console reach the bike now in the scene as "@bike".
  rt::inspect::SetAlias("bike", [] {
    return CurrentBike::Instance ? &CurrentBike::Instance->gameObject() : nullptr;
  });
  // The mount component lives with the rider's code; found by its registered type so the
  // bike does not depend on it.
  if (const rt::inspect::TypeInfo* type = rt::inspect::Registry::Find("ESGrabVehicle")) {
    for (const auto& c : gameObject().components()) {
      if (type->fromComponent && type->fromComponent(c.get())) {
        grab = c.get();
        break;
      }
    }
  }
  if (!controller) controller = gameObject().GetComponent<UL_MotorCycleController>();
}

void CurrentBike::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
