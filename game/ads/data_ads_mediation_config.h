#pragma once
// The ads mediation settings: which back end runs the ads and with which ad units, read from
// the JSON of the remote value "my_mediation" (member names without regard to letter case;
// absent members keep the values of a new record: 0, false, "" and empty lists).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspectable.h"
#include "game/ads/data_admob_auto_floor.h"
#include "game/ads/struct_id.h"

namespace game {

struct DataAdsMediationConfig {
  RT_INSPECTABLE(DataAdsMediationConfig)
 public:
  /// 0: the two services race; 1: the mediation service with the manual ID list; 2: the
  /// mediation service with the floor tiers; other values: no ads.
  int typeMediation = 0;
  /// App-open source of the race: 0 the mediation service, 1 the ad network, else none.
  int typeOpenAds = 0;
  std::string maxSDKKey;       ///< the mediation service's SDK key
  std::string idOpenAds;       ///< mediation app-open unit
  std::string idFA;            ///< mediation interstitial unit
  std::string idRW;            ///< mediation rewarded unit
  std::string idBN;            ///< mediation banner unit
  std::string idBNAdmob;       ///< network banner unit ("banner_type" 1)
  std::string idOpenAdsAdmob;  ///< network app-open unit (typeOpenAds 1)
  float timeDelayLoad = 0;     ///< seconds of game time between a failed network load and the next
  float timeDelayReload = 0;   ///< seconds of game time before the floor tiers start over
  float valueAdd = 0;          ///< margin in floor units added to the mediation ad's value
  DataAdmobAutoFloor dataAdmobAutoFloorFA;
  DataAdmobAutoFloor dataAdmobAutoFloorRW;
  DataAdmobAutoFloor dataAdmobAutoFloorBN;  ///< accepted, not used
  std::vector<StructID> listManualIDFA;
  std::vector<StructID> listManualIDRW;
  std::vector<StructID> listManualIDBN;    ///< accepted, not used
  std::vector<StructID> listIDAddValueFA;  ///< interstitial floor ladder of the race
  std::vector<StructID> listIDAddValueRW;  ///< rewarded floor ladder of the race
  std::vector<StructID> listIDAddValueBN;  ///< accepted, not used
  StructID benchmarkFA;  ///< used only when available (non-empty id, value not −1)
  StructID benchmarkRW;

  int TypeMediation() const { return typeMediation; }
  void TypeMediation(int v) { typeMediation = v; }
  int TypeOpenAds() const { return typeOpenAds; }
  void TypeOpenAds(int v) { typeOpenAds = v; }
  const std::string& MaxSDKKey() const { return maxSDKKey; }
  void MaxSDKKey(std::string v) { maxSDKKey = std::move(v); }
  const std::string& IdOpenAds() const { return idOpenAds; }
  void IdOpenAds(std::string v) { idOpenAds = std::move(v); }
  const std::string& IdFA() const { return idFA; }
  void IdFA(std::string v) { idFA = std::move(v); }
  const std::string& IdRW() const { return idRW; }
  void IdRW(std::string v) { idRW = std::move(v); }
  const std::string& IdBN() const { return idBN; }
  void IdBN(std::string v) { idBN = std::move(v); }
  const std::string& IdBNAdmob() const { return idBNAdmob; }
  void IdBNAdmob(std::string v) { idBNAdmob = std::move(v); }
  const std::string& IdOpenAdsAdmob() const { return idOpenAdsAdmob; }
  void IdOpenAdsAdmob(std::string v) { idOpenAdsAdmob = std::move(v); }
  float TimeDelayLoad() const { return timeDelayLoad; }
  void TimeDelayLoad(float v) { timeDelayLoad = v; }
  float TimeDelayReload() const { return timeDelayReload; }
  void TimeDelayReload(float v) { timeDelayReload = v; }
  float ValueAdd() const { return valueAdd; }
  void ValueAdd(float v) { valueAdd = v; }

  /// How a text read.
  enum class Parsed {
    Ok,         ///< settings (members of the wrong type keep their new-record values)
    Nothing,    ///< empty text, `null`, or JSON that is not an object: no settings
    Malformed,  ///< not JSON at all
  };
  /// Reads settings from `text` into `out` (a fresh record) and says how it went; `error`
  /// explains Malformed/Nothing and lists the members of the wrong type. Never throws.
  static Parsed Parse(std::string_view text, DataAdsMediationConfig& out, std::string& error);
};

}  // namespace game
