/*
 * Takes a snapshot of plain pointers from the published instances and answers the bot's questions
 * from it. Read fills the pointers, and the queries then work out the rider's state, where the
 * food is, the leg of the order and the positions without looking anything up again. Each query
 * tests a pointer before following it, so a missing part gives false, zero, the origin or null.
 */
#include "game/autopilot/autopilot_world.h"

#include "game/economy/money.h"
#include "game/orders/order_manager.h"
#include "game/rider/bag.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_ik_rider.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/current_bike.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {

AutopilotWorld AutopilotWorld::Read() {
  AutopilotWorld w;
  if (UIManager* ui = UIManager::Instance) w.walker = ui->playerControl.get();
  if (CurrentBike* bike = CurrentBike::Instance) {
    w.grab = bike->grab.get();
    w.motor = bike->controller.get();
    w.bag = bike->bag.get();
    // The grab component can supply the controller when the bike record has none.
    if (!w.motor && w.grab) w.motor = w.grab->motorCycleController.get();
  }
  w.orders = OrderManager::Instance;
  return w;
}

bool AutopilotWorld::Seated() const {
  return grab && grab->OnSit && !grab->Umount;
}

bool AutopilotWorld::OnFoot() const {
  if (!walker || !walker->enabled() || walker->ReturnControls) return false;
  // The boarding and dismounting flags rule out both this and Seated, so during a transition
  // neither may hold. With no grab component the rider counts as on foot.
  return !grab || (!grab->lerptositpoint && !grab->movetopos && !grab->Umount && !grab->OnSit);
}

bool AutopilotWorld::FoodInHand() const {
  if (!walker || !walker->targetHold) return false;
  if (walker->ik && walker->ik->carryFood) return true;
  // Food attached directly under the hand counts even when the carrying flag is not set.
  return walker->handHold && walker->targetHold->transform().parent() == walker->handHold.get();
}

bool AutopilotWorld::FoodInBag() const {
  return bag && bag->item;
}

// The delivery leg wins when both points show, so the two legs are never true together.
bool AutopilotWorld::PickupLeg() const {
  return orders && orders->currentPickupSpot && orders->currentPickupSpot->IsActive() &&
         !DeliveryLeg();
}

bool AutopilotWorld::DeliveryLeg() const {
  return orders && orders->currentDropoffSpot && orders->currentDropoffSpot->object().IsActive() &&
         !orders->currentDropoffSpot->isDone;
}

float AutopilotWorld::Cash() const {
  return orders && orders->money ? orders->money->m_cash : 0.f;
}

rt::Vector3 AutopilotWorld::RiderPosition() const {
  return walker ? walker->transform().position() : rt::Vector3{};
}

rt::Transform* AutopilotWorld::BikeTransform() const {
  if (motor) return &motor->transform();
  if (grab) return &grab->transform();
  return nullptr;
}

rt::Vector3 AutopilotWorld::BikePosition() const {
  rt::Transform* t = BikeTransform();
  return t ? t->position() : rt::Vector3{};
}

}  // namespace game
