#include "game/economy/trigger_gas.h"

#include "game/ui/ui_manager.h"

namespace game {

RT_INSPECT(TriggerGas) {
  RT_FIELDS(i, entries);
}

void TriggerGas::OnVolumeEnter(rt::Collider& /*other*/) {
  ++entries;
  if (UIManager::Instance) UIManager::Instance->ShowFillGas(false);
}

}  // namespace game
