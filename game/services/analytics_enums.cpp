/*
 * Maps enumeration values to the texts used as event and parameter names. Each NameOf overload
 * owns a table indexed by the enumerator's number and leaves the range check to Lookup. Table
 * order must therefore match the enumeration in the header: moving an enumerator without moving
 * its text sends the wrong name.
 */
#include "game/services/analytics_enums.h"

#include <array>
#include <cstddef>

namespace game {
namespace {

template <class E, size_t N>
const char* Lookup(const std::array<const char*, N>& names, E value) {
  const auto i = static_cast<size_t>(static_cast<int>(value));
  // The result for a bad number is an empty text, not null. With the seven Order_status names, 6
  // gives "claim", while 7 and -1 give "".
  return static_cast<int>(value) >= 0 && i < N ? names[i] : "";
}

}  // namespace

const char* NameOf(FireBaseEventName value) {
  static constexpr std::array<const char*, 6> kNames = {
      "Screen_Lobby", "Order_status", "Bike_status", "ads_status", "Tutorials", "TE_status"};
  return Lookup(kNames, value);
}

const char* NameOf(Order_status value) {
  // The size is written out, so raising it without adding a text would leave a null pointer in the
  // last slot.
  static constexpr std::array<const char*, 7> kNames = {"number", "check",    "accept", "decline",
                                                        "pick",   "delivery", "claim"};
  return Lookup(kNames, value);
}

const char* NameOf(Bike_status value) {
  static constexpr std::array<const char*, 2> kNames = {"click_shop", "buy_bike"};
  return Lookup(kNames, value);
}

const char* NameOf(Tutorials value) {
  static constexpr std::array<const char*, 8> kNames = {
      "tutShowBike",     "tutGetOnBike", "tutOpenPhone", "tutAcceptPhone",
      "tutTurnOffPhone", "tutSwitchCam", "tutShop",      "tutNight"};
  return Lookup(kNames, value);
}

const char* NameOf(TE_status value) {
  static constexpr std::array<const char*, 10> kNames = {
      "Played_10s", "Played_20s",  "Played_30s",  "Played_45s",  "Played_60s",
      "Played_90s", "Played_120s", "Played_180s", "Played_300s", "Played_600s"};
  return Lookup(kNames, value);
}

const char* NameOf(adType value) {
  static constexpr std::array<const char*, 2> kNames = {"rw", "fa"};
  return Lookup(kNames, value);
}

}  // namespace game
