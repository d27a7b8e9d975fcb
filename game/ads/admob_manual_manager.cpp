/*
 * Maps each walk's index to an entry of a sorted list and leaves the request, the retry and the
 * index changes after a load to the base class.
 */
#include "game/ads/admob_manual_manager.h"

#include <utility>

namespace game {

RT_INSPECT(AdmobManualManager) {
  i.Base<AdmobLoaderBase>();
  RT_FIELDS(i, listManualIDFA, listManualIDRW);
  RT_OPS(i, GetFA, GetRW);
}

void AdmobManualManager::Init(std::vector<StructID> dataFA, std::vector<StructID> dataRW,
                              std::vector<StructID> /*dataBN*/, float delay) {
  listManualIDFA = std::move(dataFA);
  listManualIDRW = std::move(dataRW);
  StructID::Sort(listManualIDFA);
  StructID::Sort(listManualIDRW);
  delayTime = delay;
  StartNetwork();
}

void AdmobManualManager::Step(bool rewarded) {
  const std::vector<StructID>& list = rewarded ? listManualIDRW : listManualIDFA;
  if (list.empty()) return;
  int& index = rewarded ? indexInListRW : indexInList;
  // With three entries, indexes 0, 1 and 2 read list[2], list[1] and list[0], and 3 wraps to the
  // top. The check also catches an index left over from a longer list before a new Init.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) index = 0;
  const StructID& entry = list[list.size() - 1 - static_cast<size_t>(index)];
  (rewarded ? valueRW : valueFA) = entry.value / 1000.0;
  LoadUnit(rewarded, entry.id);
}

void AdmobManualManager::CallLoadFA() {
  Step(false);
}

void AdmobManualManager::CallLoadRW() {
  Step(true);
}

// Returning -1 tells an ad that cannot be shown from one with a floor of 0.
double AdmobManualManager::GetFA() {
  return FAReady() ? valueFA : -1.0;
}

double AdmobManualManager::GetRW() {
  return RWReady() ? valueRW : -1.0;
}

}  // namespace game
