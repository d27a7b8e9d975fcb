/*
 * Drives the lights in two layers: TrafficLightCycle gives play to the group whose turn it is, and
 * each TrafficManager copies its switches to its lights every frame. The lights time green and
 * yellow themselves.
 */
#include "game/traffic/traffic_manager.h"

#include "engine/inspect/type_info.h"
#include "game/traffic/es_traffic_lght_ctrl.h"

namespace game {

RT_INSPECT(TrafficManager) {
  RT_FIELDS(i, trafficlights, Stop, play, S_time, UseLight);
}

RT_INSPECT(TrafficLightCycle) {
  RT_FIELDS(i, groups, phaseSeconds, current, timer);
  RT_OPS(i, NextPhase);
}

void TrafficManager::OnFrame() {
  if (trafficlights.empty()) return;
  for (const rt::Ref<ESTrafficLghtCtrl>& ref : trafficlights) {
    ESTrafficLghtCtrl* light = ref.get();
    if (!light) continue;
    if (Stop) {
      // simulate and slowdowntime keep their values, so a running light can pick up its cycle once
      // Stop is lifted.
      light->Halt = true;
      continue;
    }
    light->Halt = false;
    light->UseLights = UseLight;
    if (play) {
      light->simulate = true;
      light->slowdowntime = S_time;
    } else {
      light->simulate = false;
    }
  }
}

void TrafficLightCycle::Apply() {
  for (size_t g = 0; g < groups.size(); ++g) {
    // Rewritten every frame, so a play value set elsewhere on a group does not last. An empty slot
    // still gets its turn, during which the other groups idle.
    if (TrafficManager* m = groups[g].get()) m->play = static_cast<int>(g) == current;
  }
}

void TrafficLightCycle::NextPhase() {
  timer = 0;
  // With three groups, 2 is followed by (2 + 1) % 3 = 0. The empty check avoids a modulo by zero.
  current = groups.empty() ? 0 : (current + 1) % static_cast<int>(groups.size());
  Apply();
}

void TrafficLightCycle::OnFrame() {
  if (groups.empty()) return;
  timer += rt::Time::frameDelta();
  // With phaseSeconds at 0 or less the turn moves only when NextPhase is called directly.
  if (phaseSeconds > 0 && timer >= phaseSeconds) {
    NextPhase();
  } else {
    Apply();
  }
}

}  // namespace game
