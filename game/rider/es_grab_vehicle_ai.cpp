// A bike that carries a non-player rider: the rider is seated on the first frame or physics
// step, holds the seated pose, counts as the bike's character while it stays on (or lifts the
// bike it fell with), and is removed once it ends up far from the bike.

#include <cmath>

#include "engine/core/scene.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_grab_vehicle_rider.h"
#include "game/rider/es_human_enter_exit_vehicle.h"
#include "game/rider/es_rag_doll_helper.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/vehicle/ul_motor_cycle_control.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {
namespace {

// Metres from its bike beyond which a non-player rider is removed.
constexpr float kRiderLeash = 15.f;

}  // namespace

void ESGrabVehicle::SeatAiRider() {
  if (!returnUpdate) return;
  returnUpdate = false;
  rt::Transform* rider = AiTransform.get();
  if (!rider) return;
  const GrabRider r = GrabRider::Of(rider);
  r.FreezeInput(true);
  r.SetWalking(false);
  r.SetBodyColliders(false);
  if (r.seat) r.seat->grabVehicle = this;
  rider->SetParent(&transform(), true);
  rider->SetLocalPosition({});
  rider->SetLocalRotation(SitPoint ? SitPoint->localRotation() : rt::Quaternion::Identity());
  r.SetRootMotion(true);
  r.Play(EnterVehicle, 1);
  Player = AiTransform;
  OnSit = true;
  AIGrab = true;
  VehicleState = "OwnedByAI";
  GrabbedLeft = GrabbedRight = false;
  if (_vehicleType == VehicleType::Bike) {
    if (motorCycleController) motorCycleController->GetControllerType = ControllerType::AI;
    if (motorCycleControl) motorCycleControl->SetEnabled(false);
  }
}

void ESGrabVehicle::UpdateAiRider() {
  if (!OwnedByAI) return;
  rt::Transform* rider = AiTransform.get();
  float offset = 1e9f;
  const GrabRider r = GrabRider::Of(rider);
  if (rider) {
    const bool fallen = motorCycleController && motorCycleController->LooseControl;
    const rt::Vector3 d = rider->position() - transform().position();
    offset = OnSit
                 ? 0.f
                 : std::fabs(rt::Vector3::Dot(fallen ? transform().right() : transform().up(), d));
  }
  const bool frozen = r.ragDoll && r.ragDoll->FreezeControl;
  if (rider && !frozen && offset < StepHeight) {
    Player = AiTransform;
    AIGrab = true;
    return;
  }
  if (AIGrab) {
    pickfrmleft = pickfrmright = lerptositpoint = attemptpick = OnSit = Stop = SingleClick = false;
    movetopos = GrabbedLeft = GrabbedRight = false;
    r.SetRootMotion(false);
    GrabRider::Of(PlayerTransform.get()).SetRootMotion(false);
    AIGrab = false;
  }
  Player = PlayerTransform;
}

void ESGrabVehicle::HoldAiRider() {
  rt::Transform* rider = AiTransform.get();
  if (!OwnedByAI || !rider) return;
  if (OnSit && AIGrab) {
    const GrabRider r = GrabRider::Of(rider);
    if (r.animator && !r.animator->GetNextAnimatorStateInfo(0).IsName(EnterVehicle)) {
      r.Play(EnterVehicle, 1);
    }
  }
  if (rt::Vector3::Distance(rider->position(), transform().position()) > kRiderLeash) {
    if (Player.get() == rider) Player = PlayerTransform;
    rt::Destroy(&rider->object());
    AiTransform = nullptr;
  }
}

}  // namespace game
