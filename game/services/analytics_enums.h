#pragma once
// The analytics vocabulary: every event and parameter name is the name of one of these values,
// spelled exactly as the analytics service must receive it.

#include <string>

namespace game {

/// Event names of the gameplay events.
enum class FireBaseEventName {
  Screen_Lobby = 0,
  Order_status = 1,
  Bike_status = 2,
  ads_status = 3,
  Tutorials = 4,
  TE_status = 5,
};

/// Parameter names of the "Order_status" event. `number` and `claim` are never sent.
enum class Order_status {
  number = 0,
  check = 1,
  accept = 2,
  decline = 3,
  pick = 4,
  delivery = 5,
  claim = 6,
};

/// Parameter names of the "Bike_status" event.
enum class Bike_status {
  click_shop = 0,
  buy_bike = 1,
};

/// Parameter names of the "Tutorials" event: one per tutorial hint.
enum class Tutorials {
  tutShowBike = 0,
  tutGetOnBike = 1,
  tutOpenPhone = 2,
  tutAcceptPhone = 3,
  tutTurnOffPhone = 4,
  tutSwitchCam = 5,
  tutShop = 6,
  tutNight = 7,
};

/// Parameter names of the "TE_status" event: the play-time milestones of a first run.
enum class TE_status {
  Played_10s = 0,
  Played_20s = 1,
  Played_30s = 2,
  Played_45s = 3,
  Played_60s = 4,
  Played_90s = 5,
  Played_120s = 6,
  Played_180s = 7,
  Played_300s = 8,
  Played_600s = 9,
};

/// The ad kind of the "ads_status" event: rewarded or full-screen interstitial.
enum class adType {
  rw = 0,
  fa = 1,
};

/// The value's name as sent to the analytics service; "" for a number outside the enumeration
/// (a scenario may pass any number).
const char* NameOf(FireBaseEventName value);
const char* NameOf(Order_status value);
const char* NameOf(Bike_status value);
const char* NameOf(Tutorials value);
const char* NameOf(TE_status value);
const char* NameOf(adType value);

}  // namespace game
