#include "game/economy/trigger_gas.h"

#include "game/ui/ui_manager.h"
#include "game/vehicle/current_bike.h"

namespace game {

RT_INSPECT(TriggerGas) {
  RT_FIELDS(i, entries);
}

void TriggerGas::OnVolumeEnter(rt::Collider& other) {
  // Only the rider, on foot or on the current bike, comes for fuel: a car or a passer-by
  // crossing the forecourt must not stop the clock behind the player's back.
  const bool rider = other.HasTag("Player");
  const CurrentBike* ridden = other.object().FindInParents<CurrentBike>();
  const bool bike = ridden && ridden == CurrentBike::Instance;
  if (!rider && !bike) return;
  ++entries;
  if (UIManager::Instance) UIManager::Instance->ShowFillGas(false);
}

}  // namespace game
