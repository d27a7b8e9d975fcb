#pragma once
// The positions at which the game may offer an ad. A position's name is also the key of its row
// in the per-position ad table ("dataAdsConfig").

namespace game {

enum class AdsPos {
  btnaccept = 0,
  btndecline = 1,
  btnclose = 2,
  btnsetting = 3,
  breaktime = 4,
  btnPlay = 5,
  btnPhone = 6,
  btnRide = 7,
  btnBuy = 8,
  btnShop = 9,
  btnGasFA = 10,
  btnSwitchCam = 11,
  btnGrabBike = 12,
  btnGasRW = 13,
  rwMoney = 14,
  rwRent = 15,
  rwCash = 16,
  rwNoAds8 = 17,
  rwNoAds5 = 18,
  btnInteract = 19,
  btnComplete = 20,
  btnSleepOutSide = 21,
  btnSummary = 22,
  rwBike = 23,
};

/// The position's name ("btnPlay"); "" for a number outside the enumeration, which matches no
/// row of the table.
const char* NameOf(AdsPos pos);

}  // namespace game
