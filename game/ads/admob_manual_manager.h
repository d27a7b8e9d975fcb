#pragma once
// The ad network's manual ID list (typeMediation 1): each walk cycles through its list without
// end, from the highest floor to the lowest and then from the highest again.

#include <vector>

#include "game/ads/admob_loader_base.h"
#include "game/ads/struct_id.h"

namespace game {

class AdmobManualManager : public AdmobLoaderBase {
  RT_INSPECTABLE(AdmobManualManager)
 public:
  /// The interstitial and rewarded lists, sorted by value ascending.
  std::vector<StructID> listManualIDFA, listManualIDRW;

  /// Stores and sorts the lists (`dataBN` is not used) and starts the ad network unless this
  /// loader started it before.
  void Init(std::vector<StructID> dataFA, std::vector<StructID> dataRW,
            std::vector<StructID> dataBN, float delayTime);
  void CallLoadFA() override;
  void CallLoadRW() override;
  /// valueFA while the held interstitial can be shown, else -1.
  double GetFA();
  /// valueRW while the held rewarded ad can be shown, else -1.
  double GetRW();

 protected:
  std::string RewardedPaidPlatform() const override { return ""; }
  bool LogsRewardedShow() const override { return true; }

 private:
  void Step(bool rewarded);
};

}  // namespace game
