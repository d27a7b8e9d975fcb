/*
 * Maps each ad position to its text key through a table indexed by the enum value.
 */
#include "game/ads/ads_pos.h"

#include <array>
#include <cstddef>

namespace game {

const char* NameOf(AdsPos pos) {
  // Order must follow the AdsPos values: breaktime is 4, so it sits fifth. A swapped entry would
  // silently select another position's row.
  static constexpr std::array<const char*, 24> kNames = {
      "btnaccept",   "btndecline",  "btnclose",    "btnsetting",      "breaktime",  "btnPlay",
      "btnPhone",    "btnRide",     "btnBuy",      "btnShop",         "btnGasFA",   "btnSwitchCam",
      "btnGrabBike", "btnGasRW",    "rwMoney",     "rwRent",          "rwCash",     "rwNoAds8",
      "rwNoAds5",    "btnInteract", "btnComplete", "btnSleepOutSide", "btnSummary", "rwBike"};
  const int i = static_cast<int>(pos);
  return i >= 0 && static_cast<size_t>(i) < kNames.size() ? kNames[static_cast<size_t>(i)] : "";
}

}  // namespace game
