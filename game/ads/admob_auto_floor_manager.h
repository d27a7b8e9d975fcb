#pragma once
// The ad network's floor tiers (typeMediation 2): each walk goes from the highest floor of its
// ladder to the lowest, then tries `idHi`, then `idMe`; when every step has failed it pauses
// `delayReload` seconds of game time and starts again from the top.

#include "game/ads/admob_loader_base.h"
#include "game/ads/data_admob_auto_floor.h"

namespace game {

class AdmobAutoFloorManager : public AdmobLoaderBase {
  RT_INSPECTABLE(AdmobAutoFloorManager)
 public:
  /// The interstitial and rewarded ladders (lists sorted by value ascending).
  DataAdmobAutoFloor listManualIDFA, listManualIDRW;
  /// Seconds of game time before a walk starts over after a whole failed pass
  /// (`timeDelayReload`; at least the back-off of the failures so far).
  float delayReload = 0;

  /// Stores and sorts the ladders (`dataBN` is not used) and starts the ad network unless this
  /// loader started it before.
  void Init(DataAdmobAutoFloor dataFA, DataAdmobAutoFloor dataRW, DataAdmobAutoFloor dataBN,
            float delayTime, float delayReload);
  void CallLoadFA() override;
  void CallLoadRW() override;
  /// The held interstitial / rewarded ad can be shown.
  bool GetFA();
  bool GetRW();

 private:
  void Step(bool rewarded);
};

}  // namespace game
