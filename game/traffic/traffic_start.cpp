/*
 * Hands the traffic system its car templates and limits once at the start, then has it load cars
 * after a real-time delay.
 */
#include "game/traffic/traffic_start.h"

#include "engine/core/log.h"
#include "engine/inspect/type_info.h"
#include "game/rider/template_library.h"

namespace game {

RT_INSPECT(TrafficStart) {
  RT_FIELDS(i, system, drivingSide, firstSpawnDelay, maxVehiclesNearPlayer);
}

void TrafficStart::OnStart() {
  if (!system) system = object().Get<rt::TrafficSystem>();
  rt::TrafficSystem* kit = system.get();
  if (!kit) {
    rt::Log::Error("TrafficStart: no traffic system on '" + object().name() + "'; no traffic");
    return;
  }
  kit->vehicleTemplates = TemplateLibrary::LoadAll("CarsSpawn");
  if (kit->vehicleTemplates.empty()) {
    // This is only logged: the remaining settings are still applied and the loading is still
    // scheduled.
    rt::Log::Error("TrafficStart: the folder 'CarsSpawn' holds no car templates; no traffic");
  }
  kit->spawnCounter = 0;
  kit->maxVehiclesNearPlayer = maxVehiclesNearPlayer;
  const rt::DrivingSide side = drivingSide;
  rt::Ref<rt::TrafficSystem> target = system;
  // The side is copied, so changing drivingSide after the start does not affect this load. The
  // system is tested again because it may be gone when the delay ends.
  CallLaterReal("StartLoadingCars", firstSpawnDelay, [target, side] {
    if (target) target->StartLoadingCars(side);
  });
}

}  // namespace game
