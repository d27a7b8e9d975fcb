#pragma once
// The values the game takes from the remote configuration service. At boot the controller
// checks the service, fetches with no cache, copies every known key into the field of the same
// name and then reports ready; a failure leaves the fields at their authored defaults. A
// regained focus after a failed start fetches again and re-initialises the ads.

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/services/remote_config.h"

namespace game {

class RemoteConfigController : public rt::Component {
  RT_INSPECTABLE(RemoteConfigController)
 public:
  /// The running instance, set on creation; every other component reads the values here.
  static RemoteConfigController* instance;

  // --- the eighteen keys; each field is the key of the same name. The defaults below are the
  // code defaults; the loading scene authors the values a run starts from. Whole-number keys
  // take the remote number truncated toward zero (12.9 gives 12); a missing, empty, non-numeric
  // or out-of-range value keeps the field.
  int timeDelayBreak = 0;     ///< kept; nothing depends on it
  int timeCountBreak = 0;     ///< seconds of the break-time counter
  int isShowOA = 0;           ///< 1: app-open ads may be shown; any other value: never
  int isCheckInternet = 0;    ///< 1: the connectivity watcher may run
  int isWaitOpen = 0;         ///< 1: boot waits up to 10 s of real time for the first app-open ad
  int isShowX2 = 0;           ///< 1: the double-cash offer follows the second completed order
  int isShowPath = 0;         ///< 1: the route-line button is visible
  int isShowComplete = 0;     ///< kept; nothing depends on it
  std::string dataPrice;      ///< JSON: the price table
  std::string my_mediation;   ///< JSON: the ads mediation settings
  std::string dataAdsConfig;  ///< JSON: the per-position ad table
  std::string ads_config_native;  ///< JSON: the native-ad settings
  int banner_collab = 0;          ///< network banner style: 0 collapsible at the bottom, else plain
  int value_super_impression_ads = 1;  ///< revenue multiplier of "super_impression_ads"
  int value_impress_ads = 1;           ///< revenue multiplier of "ad_impression"
  int banner_type = 0;  ///< banners from: 0 the mediation service, 1 the ad network, else none
  int gas = 0;          ///< fuel range factor; expected positive
  int dayTime = 0;      ///< real minutes per 24 clock hours; expected positive

  // --- state
  bool IsFetch = false;    ///< a fetch succeeded since the last Init or Reinit
  bool isInit = false;     ///< the values are ready (fetched, or the fetch or service failed)
  bool isFetching = true;  ///< a fetch is under way (true from construction until Init ends)
  bool isStart = false;    ///< set on start; focus changes before it are ignored

  /// Real seconds to wait for the activation of fetched values before copying them anyway.
  float activationWait = 2.f;

  /// The service to use; null means rt::Services::RemoteConfig() (tests put a fake here).
  rt::RemoteConfigService* service = nullptr;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;
  void OnAppFocus(bool focus) override;

  /// First start-up (the boot calls it): logs "Init RemoteConfig", checks the service, fetches.
  void Init();
  /// Retry on regained focus: logs "Reinit RemoteConfig", checks, re-fetches; on success the
  /// ads facade is re-initialised with the new "my_mediation".
  void Reinit();
  /// Fetches with a cache age of 0 and, on success, copies the values (RefrectProperties).
  void Fetch();
  /// Like Fetch, after Reinit (RefrectPropertiesAgain, then the ads facade).
  void ReFetch();
  /// Copies the eighteen keys (each on its own; one bad key never stops the others), then sets
  /// isInit.
  void RefrectProperties();
  /// Copies the eighteen keys again; does not touch isInit.
  void RefrectPropertiesAgain();
  /// The service's value of `key` (text "" for a missing key).
  rt::ConfigValue GetValue(std::string key);
  /// The boot stopped waiting: ends the running start-up exactly as a failed fetch does
  /// ("Fetch failed", isInit true, isFetching false). A late answer of that start-up is
  /// ignored, so values the boot already used never change under it. Does nothing once the
  /// start-up has ended.
  void GiveUpFetch();

  // Properties of the key fields (read and write).
  int TimeDelayBreak() const { return timeDelayBreak; }
  void TimeDelayBreak(int v) { timeDelayBreak = v; }
  int TimeCountBreak() const { return timeCountBreak; }
  void TimeCountBreak(int v) { timeCountBreak = v; }
  int IsShowOA() const { return isShowOA; }
  void IsShowOA(int v) { isShowOA = v; }
  int IsCheckInternet() const { return isCheckInternet; }
  void IsCheckInternet(int v) { isCheckInternet = v; }
  int IsWaitOpen() const { return isWaitOpen; }
  void IsWaitOpen(int v) { isWaitOpen = v; }
  int IsShowX2() const { return isShowX2; }
  void IsShowX2(int v) { isShowX2 = v; }
  int IsShowPath() const { return isShowPath; }
  void IsShowPath(int v) { isShowPath = v; }
  int IsShowComplete() const { return isShowComplete; }
  void IsShowComplete(int v) { isShowComplete = v; }
  const std::string& DataPrice() const { return dataPrice; }
  void DataPrice(std::string v) { dataPrice = std::move(v); }
  const std::string& My_mediation() const { return my_mediation; }
  void My_mediation(std::string v) { my_mediation = std::move(v); }
  const std::string& DataAdsConfig() const { return dataAdsConfig; }
  void DataAdsConfig(std::string v) { dataAdsConfig = std::move(v); }
  int Banner_collab() const { return banner_collab; }
  void Banner_collab(int v) { banner_collab = v; }
  int Banner_type() const { return banner_type; }
  void Banner_type(int v) { banner_type = v; }
  const std::string& Ads_config_native() const { return ads_config_native; }
  void Ads_config_native(std::string v) { ads_config_native = std::move(v); }
  int Value_impress_ads() const { return value_impress_ads; }
  void Value_impress_ads(int v) { value_impress_ads = v; }
  int Value_super_impression_ads() const { return value_super_impression_ads; }
  void Value_super_impression_ads(int v) { value_super_impression_ads = v; }
  int Gas() const { return gas; }
  void Gas(int v) { gas = v; }
  int DayTime() const { return dayTime; }
  void DayTime(int v) { dayTime = v; }

 private:
  rt::RemoteConfigService& Service();
  /// Starts a check-and-fetch round; `again` for Reinit's round.
  void Begin(bool again);
  /// Opens a fetch round unless one is open; `again` marks the retry after regained focus.
  void StartFetch(bool again);
  void OnFetched(bool again, rt::FetchStatus status, unsigned round);
  /// Activates, then copies once the activation reports (or after activationWait).
  void ActivateAndCopy(bool again, unsigned round);
  void FinishCopy(bool again, unsigned round);
  void EndFetching();
  bool Current(unsigned round) const { return round == round_ && roundOpen_; }
  /// Current, with a log line for the late answer of a round the boot gave up on.
  bool Accepts(unsigned round) const;

  void CopyInt(const char* key, int& field, bool presenceTest);
  void CopyString(const char* key, std::string& field);
  void CopyRemoteValues();

  unsigned round_ = 0;      // start-up rounds begun; completions of older rounds are ignored
  bool roundOpen_ = false;  // the current round still waits for the service
  bool copied_ = false;     // the current round's values were copied
};

}  // namespace game
