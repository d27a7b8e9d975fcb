/*
 * Starts two ad services, chooses which network unit to request for a given mediation price, and
 * at show time picks one service for each ad. Init or ReInit stores the settings through Store
 * before either start, because the completion handlers read them. Those handlers are wrapped by
 * Guard, so Stop makes them harmless by raising `generation_`. The full-screen show methods share
 * `isShowingAds` on the facade: they raise it before showing and lower it again when the service
 * refuses. Ads that do appear are expected to lower it when they end.
 */
#include "game/ads/admob_vs_max_mediation_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/inspect/inspector.h"
#include "engine/services/services.h"
#include "game/ads/admob_banner.h"
#include "game/ads/ads_control.h"
#include "game/ads/mediation_listeners.h"

namespace game {

RT_INSPECT(AdmobVsMaxMediationManager) {
  RT_FIELDS(i, adsControl, maxSDK, idFAMax, idRWMax, idBNMax, idOpenAds, idOpenAdAdmob, typeOpenAd,
            listManualIDFA, listManualIDRW, benchmarkFA, benchmarkRW, valueAdd, initMax, initingMax,
            InitSuccessMax, initAdmob, initingAdmob, isInit, mediationSource, networkSource,
            interstitialRetryAttempt, rewardedRetryAttempt, openAdsRetryAttempt, faValueMax,
            rwValueMax, isLoadingFAAdmob, isLoadingRWAdmob, valueFAAdmob, valueRWAdmob,
            isShowingBanner);
  RT_OPS(i, Stop, GetFA, ShowForceAds, CheckRewardReady, ShowRewarded, ShowOpenAdIfReady,
         ShowBanner, LoadInterstitial, LoadRewarded, LoadOpenAds, LoadInterstitialAdAdmob,
         LoadRewardedAdAdmob, GetIDFA, GetIDFAWithBenchmark, GetIDRW, GetIDRWWithBenchmark);
  // ReInit is overloaded, so the cast is needed to name the one that takes a bool.
  i.Op("ReInit", static_cast<void (AdmobVsMaxMediationManager::*)(bool)>(
                     &AdmobVsMaxMediationManager::ReInit));
}

namespace {

// Floors are floats and targets doubles built from them (v / 1000 × 1000 + margin): a target
// that should equal a floor must not miss it by a rounding step.
bool AtLeast(double value, double target) {
  // The slack is one part in 1e9 of the target, but at least 1e-9. For example, a floor of 2 still
  // meets a target of 2.0000000001, since 2 is above 2.0000000001 - 0.000000002.
  return value >= target - 1e-9 * std::max(1.0, std::fabs(target));
}

}  // namespace

rt::AdMediationService& AdmobVsMaxMediationManager::Mediation() {
  return mediationService ? *mediationService : rt::Services::AdMediation();
}

rt::AdNetworkService& AdmobVsMaxMediationManager::Network() {
  return networkService ? *networkService : rt::Services::AdNetwork();
}

// Can return null when neither the reference nor the instance exists, for instance during
// teardown, so callers test the result before using it.
AdsControl* AdmobVsMaxMediationManager::Facade() const {
  if (AdsControl* c = adsControl.get()) return c;
  return AdsControl::Instance;
}

// Without this the services would keep listeners and held ads that belong to a destroyed
// component.
void AdmobVsMaxMediationManager::OnDestroyed() {
  Stop();
}

// ldexp(1, n) is 2 to the power n, and the clamp bounds both ends: n = 3 gives 8 s, n = 9 gives 64
// s, and zero or a negative n gives 1 s.
float AdmobVsMaxMediationManager::RetryDelay(int n) {
  return std::ldexp(1.f, std::clamp(n, 0, 6));
}

// Needs an ascending ladder, so that the first match is also the cheapest. With values 1, 3, 5 a
// target of 2 picks 3, and a target of 6 picks 5 although 5 is below it. An empty ladder leaves
// `chosen` untouched.
std::string AdmobVsMaxMediationManager::PickFloor(const std::vector<StructID>& ladder,
                                                  double target, double& chosen) {
  if (ladder.empty()) return "";
  // The last entry is left out of the test because it is the answer anyway when no earlier one
  // matches. Writing k + 1 < size also avoids the unsigned wrap that size - 1 would have on an
  // empty ladder.
  for (size_t k = 0; k + 1 < ladder.size(); ++k) {
    if (AtLeast(ladder[k].value, target)) {
      chosen = ladder[k].value;
      return ladder[k].id;
    }
  }
  chosen = ladder.back().value;
  return ladder.back().id;
}

std::string AdmobVsMaxMediationManager::PickFloorWithBenchmark(const std::vector<StructID>& ladder,
                                                               const StructID& benchmark,
                                                               double target, double& chosen) {
  // The benchmark is tried first, even if the ladder has a cheaper entry that would also meet the
  // target.
  if (benchmark.isAvalible() && AtLeast(benchmark.value, target)) {
    chosen = benchmark.value;
    return benchmark.id;
  }
  return PickFloor(ladder, target, chosen);
}

// Shared body of the four GetID methods. An empty result means no load may start now: the network
// is not up, a load of this kind is running, or a showable ad is already held. The stored floor
// changes only when a unit is returned, because ShowForceAds and ShowRewarded compare it with the
// mediation value.
std::string AdmobVsMaxMediationManager::ChooseUnit(bool rewarded, double curV, bool withBenchmark) {
  const bool loading = rewarded ? isLoadingRWAdmob : isLoadingFAAdmob;
  const auto& held = rewarded ? _rewardedAd : interstitialAd;
  if (!isInit || loading || (held && held->CanShowAd())) return "";
  // Converts revenue per impression to floor units per thousand, then adds the margin: 0.002 with
  // a margin of 0.5 gives 2.5, so the chosen floor should be at least 2.5.
  const double target = curV * 1000.0 + valueAdd;
  double& chosen = rewarded ? valueRWAdmob : valueFAAdmob;
  const auto& ladder = rewarded ? listManualIDRW : listManualIDFA;
  const StructID& benchmark = rewarded ? benchmarkRW : benchmarkFA;
  // The choice goes into a copy first. A ladder entry with an empty id would otherwise overwrite
  // the stored floor although no unit is returned.
  double value = chosen;
  std::string unit = withBenchmark ? PickFloorWithBenchmark(ladder, benchmark, target, value)
                                   : PickFloor(ladder, target, value);
  if (!unit.empty()) chosen = value;
  return unit;
}

// In these four wrappers the first flag selects the rewarded state instead of the interstitial
// one, and the last flag lets the benchmark unit go ahead of the ladder.
std::string AdmobVsMaxMediationManager::GetIDFA(double curV) {
  return ChooseUnit(false, curV, false);
}

std::string AdmobVsMaxMediationManager::GetIDFAWithBenchmark(double curV) {
  return ChooseUnit(false, curV, true);
}

std::string AdmobVsMaxMediationManager::GetIDRW(double curV) {
  return ChooseUnit(true, curV, false);
}

std::string AdmobVsMaxMediationManager::GetIDRWWithBenchmark(double curV) {
  return ChooseUnit(true, curV, true);
}

void AdmobVsMaxMediationManager::Store(std::string sdk, std::string idFaMax, std::string idRwMax,
                                       std::string idBnMax, std::string idOpen,
                                       std::string idOpenAdsAdmob, int typeOpenAds, float valueadd,
                                       std::vector<StructID> structIDsFA,
                                       std::vector<StructID> structIDsRW, StructID fa,
                                       StructID rw) {
  maxSDK = std::move(sdk);
  idFAMax = std::move(idFaMax);
  idRWMax = std::move(idRwMax);
  idBNMax = std::move(idBnMax);
  idOpenAds = std::move(idOpen);
  idOpenAdAdmob = std::move(idOpenAdsAdmob);
  typeOpenAd = typeOpenAds;
  listManualIDFA = std::move(structIDsFA);
  // PickFloor relies on ascending order, so the ladders are sorted here, on the one path that both
  // Init and ReInit take.
  StructID::Sort(listManualIDFA);
  // A NaN margin would make every comparison in AtLeast false, and PickFloor would then return the
  // last entry whatever the price. Such values count as no margin.
  valueAdd = std::isfinite(valueadd) ? valueadd : 0.f;
  listManualIDRW = std::move(structIDsRW);
  StructID::Sort(listManualIDRW);
  benchmarkFA = std::move(fa);
  benchmarkRW = std::move(rw);
}

void AdmobVsMaxMediationManager::Init(std::string sdk, std::string idFaMax, std::string idRwMax,
                                      std::string idBnMax, std::string idOpen,
                                      std::string idOpenAdsAdmob, int typeOpenAds, float valueadd,
                                      std::vector<StructID> structIDsFA,
                                      std::vector<StructID> structIDsRW,
                                      std::vector<StructID> /*structIDsBN*/, StructID fa,
                                      StructID rw) {
  Store(std::move(sdk), std::move(idFaMax), std::move(idRwMax), std::move(idBnMax),
        std::move(idOpen), std::move(idOpenAdsAdmob), typeOpenAds, valueadd, std::move(structIDsFA),
        std::move(structIDsRW), std::move(fa), std::move(rw));
  // `initMax` stays set after a failed start, so a second Init without Stop updates the settings
  // but does not start the mediation again. That takes ReInit.
  if (!initMax) StartMediation();
  StartNetwork();
}

void AdmobVsMaxMediationManager::ReInit(std::string sdk, std::string idFaMax, std::string idRwMax,
                                        std::string idBnMax, std::string idOpen,
                                        std::string idOpenAdsAdmob, int typeOpenAds, float valueadd,
                                        std::vector<StructID> structIDsFA,
                                        std::vector<StructID> structIDsRW,
                                        std::vector<StructID> /*structIDsBN*/, StructID fa,
                                        StructID rw) {
  Store(std::move(sdk), std::move(idFaMax), std::move(idRwMax), std::move(idBnMax),
        std::move(idOpen), std::move(idOpenAdsAdmob), typeOpenAds, valueadd, std::move(structIDsFA),
        std::move(structIDsRW), std::move(fa), std::move(rw));
  StartMediation();
  StartNetwork();
}

// The facade owns the settings, so the restart goes through its ReInitMediation, which calls the
// long ReInit back with them. Without force, a start that is running or has succeeded is left
// alone.
void AdmobVsMaxMediationManager::ReInit(bool isForce) {
  if (!isForce && (initingMax || InitSuccessMax)) return;
  if (AdsControl* facade = Facade()) facade->ReInitMediation();
}

void AdmobVsMaxMediationManager::StartMediation() {
  // The flags are set before Initialize, so that the completion handler has the last word on them
  // even if it runs inside that call.
  InitSuccessMax = false;
  initingMax = true;
  initMax = true;
  // Guard only filters by Stop, and ReInit can start the mediation again without one. This number
  // tells the overlapping starts apart: once start 2 is made, the completion of start 1 is
  // ignored.
  const unsigned start = ++mediationStarts_;
  Mediation().SetSdkKey(maxSDK);
  Mediation().Initialize(
      Guard([start](AdmobVsMaxMediationManager& m, const rt::MediationSdkConfiguration& c) {
        // A newer start replaces this one; its completion is the one that counts.
        if (start == m.mediationStarts_) m.OnMediationStarted(c);
      }));
}

void AdmobVsMaxMediationManager::OnMediationStarted(const rt::MediationSdkConfiguration& c) {
  AdsControl* facade = Facade();
  if (c.success) {
    using Listeners = MediationListeners<AdmobVsMaxMediationManager>;
    // App-open listeners are needed only when the mediation supplies those ads. With typeOpenAd 1
    // the ad network loads them from OnNetworkStarted.
    if (typeOpenAd == 0) {
      Listeners::SetUpOpenAds(*this, {.endsOnLoadFailure = true, .endsOnDisplayFailure = false});
    }
    Listeners::SetUpInterstitial(*this);
    Listeners::SetUpRewarded(*this);
    if (facade && facade->banner_type == 0) {
      Listeners::SetUpBanner(*this);
      // Releases the facade's FirstBanner routine, which waits for this flag. It is set after the
      // banner listener, so the listener is in place before the banner is shown.
      facade->isCanShowBanner = true;
    }
    InitSuccessMax = true;
  } else {
    InitSuccessMax = false;
    rt::Log::Error(
        "the mediation service did not start; mediation ads wait until the game "
        "regains focus");
  }
  if (facade) facade->ManagerExistingPrivacySettings();
  // Cleared on failure too. With both flags down, ReInit(false) passes its test, which is how a
  // later CheckOnPause gets a failed start repeated.
  initingMax = false;
}

// `isInit` is not cleared here, so after a ReInit the network ads already held stay usable while
// the new start runs.
void AdmobVsMaxMediationManager::StartNetwork() {
  initAdmob = true;
  initingAdmob = true;
  Network().Initialize(Guard([](AdmobVsMaxMediationManager& m) { m.OnNetworkStarted(); }));
}

// Starts no interstitial or rewarded load: those need a mediation price to choose a floor. Only
// the banner and the app-open ad, which have no such price, are loaded from here.
void AdmobVsMaxMediationManager::OnNetworkStarted() {
  isInit = true;
  initingAdmob = false;
  AdsControl* facade = Facade();
  if (facade && facade->banner_type == 1) {
    if (AdmobBanner* banner = facade->AdmobBanner()) banner->LoadBannerAdMob();
    facade->isCanShowBanner = true;
  }
  if (typeOpenAd == 1) LoadOpenAds();
}

void AdmobVsMaxMediationManager::Stop() {
  // Comes first, so that a guarded handler fired by the teardown below already finds an old
  // generation and returns.
  ++generation_;
  CancelCalls();
  StopRoutines();
  // A mediation service that was never asked to start has no listeners or banner of ours to
  // remove.
  if (initMax) {
    for (rt::AdFormat f : {rt::AdFormat::Interstitial, rt::AdFormat::Rewarded,
                           rt::AdFormat::AppOpen, rt::AdFormat::Banner}) {
      Mediation().SetListener(f, {});
    }
    if (!idBNMax.empty()) Mediation().DestroyBanner(idBNMax);
  }
  for (auto* held : {&interstitialAd, &_rewardedAd, &appOpenAdAdmob}) {
    // The events are detached before Destroy, so that an event raised by the destruction cannot
    // reach this back end.
    if (*held) {
      (*held)->SetEvents({});
      (*held)->Destroy();
      held->reset();
    }
  }
  // Clearing `initMax` is what lets the next Init start the mediation again.
  initMax = initingMax = InitSuccessMax = false;
  initAdmob = initingAdmob = isInit = false;
  isLoadingFAAdmob = isLoadingRWAdmob = false;
  isShowingBanner = false;
  AdsControl* facade = Facade();
  if (facade && facade->isShowingAds) {
    // Its close will never reach us now: release what the facade holds for it.
    facade->isShowingAds = false;
    facade->SetActiveBlockShowFAAds(false);
    // Runs last because the action is game code that may ask for another ad at once; the flag and
    // the input blocker must be down by then.
    facade->CallActionFA();
  }
}

namespace {

// Which service shows the ad: the mediation when only it is ready or when it pays more, the
// network when only it is ready or pays at least as much; none when neither is ready.
std::optional<bool> PickMediation(bool mediationReady, bool networkReady, double mediationValue,
                                  double networkValue) {
  if (mediationReady && networkReady) return mediationValue > networkValue;
  if (mediationReady) return true;
  if (networkReady) return false;
  return std::nullopt;
}

}  // namespace

bool AdmobVsMaxMediationManager::GetFA() {
  // `initMax` comes first so that the service is not queried before it was asked to start.
  const bool mediationReady = initMax && Mediation().IsAdReady(rt::AdFormat::Interstitial, idFAMax);
  return mediationReady || (interstitialAd && interstitialAd->CanShowAd());
}

bool AdmobVsMaxMediationManager::ShowForceAds() {
  AdsControl* facade = Facade();
  if (facade == nullptr || facade->isShowingAds) return false;
  const bool mediationReady = initMax && Mediation().IsAdReady(rt::AdFormat::Interstitial, idFAMax);
  const bool networkReady = interstitialAd && interstitialAd->CanShowAd();
  // The mediation value is per impression and the floor per thousand, as the operators'
  // settings were tuned with: the network ad normally wins when both are ready.
  const std::optional<bool> pick =
      PickMediation(mediationReady, networkReady, faValueMax, valueFAAdmob);
  if (!pick) return false;
  const bool useMediation = *pick;
  // Raised before the show call, so that an end event arriving during that call can lower it and
  // is not overwritten afterwards.
  facade->isShowingAds = true;
  const bool shown = useMediation ? Mediation().ShowAd(rt::AdFormat::Interstitial, idFAMax)
                                  : interstitialAd->Show();
  // A refused show brings no end event, so the flag has to be lowered here or it would block later
  // requests.
  if (!shown) facade->isShowingAds = false;
  return shown;
}

bool AdmobVsMaxMediationManager::CheckRewardReady() {
  return Mediation().IsAdReady(rt::AdFormat::Rewarded, idRWMax) ||
         (isInit && _rewardedAd && _rewardedAd->CanShowAd());
}

// Does not test `isShowingAds` itself. AdsControl::ShowReward does so before calling, and other
// callers must do the same.
bool AdmobVsMaxMediationManager::ShowRewarded() {
  AdsControl* facade = Facade();
  if (facade == nullptr) return false;
  const bool mediationReady = Mediation().IsAdReady(rt::AdFormat::Rewarded, idRWMax);
  const bool networkReady = isInit && _rewardedAd && _rewardedAd->CanShowAd();
  const std::optional<bool> pick =
      PickMediation(mediationReady, networkReady, rwValueMax, valueRWAdmob);
  if (!pick) return false;
  const bool useMediation = *pick;
  facade->isShowingAds = true;
  bool shown = false;
  if (useMediation) {
    shown = Mediation().ShowAd(rt::AdFormat::Rewarded, idRWMax);
  } else {
    // The reward only sets a flag here. AdsControl::OnFrame sees it and runs the player's reward
    // action from the frame loop rather than inside the service's callback.
    shown = _rewardedAd->Show(Guard([](AdmobVsMaxMediationManager& m, const rt::AdReward&) {
      if (AdsControl* f = m.Facade()) f->isGetReward = true;
    }));
  }
  if (!shown) facade->isShowingAds = false;
  return shown;
}

// Prices are not compared for app-open ads: `typeOpenAd` names the one source that is asked. The
// flag is raised only after the readiness test, so an early return leaves it as it was.
bool AdmobVsMaxMediationManager::ShowOpenAdIfReady() {
  AdsControl* facade = Facade();
  if (facade == nullptr || facade->isShowingAds) return false;
  bool shown = false;
  if (typeOpenAd != 0) {
    if (!appOpenAdAdmob || !appOpenAdAdmob->CanShowAd()) return false;
    facade->isShowingAds = true;
    shown = appOpenAdAdmob->Show();
  } else {
    if (!Mediation().IsAdReady(rt::AdFormat::AppOpen, idOpenAds)) return false;
    facade->isShowingAds = true;
    shown = Mediation().ShowAd(rt::AdFormat::AppOpen, idOpenAds);
  }
  if (!shown) facade->isShowingAds = false;
  return shown;
}

void AdmobVsMaxMediationManager::ShowBanner() {
  // Stop clears this flag, so the banner can be shown again after a restart.
  if (isShowingBanner) return;
  isShowingBanner = true;
  AdsControl* facade = Facade();
  if (facade && facade->banner_type != 0) {
    if (AdmobBanner* banner = facade->AdmobBanner()) banner->ShowAdmobBanner();
    return;
  }
  Mediation().ShowBanner(idBNMax);
}

// Only sends the request. The outcome arrives through the listeners set in OnMediationStarted,
// which also lead to the matching network load.
void AdmobVsMaxMediationManager::LoadInterstitial() {
  Mediation().LoadAd(rt::AdFormat::Interstitial, idFAMax);
  rt::Log::Info("Interstitial Call");
}

void AdmobVsMaxMediationManager::LoadRewarded() {
  Mediation().LoadAd(rt::AdFormat::Rewarded, idRWMax);
}

void AdmobVsMaxMediationManager::LoadOpenAds() {
  if (typeOpenAd != 0) {
    LoadOpenAdAdmob();
  } else {
    Mediation().LoadAd(rt::AdFormat::AppOpen, idOpenAds);
  }
}

}  // namespace game
