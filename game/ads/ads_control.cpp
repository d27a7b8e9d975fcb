/*
 * Gives the game one entry point for ads and routes each request to the back end that
 * `typeMediation` selects. Init reads the settings and starts that back end; until then, and when
 * no settings could be read, the check and show methods decline. Interstitial and rewarded
 * requests each keep one pending action, raise an input blocker and arm a safety timer. The back
 * end reports the end through OnFullScreenEnded, which lowers the blocker and runs the
 * interstitial action. Rewards take another path: they set `isGetReward`, and OnFrame pays them
 * out.
 */
#include "game/ads/ads_control.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/inspect/inspector.h"
#include "engine/services/services.h"
#include "engine/store/prefs.h"
#include "game/ads/admob_auto_floor_manager.h"
#include "game/ads/admob_banner.h"
#include "game/ads/admob_manual_manager.h"
#include "game/ads/admob_vs_max_mediation_manager.h"
#include "game/ads/max_mediation.h"
#include "game/ads/native_admob_manager.h"
#include "game/config/remote_config_controller.h"

namespace game {

AdsControl* AdsControl::Instance = nullptr;

RT_INSPECT(AdsControl) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, defaultData, nameDefaultData, dataAdsMediationConfig, hasSettings, isInit,
            admobVsMaxMediationManager, maxMediation, admobManualManager, admobAutoFloorManager,
            nativeAdmobManager, admobBanner, faShown, isShowingAds, isGetReward, banner_collab,
            banner_type, objBlockShowAds, isCanShowBanner, isLoadOpenAdsDone, blockerSafetySeconds,
            runningMediation);
  // The capitalised names are further inspector entries for the same members, not separate values.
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

// Any other type is valid in the settings but means a run without ads.
bool ServesAds(int type) {
  return type == 0 || type == 1 || type == 2;
}

}  // namespace

void AdsControl::OnCreate() {
  Instance = this;
  rt::SceneManager::KeepAcrossLoads(object());
}

void AdsControl::OnDestroyed() {
  // The test matters when a newer instance has taken over: destroying the older one must not clear
  // the pointer to the newer.
  if (Instance == this) Instance = nullptr;
}

// Pays out a reward at most once per flag. A flag that finds no pending action is simply dropped,
// so it cannot pay a later request.
void AdsControl::OnFrame() {
  if (!isGetReward) return;
  isGetReward = false;
  if (!rwAction) return;
  // The action is moved out and the member emptied before the call, because the action may request
  // another rewarded ad. Clearing afterwards would erase that new request. The explicit null is
  // needed since a moved-from std::function has an unspecified state.
  std::function<void()> action = std::move(rwAction);
  rwAction = nullptr;
  action();
}

AdmobVsMaxMediationManager* AdsControl::TwoService() const {
  return admobVsMaxMediationManager.get();
}

// The return type is qualified because inside the class the plain name means this method, not the
// type.
game::NativeAdmobManager* AdsControl::NativeAdmobManager() const {
  return nativeAdmobManager.get();
}

game::AdmobBanner* AdsControl::AdmobBanner() const {
  return admobBanner.get();
}

void AdsControl::Init() {
  const RemoteConfigController* remote = RemoteConfigController::instance;
  // Without a remote controller the text is empty, which sends ReadSettings straight to the stored
  // copy.
  Init(remote ? remote->my_mediation : std::string());
}

void AdsControl::Init(std::string data) {
  // ReadSettings sets `isInit` even when it finds nothing, so Init has an effect once. New
  // settings after that go through ReInitAllData.
  if (isInit) return;
  ReadSettings(data);
  if (!hasSettings) {
    isLoadOpenAdsDone = true;  // nothing will load: the boot must not wait for it
    return;
  }
  StartBackEnd();
}

// Has no `isInit` test, so it can replace the settings in mid-run. If nothing readable is left,
// the running back end is stopped rather than kept on old data.
void AdsControl::ReInitAllData(std::string data) {
  ReadSettings(data);
  if (!hasSettings) {
    StopBackEnd();
    return;
  }
  StartBackEnd();
}

