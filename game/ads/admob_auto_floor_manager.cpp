/*
 * Picks the unit for the next step of an interstitial or rewarded walk and hands it to the base
 * class, which requests it. The base class moves the index on after a failure and back to 0 after
 * a fill; Step maps that index to a unit or to a pause.
 */
#include "game/ads/admob_auto_floor_manager.h"

#include <utility>

namespace game {

RT_INSPECT(AdmobAutoFloorManager) {
  i.Base<AdmobLoaderBase>();
  RT_FIELDS(i, listManualIDFA, listManualIDRW, delayReload);
  RT_OPS(i, GetFA, GetRW);
}

void AdmobAutoFloorManager::Init(DataAdmobAutoFloor dataFA, DataAdmobAutoFloor dataRW,
                                 DataAdmobAutoFloor /*dataBN*/, float delay, float reload) {
  listManualIDFA = std::move(dataFA);
  listManualIDRW = std::move(dataRW);
  StructID::Sort(listManualIDFA.listManualID);
  StructID::Sort(listManualIDRW.listManualID);
  delayTime = delay;
  delayReload = reload;
  StartNetwork();
}

// With three floors, indexes 0, 1 and 2 read list[2], list[1] and list[0], 3 asks for idHi, 4 for
// idMe, and 5 ends the pass.
void AdmobAutoFloorManager::Step(bool rewarded) {
  const DataAdmobAutoFloor& ladder = rewarded ? listManualIDRW : listManualIDFA;
  const auto& list = ladder.listManualID;
  if (list.empty() && ladder.idHi.empty() && ladder.idMe.empty()) return;
  const int n = static_cast<int>(list.size());
  int& index = rewarded ? indexInListRW : indexInList;
  if (index < 0) index = 0;
  // The index returns to 0 before the pause, so the scheduled call starts at the top. The failure
  // count carries on across passes: after five failures a delayReload of 10 still waits 32
  // seconds.
  if (index >= n + 2) {
    index = 0;
    ScheduleStep(rewarded, StepDelay(delayReload, rewarded ? retryAttemptRW : retryAttemptFA));
    return;
  }
  if (index < n) {
    const StructID& entry = list[static_cast<size_t>(n - 1 - index)];
    (rewarded ? valueRW : valueFA) = entry.value / 1000.0;
    LoadUnit(rewarded, entry.id);
  } else {
    // The high and medium tiers keep the value of the last floor asked.
    LoadUnit(rewarded, index == n ? ladder.idHi : ladder.idMe);
  }
}

void AdmobAutoFloorManager::CallLoadFA() {
  Step(false);
}

void AdmobAutoFloorManager::CallLoadRW() {
  Step(true);
}

bool AdmobAutoFloorManager::GetFA() {
  return FAReady();
}

bool AdmobAutoFloorManager::GetRW() {
  return RWReady();
}

}  // namespace game
