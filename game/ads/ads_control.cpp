#include "game/ads/ads_control.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/inspect/inspector.h"
#include "engine/services/services.h"
#include "engine/store/prefs.h"
#include "game/ads/admob_vs_max_mediation_manager.h"
#include "game/config/remote_config_controller.h"

namespace game {

AdsControl* AdsControl::Instance = nullptr;

RT_INSPECT(AdsControl) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, defaultData, nameDefaultData, dataAdsMediationConfig, hasSettings, isInit,
            admobVsMaxMediationManager, isShowingAds, isGetReward, banner_collab, banner_type,
            objBlockShowAds, isCanShowBanner, isLoadOpenAdsDone, blockerSafetySeconds,
            runningMediation);
  i.Field("IsLoadOpenAdsDone", &AdsControl::isLoadOpenAdsDone)
      .Field("Banner_type", &AdsControl::banner_type)
      .Field("Banner_collab", &AdsControl::banner_collab);
  i.Op("Init", static_cast<void (AdsControl::*)(std::string)>(&AdsControl::Init));
  RT_OPS(i, ReInitAllData, ReInitMediation, CheckOnPause, CheckFA, CheckRW, ShowOpenAds, ShowBanner,
         ShowBannerFirstGame, SetActiveBlockShowFAAds, CallActionFA,
         ManagerExistingPrivacySettings);
}

namespace {

constexpr const char* kRemoteKey = "ads settings 'my_mediation'";

const char* BackEndName(int type) {
  switch (type) {
    case 1:
      return "the mediation service with the ad network's manual ID list";
    case 2:
      return "the mediation service with the ad network's floor tiers";
    default:
      return "";
  }
}

}  // namespace

void AdsControl::OnCreate() {
  Instance = this;
  rt::SceneManager::KeepAcrossLoads(object());
}

void AdsControl::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void AdsControl::OnFrame() {
  if (!isGetReward) return;
  isGetReward = false;
  if (!rwAction) return;
  std::function<void()> action = std::move(rwAction);
  rwAction = nullptr;
  action();
}

AdmobVsMaxMediationManager* AdsControl::TwoService() const {
  return admobVsMaxMediationManager.get();
}

void AdsControl::Init() {
  const RemoteConfigController* remote = RemoteConfigController::instance;
  Init(remote ? remote->my_mediation : std::string());
}

void AdsControl::Init(std::string data) {
  if (isInit) return;
  ReadSettings(data);
  if (!hasSettings) {
    isLoadOpenAdsDone = true;  // nothing will load: the boot must not wait for it
    return;
  }
  StartBackEnd();
}

void AdsControl::ReInitAllData(std::string data) {
  ReadSettings(data);
  if (!hasSettings) {
    StopBackEnd();
    return;
  }
  StartBackEnd();
}

void AdsControl::ReadSettings(const std::string& data) {
  if (const RemoteConfigController* remote = RemoteConfigController::instance) {
    banner_collab = remote->banner_collab;
    banner_type = remote->banner_type;
  }
  // The native-ad loader reads its own settings here once it is part of the game.
  DataAdsMediationConfig settings;
  std::string error;
  bool found = false;
  if (!data.empty()) {
    switch (DataAdsMediationConfig::Parse(data, settings, error)) {
      case DataAdsMediationConfig::Parsed::Ok:
        found = true;
        if (!error.empty()) {
          rt::Log::Error(std::string(kRemoteKey) + ": " + error +
                         "; those members keep their defaults");
        }
        rt::Prefs::SetString(nameDefaultData, data);
        break;
      case DataAdsMediationConfig::Parsed::Nothing:
      case DataAdsMediationConfig::Parsed::Malformed:
        // Text that did not read never replaces the stored copy.
        rt::Log::Error(std::string(kRemoteKey) + " are unreadable (" + error +
                       "); using the last good settings");
        break;
    }
  }
  if (!found) {
    const std::string stored = rt::Prefs::GetString(nameDefaultData, "");
    if (!stored.empty()) {
      if (DataAdsMediationConfig::Parse(stored, settings, error) ==
          DataAdsMediationConfig::Parsed::Ok) {
        found = true;
      } else {
        rt::Log::Error("stored ads settings '" + nameDefaultData + "' are unreadable (" + error +
                       "); using the built-in settings");
      }
    }
  }
  if (!found) {
    if (DataAdsMediationConfig::Parse(defaultData, settings, error) ==
        DataAdsMediationConfig::Parsed::Ok) {
      found = true;
    } else {
      rt::Log::Error("built-in ads settings are unreadable (" + error + "); no ads this run");
    }
  }
  hasSettings = found;
  dataAdsMediationConfig = found ? std::move(settings) : DataAdsMediationConfig{};
  isInit = true;
}

