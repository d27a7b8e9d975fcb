// The driver bot's errands between orders, as a player runs them: when the tank runs low it
// rides into the gas station (the station's popup is answered in autopilot_day.cpp: pay 20$,
// or the rewarded refill when short of cash), and when the wallet holds enough for a faster bike
// it opens the garage and presses that bike's Buy.

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/autopilot/autopilot.h"
#include "game/autopilot/autopilot_world.h"
#include "game/daycycle/city_controller.h"
#include "game/economy/bike_change_control.h"
#include "game/economy/popup_shop.h"
#include "game/economy/ui_gas_pos.h"
#include "game/orders/order_manager.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// Metres from the station's middle within which the bike is in its trigger.
constexpr float kStationReach = 4.f;
// Game seconds before a refuel that did not happen is tried again.
constexpr float kRefuelRetry = 60.f;
// Seconds between two presses in the garage while waiting for their effect.
constexpr float kShopPressGap = 0.6f;

bool Daytime() {
  return !cityController::instance ||
         cityController::instance->currentHour < cityController::kNightHour;
}

// The catalogue's speed of the bike being ridden (0 when unknown).
float RiddenSpeed(const OrderManager& om) {
  const BikeChangeControl* garage = BikeChangeControl::Instance;
  const int index = garage ? garage->currentBike : 0;
  const auto& list = om.bikes.BikeList;
  return index >= 0 && static_cast<size_t>(index) < list.size()
             ? list[static_cast<size_t>(index)].Speed
             : 0.f;
}

}  // namespace

float Autopilot::Fuel() {
  return UIManager::Instance ? UIManager::Instance->gas : 100.f;
}

bool Autopilot::StationSpot(rt::Vector3& spot) {
  const UIManager* ui = UIManager::Instance;
  const UiGasPos* marker = ui ? ui->uiGasPos.get() : nullptr;
  if (!marker || !marker->gas1) return false;
  spot = marker->gas1->transform().position();
  return true;
}

bool Autopilot::WantsFuel() const {
  rt::Vector3 station;
  return Fuel() < refuelBelow && Daytime() && rt::Time::game() >= refuelRetryAt_ &&
         StationSpot(station);
}

int Autopilot::BikeToBuy() const {
  const OrderManager* om = OrderManager::Instance;
  if (!om || !BikeChangeControl::Instance || !Daytime()) return -1;
  const float spare = AutopilotWorld::Read().Cash() - cashReserve;
  const float ridden = RiddenSpeed(*om);
  int best = -1;
  const auto& list = om->bikes.BikeList;
  for (size_t i = 0; i < list.size(); ++i) {
    if (BikeChangeControl::Owned(static_cast<int>(i)) || list[i].price > spare ||
        list[i].Speed <= ridden) {
      continue;
    }
    if (best < 0 || list[i].Speed > list[static_cast<size_t>(best)].Speed) {
      best = static_cast<int>(i);
    }
  }
  return best;
}

bool Autopilot::DecideErrands() {
  const AutopilotWorld w = AutopilotWorld::Read();
  if (!w.Seated() && !w.OnFoot()) {
    // Getting on or off (a lifted bike hands the rider back seated): let it finish first.
    if (!WantsFuel() || !w.grab) return false;
    errand_ = Errand::Fuel;
    Enter(w.grab->Umount ? AutopilotPhase::Dismount : AutopilotPhase::Mount);
    return true;
  }
  // The garage first: a faster bike also makes the ride to the station shorter.
  if (w.Cash() != shopCheckedCash_ && BikeToBuy() >= 0 && Shown("ShopButton")) {
    Enter(AutopilotPhase::Shop, "a faster bike is affordable");
    return true;
  }
  if (!WantsFuel()) return false;
  rt::Vector3 station;
  StationSpot(station);
  errand_ = Errand::Fuel;
  if (!w.Seated()) {
    Enter(AutopilotPhase::WalkToBike, "to the gas station");
    return true;
  }
  if (Flat(w.BikePosition(), station) > kStationReach) {
    StartRide(station);
    return true;
  }
  // In the station and no popup came: the trigger only notices a bike that rides in.
  rt::Log::Info("autopilot: no refuelling at the station; trying again later");
  refuelRetryAt_ = rt::Time::game() + kRefuelRetry;
  errand_ = Errand::None;
  return false;
}

void Autopilot::StepShop() {
  Release();
  const float now = rt::Time::game();
  if (now - actionTime_ < kShopPressGap) return;
  const int wanted = BikeToBuy();
  const bool open = Shown("PopupShop");
  if (!open) {
    // Bought (the garage closes itself) or not affordable any more: back to the orders.
    if (wanted < 0 || actionTries_ > 0) {
      shopCheckedCash_ = AutopilotWorld::Read().Cash();
      return Decide();
    }
    ++actionTries_;
    actionTime_ = now;
    if (!Click("ShopButton")) {
      shopCheckedCash_ = AutopilotWorld::Read().Cash();
      return Decide();
    }
    return;
  }
  actionTime_ = now;
  const std::string buy = "BuyButton " + std::to_string(wanted);
  if (wanted >= 0 && actionTries_ < 3 && Shown(buy)) {
    ++actionTries_;
    if (Click(buy)) {
      ++bikesBought;
      rt::Log::Info("autopilot " + Clock() + ": bought bike " + std::to_string(wanted));
    }
    return;
  }
  shopCheckedCash_ = AutopilotWorld::Read().Cash();
  Click("ShopClose");
}

}  // namespace game
