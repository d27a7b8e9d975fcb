/*
 * Aligns a seated character's body with the bike's SitPoint during the animator's IK pass, reading
 * the seated flag from the bike it refers to.
 */
#include "game/rider/es_human_enter_exit_vehicle.h"

#include "engine/inspect/inspector.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/vehicle/current_bike.h"

namespace game {

RT_INSPECT(ES_HumanEnter_Exit_Vehicle) {
  RT_FIELDS(i, grabVehicle, GrabBtn, animator);
}

void ES_HumanEnter_Exit_Vehicle::OnStart() {
  if (!animator) animator = object().Get<rt::Animator>();
  if (GrabBtn) GrabBtn->SetActive(false);
}

void ES_HumanEnter_Exit_Vehicle::OnPoseIK(int) {
  ESGrabVehicle* bike = grabVehicle.get();
  // With no bike set, this pass only adopts the current one; alignment can start on the next pass.
  if (!bike) {
    if (CurrentBike::Instance) grabVehicle = CurrentBike::Instance->grab;
    return;
  }
  if (!bike->OnSit || !bike->SitPoint || !animator) return;
  if (bike->UseSitpoint) animator->SetBodyPosition(bike->SitPoint->position());
  animator->SetBodyRotation(bike->SitPoint->rotation());
}

}  // namespace game
