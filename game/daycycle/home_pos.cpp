#include "game/daycycle/home_pos.h"

#include "game/daycycle/city_controller.h"
#include "game/daycycle/house_manager.h"
#include "game/economy/bike_change_control.h"
#include "game/orders/order_manager.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/current_bike.h"

namespace game {

RT_INSPECT(HomePos) {
  RT_FIELDS(i, houseManager, spawnPos, exitPos, passes);
  RT_OPS(i, Enter);
}

void HomePos::OnVolumeEnter(rt::Collider& other) {
  // Only the rider on foot (tagged "Player") walks through the doors; a bike or a passer-by
  // riding into the volume does not.
  if (!other.HasTag("Player")) {
    const CurrentBike* ridden = other.object().FindInParents<CurrentBike>();
    const bool bike = ridden && ridden == CurrentBike::Instance;
    // The bike only matters at the entrance (the rider is asked off there); riding past the
    // house's exit door from the street must not start the day, least of all at night.
    if (!bike || !spawnPos) return;
  }
  Enter();
}

void HomePos::Enter() {
  if (spawnPos) {
    if (CurrentBike::Instance && CurrentBike::Instance->grab &&
        CurrentBike::Instance->grab->OnSit) {
      if (UIManager::Instance) UIManager::Instance->GetOffBike();
      return;
    }
    ++passes;
    const float hour = cityController::instance ? cityController::instance->currentHour : 0.f;
    if (hour >= cityController::kNightHour && OrderManager::Instance) {
      OrderManager::Instance->ResetGPS();
    }
    if (houseManager) houseManager->SpawnPlayer();
    if (BikeChangeControl::Instance) BikeChangeControl::Instance->RespawnBike();
  } else if (exitPos) {
    ++passes;
    if (BikeChangeControl::Instance) BikeChangeControl::Instance->RespawnBike();
    if (houseManager) houseManager->ExitRoom();
  }
}

}  // namespace game