// Tries three sources in order: the given text, the copy stored by an earlier good read, then the
// built-in text. For example, empty text with an unreadable stored copy ends with the built-in
// settings and one logged error.
void AdsControl::ReadSettings(const std::string& data) {
  if (const RemoteConfigController* remote = RemoteConfigController::instance) {
    banner_collab = remote->banner_collab;
    // Must be set before a back end starts, because its completion handlers read `banner_type` to
    // decide who loads the banner.
    banner_type = remote->banner_type;
  }
  if (game::NativeAdmobManager* native = NativeAdmobManager()) native->InitNativeData();
  DataAdsMediationConfig settings;
  std::string error;
  bool found = false;
  if (!data.empty()) {
    switch (DataAdsMediationConfig::Parse(data, settings, error)) {
      case DataAdsMediationConfig::Parsed::Ok:
        found = true;
        // A message together with Ok means that the text was read apart from some members, so it
        // is still used and stored.
        if (!error.empty()) {
          rt::Log::Error(std::string(kRemoteKey) + ": " + error +
                         "; those members keep their defaults");
        }
        // The raw text is stored, not the parsed result, so a later run without remote text parses
        // the same input again.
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
  // Failure resets the settings to defaults, so nothing of an earlier configuration remains.
  // Callers must test `hasSettings`, since the default `typeMediation` is no sign of a real
  // choice.
  dataAdsMediationConfig = found ? std::move(settings) : DataAdsMediationConfig{};
  isInit = true;
}

void AdsControl::StartBackEnd() {
  const DataAdsMediationConfig& s = dataAdsMediationConfig;
  // Set before the start, because a back end may load the network banner as soon as its service is
  // up.
  if (game::AdmobBanner* banner = AdmobBanner()) banner->adUnitId = s.idBNAdmob;
  // The old back end stops before the new one starts, so that two of them never share the flags
  // and pending actions. One of the same type is kept and gets Init again.
  StopBackEndsExcept(s.typeMediation);
  if (!ServesAds(s.typeMediation)) {
    rt::Log::Info("typeMediation " + std::to_string(s.typeMediation) + ": no ads this run");
    isLoadOpenAdsDone = true;
    return;
  }
  if (s.typeMediation == 0) {
    AdmobVsMaxMediationManager* m = TwoService();
    if (m == nullptr) {
      rt::Log::Error("the two-service ads back end is missing from the scene; running without ads");
      isLoadOpenAdsDone = true;
      return;
    }
    // Set before Init, because ManagerExistingPrivacySettings, called when the mediation start
    // completes, uses it to find the right service.
    runningMediation = 0;
    m->Init(s.maxSDKKey, s.idFA, s.idRW, s.idBN, s.idOpenAds, s.idOpenAdsAdmob, s.typeOpenAds,
            s.valueAdd, s.listIDAddValueFA, s.listIDAddValueRW, {}, s.benchmarkFA, s.benchmarkRW);
    return;
  }
  game::MaxMediation* max = maxMediation.get();
  AdmobManualManager* manual = admobManualManager.get();
  AdmobAutoFloorManager* floors = admobAutoFloorManager.get();
  // Types 1 and 2 each need the mediation back end plus a partner. Type 1 with only the mediation
  // present therefore runs without ads instead of half configured.
  if (max == nullptr || (s.typeMediation == 1 ? manual == nullptr : floors == nullptr)) {
    rt::Log::Error("the ads back end of typeMediation " + std::to_string(s.typeMediation) +
                   " is missing from the scene; running without ads");
    isLoadOpenAdsDone = true;
    return;
  }
  runningMediation = s.typeMediation;
  max->Init(s.maxSDKKey, s.idFA, s.idRW, s.idBN, s.idOpenAds);
  if (s.typeMediation == 2) {
    floors->Init(s.dataAdmobAutoFloorFA, s.dataAdmobAutoFloorRW, {}, s.timeDelayLoad,
                 s.timeDelayReload);
  } else {
    manual->Init(s.listManualIDFA, s.listManualIDRW, {}, s.timeDelayLoad);
  }
}

// A negative `runningMediation` means nothing is running. Going from 1 to 2 stops the manual
// manager and keeps the mediation; going from 1 to 0 stops both.
void AdsControl::StopBackEndsExcept(int keep) {
  if (runningMediation < 0 || runningMediation == keep) return;
  if (runningMediation == 0) {
    if (AdmobVsMaxMediationManager* m = TwoService()) m->Stop();
  } else {
    // The mediation service serves both 1 and 2: it only stops when neither runs on.
    if (keep != 1 && keep != 2) {
      if (game::MaxMediation* max = maxMediation.get()) max->Stop();
    }
    if (runningMediation == 1) {
      if (AdmobManualManager* manual = admobManualManager.get()) manual->Stop();
    } else if (AdmobAutoFloorManager* floors = admobAutoFloorManager.get()) {
      floors->Stop();
    }
  }
  // The network banner belongs to no single back end, so it is hidden here for all of them.
  if (game::AdmobBanner* banner = AdmobBanner()) banner->HiddenAdmobBanner();
  runningMediation = -1;
}

void AdsControl::StopBackEnd() {
  // A running type is zero or more, so -1 matches none and whatever runs is stopped.
  StopBackEndsExcept(-1);
}

// Restarts the two-service back end only; with other types it does nothing.
// AdmobVsMaxMediationManager::ReInit(bool) comes here for the settings.
void AdsControl::ReInitMediation() {
  rt::Log::Info("ReInitMediation");
  if (!isInit) {
    const RemoteConfigController* remote = RemoteConfigController::instance;
    // This also sets `isInit`, so a later Init returns at once and the restart below takes its
    // place.
    ReadSettings(remote ? remote->my_mediation : std::string());
  }
  if (!hasSettings || dataAdsMediationConfig.typeMediation != 0) return;
  AdmobVsMaxMediationManager* m = TwoService();
  if (m == nullptr) return;
  const DataAdsMediationConfig& s = dataAdsMediationConfig;
  if (game::AdmobBanner* banner = AdmobBanner()) banner->adUnitId = s.idBNAdmob;
  StopBackEndsExcept(0);
  runningMediation = 0;
  // ReInit rather than Init, because Init would skip the mediation when it had been asked to start
  // before.
  m->ReInit(s.maxSDKKey, s.idFA, s.idRW, s.idBN, s.idOpenAds, s.idOpenAdsAdmob, s.typeOpenAds,
            s.valueAdd, s.listIDAddValueFA, s.listIDAddValueRW, {}, s.benchmarkFA, s.benchmarkRW);
}

void AdsControl::CheckOnPause() {
  if (!isInit || !hasSettings || dataAdsMediationConfig.typeMediation != 0) return;
  // Passing false restarts only a mediation that is neither starting nor started, so calling this
  // often does not disturb a working one.
  if (AdmobVsMaxMediationManager* m = TwoService()) m->ReInit(false);
}

bool AdsControl::CheckFA() {
  if (!isInit || !hasSettings) return false;
  switch (dataAdsMediationConfig.typeMediation) {
    case 0: {
      AdmobVsMaxMediationManager* m = TwoService();
      return m != nullptr && m->GetFA();
    }
    case 1: {
      // For these back ends -1 means that no ad is ready; other results are prices that the show
      // methods compare.
      const bool mediation = maxMediation && maxMediation->GetFA() != -1;
      return mediation || (admobManualManager && admobManualManager->GetFA() != -1);
    }
    case 2: {
      const bool mediation = maxMediation && maxMediation->GetFA() != -1;
      return mediation || (admobAutoFloorManager && admobAutoFloorManager->GetFA());
    }
    default:
      return false;
  }
}

// Ends a request that shows no ad. The action still runs, so the game goes on as if the ad had
// closed, and the blocker is lowered first so that the action meets a usable screen.
void AdsControl::RefuseFA() {
  faShown = false;
  SetActiveBlockShowFAAds(false);
  CallActionFA();
}

// The action runs at once when the request is refused, otherwise when the ad ends or the safety
// timer gives up. Callers can therefore continue the game from it without knowing whether an ad
// was shown.
void AdsControl::ShowFAAds(std::function<void()> a) {
  faAction = std::move(a);
  faShown = false;
  if (!isInit || !hasSettings) {
    // The blocker has not been raised yet, so running the action is enough here.
    CallActionFA();
    return;
  }
  bool shown = false;
  switch (dataAdsMediationConfig.typeMediation) {
    case 0: {
      AdmobVsMaxMediationManager* m = TwoService();
      // Nothing ready: report the request as not shown rather than leave it pending.
      if (m == nullptr || !m->GetFA()) {
        RefuseFA();
        return;
      }
      // Raised before the show call, so that the player cannot press anything between the request
      // and the ad's appearance.
      SetActiveBlockShowFAAds(true);
      shown = m->ShowForceAds();
      break;
    }
    case 1: {
      AdmobManualManager* manual = admobManualManager.get();
      game::MaxMediation* max = maxMediation.get();
      // A missing back end scores -1, the same as one with nothing ready. So 2.5 against 1 goes to
      // the manual manager, while -1 against -1 falls to the mediation, and a refusal there ends
      // in RefuseFA.
      const double fa = manual ? manual->GetFA() : -1.0;
      const double fa2 = max ? max->GetFA() : -1.0;
      SetActiveBlockShowFAAds(true);
      // A tie goes to the mediation service.
      if (fa > fa2) {
        shown = manual->ShowFAAd();
      } else if (max) {
        shown = max->ShowForceAds();
      }
      break;
    }
    case 2: {
      AdmobAutoFloorManager* floors = admobAutoFloorManager.get();
      game::MaxMediation* max = maxMediation.get();
      SetActiveBlockShowFAAds(true);
      // No prices are compared for this type: a ready network ad goes first and the mediation is
      // the fallback.
      if (floors && floors->GetFA()) {
        shown = floors->ShowFAAd();
      } else if (max) {
        shown = max->ShowForceAds();
      }
      break;
    }
    default:
      CallActionFA();
      return;
  }
  if (!shown) {
    // Refused (another full-screen ad on screen, or the ad went away): no close will follow.
    RefuseFA();
    return;
  }
  faShown = true;
  ArmBlockerSafety(true);
}

bool AdsControl::CheckRW() {
  // Unlike CheckFA, this also says no while a full-screen ad is up, matching the refusal in
  // ShowReward.
  if (!isInit || !hasSettings || isShowingAds) return false;
  switch (dataAdsMediationConfig.typeMediation) {
    case 0: {
      AdmobVsMaxMediationManager* m = TwoService();
      return m != nullptr && m->CheckRewardReady();
    }
    case 1: {
      const bool network = admobManualManager && admobManualManager->GetRW() != -1;
      return network || (maxMediation && maxMediation->GetRW() != -1);
    }
    case 2: {
      const bool network = admobAutoFloorManager && admobAutoFloorManager->GetRW();
      return network || (maxMediation && maxMediation->GetRW() != -1);
    }
    default:
      return false;
  }
}

// False means that the action was dropped and will not run, unlike ShowFAAds, which runs its
// action on refusal too. True means the request was accepted, not that the reward was earned.
bool AdsControl::ShowReward(std::function<void()> a) {
  // Tested before the action is stored, so that a refused request cannot replace the action of the
  // rewarded ad on screen.
  if (isShowingAds) {
    rt::Log::Error("a full-screen ad is on screen; the rewarded ad request is refused");
    return false;
  }
  rwAction = std::move(a);
  if (!isInit || !hasSettings || !ServesAds(dataAdsMediationConfig.typeMediation)) {
    rwAction = nullptr;
    return false;
  }
  bool shown = false;
  game::MaxMediation* max = maxMediation.get();
  switch (dataAdsMediationConfig.typeMediation) {
    case 0:
      if (AdmobVsMaxMediationManager* m = TwoService()) {
        SetActiveBlockShowFAAds(true);
        shown = m->ShowRewarded();
      }
      break;
    case 1: {
      AdmobManualManager* manual = admobManualManager.get();
      const double rw = manual ? manual->GetRW() : -1.0;
      const double rw2 = max ? max->GetRW() : -1.0;
      SetActiveBlockShowFAAds(true);
      if (rw > rw2) {
        shown = manual->ShowAdRW();
      } else if (max) {
        shown = max->ShowRewarded();
      }
      break;
    }
    // Only type 2 gets here, because ServesAds has already turned away the types beyond 0, 1 and
    // 2.
    default: {
      AdmobAutoFloorManager* floors = admobAutoFloorManager.get();
      SetActiveBlockShowFAAds(true);
      if (floors && floors->GetRW()) {
        shown = floors->ShowAdRW();
      } else if (max) {
        shown = max->ShowRewarded();
      }
      break;
    }
  }
  if (!shown) {
    SetActiveBlockShowFAAds(false);
    rwAction = nullptr;
    return false;
  }
  ArmBlockerSafety(false);
  return true;
}

void AdsControl::OnFullScreenEnded(bool interstitial, bool rewarded) {
  // Lowered before the actions run, since they may ask for the next ad and would be refused while
  // it is up. With both arguments false this is all that happens.
  isShowingAds = false;
  if (interstitial || rewarded) SetActiveBlockShowFAAds(false);
  if (interstitial) CallActionFA();
  if (rewarded) OnRewardedAdEnded();
}

void AdsControl::OnRewardedAdEnded() {
  // A set flag means the reward was earned but OnFrame has not paid it yet, so the action must
  // survive. Otherwise the ad was closed early and the action is dropped. The reward therefore has
  // to be flagged before the end is reported.
  if (!isGetReward) rwAction = nullptr;
}

void AdsControl::OnFullScreenOpened() {
  adOpened_ = true;
}

void AdsControl::ArmBlockerSafety(bool interstitial) {
  // Gives each accepted request a number, so that an old timer cannot act on a newer one: if
  // request 5 follows 4, the timer of 4 finds 5 and returns.
  const unsigned request = ++showRequests_;
  adOpened_ = false;
  CallLaterReal("BlockerSafety", blockerSafetySeconds, [this, request, interstitial] {
    if (request != showRequests_ || adOpened_) return;
    // A lowered blocker means that the request has already ended by another path, so there is
    // nothing left to release.
    if (!objBlockShowAds || !objBlockShowAds->IsSelfActive()) return;
    // The service took the request but nothing ever appeared: give the player the game back.
    rt::Log::Error("no ad opened after the show request; lowering the input blocker");
    faShown = false;
    isShowingAds = false;
    SetActiveBlockShowFAAds(false);
    // An interstitial's action continues the game and must run; a reward's action must not, since
    // no ad was watched.
    if (interstitial) {
      CallActionFA();
    } else {
      rwAction = nullptr;
    }
  });
}

// The result is ignored because no action waits for an app-open ad, and no blocker is raised for
// it.
void AdsControl::ShowOpenAds() {
  if (!isInit || !hasSettings) return;
  const int type = dataAdsMediationConfig.typeMediation;
  if (type == 0) {
    if (AdmobVsMaxMediationManager* m = TwoService()) m->ShowOpenAdIfReady();
  } else if (type == 1 || type == 2) {
    if (game::MaxMediation* max = maxMediation.get()) max->ShowOpenAdIfReady();
  }
}

void AdsControl::ShowBanner() {
  if (!isInit || !hasSettings) return;
  const int type = dataAdsMediationConfig.typeMediation;
  if (type == 0) {
    if (AdmobVsMaxMediationManager* m = TwoService()) m->ShowBanner();
  } else if (type == 1 || type == 2) {
    // Types 1 and 2 choose the banner source here, while the two-service back end makes the same
    // choice in its own ShowBanner.
    if (banner_type != 0) {
      if (game::AdmobBanner* banner = AdmobBanner()) banner->ShowAdmobBanner();
    } else if (game::MaxMediation* max = maxMediation.get()) {
      max->ShowBanner();
    }
  }
}

void AdsControl::ShowBannerFirstGame() {
  StartRoutine(FirstBanner());
}

rt::Routine AdsControl::FirstBanner() {
  // Polls once per frame until a back end reports that its banner source is up.
  while (!isCanShowBanner) {
    // Nothing will ever make a banner ready: end instead of polling for the rest of the run.
    if (banner_type != 0 && banner_type != 1) co_return;
    // `isInit` is tested first, because before the settings are read a false `hasSettings` only
    // means not yet.
    if (isInit && (!hasSettings || !ServesAds(dataAdsMediationConfig.typeMediation))) co_return;
    co_await rt::NextFrame();
  }
  // In the scene with build index 0 the banner waits one frame more.
  if (rt::Scene* scene = rt::SceneManager::GetActiveScene(); scene && scene->buildIndex() == 0) {
    co_await rt::NextFrame();
  }
  ShowBanner();
}

void AdsControl::SetActiveBlockShowFAAds(bool v) {
  // A missing blocker is accepted, and an unchanged state is not set again.
  if (objBlockShowAds && objBlockShowAds->IsSelfActive() != v) objBlockShowAds->SetActive(v);
}

// Runs the pending action at most once, so the refusal, end, stop and timeout paths can each call
// it without checking the others. The member is emptied before the call because the action may
// itself call ShowFAAds.
void AdsControl::CallActionFA() {
  if (!faAction) return;
  std::function<void()> action = std::move(faAction);
  faAction = nullptr;
  action();
}

void AdsControl::ManagerExistingPrivacySettings() {
  // Prefers the service of the running back end, since a back end can carry its own service
  // instead of the shared one. The consent form then goes to the service that was really started.
  rt::AdMediationService& mediation = runningMediation == 0 && TwoService()
                                          ? TwoService()->Mediation()
                                      : maxMediation ? maxMediation->Mediation()
                                      : TwoService() ? TwoService()->Mediation()
                                                     : rt::Services::AdMediation();
  if (mediation.GetConsentGeography() == rt::ConsentGeography::Gdpr) {
    // The outcome of the form is not used here, hence the empty callback.
    mediation.ShowConsentFlowForExistingUser([](bool) {});
  }
}

}  // namespace game