void AdsControl::StartBackEnd() {
  const DataAdsMediationConfig& s = dataAdsMediationConfig;
  // The network banner takes idBNAdmob here once the banner back end is part of the game.
  if (s.typeMediation != 0) {
    StopBackEnd();
    if (s.typeMediation == 1 || s.typeMediation == 2) {
      rt::Log::Error("typeMediation " + std::to_string(s.typeMediation) + " (" +
                     BackEndName(s.typeMediation) +
                     ") is not available in this build; running without ads");
    } else {
      rt::Log::Info("typeMediation " + std::to_string(s.typeMediation) + ": no ads this run");
    }
    isLoadOpenAdsDone = true;
    return;
  }
  AdmobVsMaxMediationManager* m = TwoService();
  if (m == nullptr) {
    rt::Log::Error("the two-service ads back end is missing from the scene; running without ads");
    isLoadOpenAdsDone = true;
    return;
  }
  runningMediation = 0;
  m->Init(s.maxSDKKey, s.idFA, s.idRW, s.idBN, s.idOpenAds, s.idOpenAdsAdmob, s.typeOpenAds,
          s.valueAdd, s.listIDAddValueFA, s.listIDAddValueRW, {}, s.benchmarkFA, s.benchmarkRW);
}

void AdsControl::StopBackEnd() {
  if (runningMediation == 0) {
    if (AdmobVsMaxMediationManager* m = TwoService()) m->Stop();
  }
  runningMediation = -1;
}

void AdsControl::ReInitMediation() {
  rt::Log::Info("ReInitMediation");
  if (!isInit) {
    const RemoteConfigController* remote = RemoteConfigController::instance;
    ReadSettings(remote ? remote->my_mediation : std::string());
  }
  if (!hasSettings || dataAdsMediationConfig.typeMediation != 0) return;
  AdmobVsMaxMediationManager* m = TwoService();
  if (m == nullptr) return;
  const DataAdsMediationConfig& s = dataAdsMediationConfig;
  runningMediation = 0;
  m->ReInit(s.maxSDKKey, s.idFA, s.idRW, s.idBN, s.idOpenAds, s.idOpenAdsAdmob, s.typeOpenAds,
            s.valueAdd, s.listIDAddValueFA, s.listIDAddValueRW, {}, s.benchmarkFA, s.benchmarkRW);
}

void AdsControl::CheckOnPause() {
  if (!isInit || !hasSettings || dataAdsMediationConfig.typeMediation != 0) return;
  if (AdmobVsMaxMediationManager* m = TwoService()) m->ReInit(false);
}

bool AdsControl::CheckFA() {
  if (!isInit || !hasSettings) return false;
  if (dataAdsMediationConfig.typeMediation != 0) return false;
  AdmobVsMaxMediationManager* m = TwoService();
  return m != nullptr && m->GetFA();
}

void AdsControl::ShowFAAds(std::function<void()> a) {
  faAction = std::move(a);
  if (!isInit || !hasSettings || dataAdsMediationConfig.typeMediation != 0) {
    CallActionFA();
    return;
  }
  AdmobVsMaxMediationManager* m = TwoService();
  if (m == nullptr) {
    CallActionFA();
    return;
  }
  if (!m->GetFA()) return;  // the completion stays pending until the next request replaces it
  SetActiveBlockShowFAAds(true);
  if (!m->ShowForceAds()) {
    SetActiveBlockShowFAAds(false);
    CallActionFA();
    return;
  }
  ArmBlockerSafety(true);
}

