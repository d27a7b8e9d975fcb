#include "game/traffic/destroy_ai.h"

#include "engine/core/scene.h"
#include "engine/inspect/type_info.h"

namespace game {

RT_INSPECT(DestroyAi) {
  (void)i;  // no fields: the zone is its trigger volume
}

void DestroyAi::OnVolumeEnter(rt::Collider& other) {
  if (!other.object().HasTag("AIVehicle")) return;
  rt::Destroy(&other.object());
}

}  // namespace game