bool AdsControl::CheckRW() {
  if (!isInit || !hasSettings || isShowingAds) return false;
  if (dataAdsMediationConfig.typeMediation != 0) return false;
  AdmobVsMaxMediationManager* m = TwoService();
  return m != nullptr && m->CheckRewardReady();
}

bool AdsControl::ShowReward(std::function<void()> a) {
  if (isShowingAds) {
    rt::Log::Error("a full-screen ad is on screen; the rewarded ad request is refused");
    return false;
  }
  rwAction = std::move(a);
  AdmobVsMaxMediationManager* m = TwoService();
  if (!isInit || !hasSettings || dataAdsMediationConfig.typeMediation != 0 || m == nullptr) {
    rwAction = nullptr;
    return false;
  }
  SetActiveBlockShowFAAds(true);
  if (!m->ShowRewarded()) {
    SetActiveBlockShowFAAds(false);
    rwAction = nullptr;
    return false;
  }
  ArmBlockerSafety(false);
  return true;
}

void AdsControl::OnRewardedAdEnded() {
  if (!isGetReward) rwAction = nullptr;
}

void AdsControl::OnFullScreenOpened() {
  adOpened_ = true;
}

void AdsControl::ArmBlockerSafety(bool interstitial) {
  const unsigned request = ++showRequests_;
  adOpened_ = false;
  CallLaterReal("BlockerSafety", blockerSafetySeconds, [this, request, interstitial] {
    if (request != showRequests_ || adOpened_) return;
    if (!objBlockShowAds || !objBlockShowAds->IsSelfActive()) return;
    // The service took the request but nothing ever appeared: give the player the game back.
    rt::Log::Error("no ad opened after the show request; lowering the input blocker");
    isShowingAds = false;
    SetActiveBlockShowFAAds(false);
    if (interstitial) {
      CallActionFA();
    } else {
      rwAction = nullptr;
    }
  });
}

void AdsControl::ShowOpenAds() {
  if (!isInit || !hasSettings || dataAdsMediationConfig.typeMediation != 0) return;
  if (AdmobVsMaxMediationManager* m = TwoService()) m->ShowOpenAdIfReady();
}

void AdsControl::ShowBanner() {
  if (!isInit || !hasSettings || dataAdsMediationConfig.typeMediation != 0) return;
  if (AdmobVsMaxMediationManager* m = TwoService()) m->ShowBanner();
}

void AdsControl::ShowBannerFirstGame() {
  StartRoutine(FirstBanner());
}

rt::Routine AdsControl::FirstBanner() {
  while (!isCanShowBanner) {
    // Nothing will ever make a banner ready: end instead of polling for the rest of the run.
    if (banner_type != 0 && banner_type != 1) co_return;
    // The network's own banner view is not part of this build yet.
    if (banner_type == 1) co_return;
    if (isInit && (!hasSettings || dataAdsMediationConfig.typeMediation != 0)) co_return;
    co_await rt::NextFrame();
  }
  if (rt::Scene* scene = rt::SceneManager::GetActiveScene(); scene && scene->buildIndex() == 0) {
    co_await rt::NextFrame();
  }
  ShowBanner();
}

void AdsControl::SetActiveBlockShowFAAds(bool v) {
  if (objBlockShowAds && objBlockShowAds->IsSelfActive() != v) objBlockShowAds->SetActive(v);
}

void AdsControl::CallActionFA() {
  if (!faAction) return;
  std::function<void()> action = std::move(faAction);
  faAction = nullptr;
  action();
}

void AdsControl::ManagerExistingPrivacySettings() {
  rt::AdMediationService& mediation =
      TwoService() ? TwoService()->Mediation() : rt::Services::AdMediation();
  if (mediation.GetConsentGeography() == rt::ConsentGeography::Gdpr) {
    mediation.ShowConsentFlowForExistingUser([](bool) {});
  }
}

}  // namespace game
