/*
 * Runs the full-screen ads, and the banner when the facade's setting asks for it, through the
 * mediation service alone. Init stores the units and starts the service; its callback OnStarted
 * registers the listeners, which also make the first loads. Loaded ads come back through those
 * listeners as values that GetFA and GetRW report. Shows share the facade's isShowingAds flag, and
 * Stop ends a run by changing generation_, which silences the handlers Guard made before.
 */
#include "game/ads/max_mediation.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "game/ads/ads_control.h"
#include "game/ads/mediation_listeners.h"

namespace game {

RT_INSPECT(MaxMediation) {
  RT_FIELDS(i, adsControl, maxSDK, idFAMax, idRWMax, idBNMax, idOpenAds, initMax, mediationSource,
            interstitialRetryAttempt, rewardedRetryAttempt, openAdsRetryAttempt, faValue, rwValue,
            isShowingBanner);
  RT_OPS(i, Stop, GetFA, GetRW, ShowForceAds, ShowRewarded, ShowOpenAdIfReady, ShowBanner,
         LoadInterstitial, LoadRewarded, LoadOpenAds);
}

using M = MaxMediation;

rt::AdMediationService& M::Mediation() {
  return mediationService ? *mediationService : rt::Services::AdMediation();
}

AdsControl* M::Facade() const {
  if (AdsControl* c = adsControl.get()) return c;
  return AdsControl::Instance;
}

void M::OnDestroyed() {
  Stop();
}

void M::Init(std::string sdk, std::string idFaMax, std::string idRwMax, std::string idBnMax,
             std::string idOpen) {
  maxSDK = std::move(sdk);
  idFAMax = std::move(idFaMax);
  idRWMax = std::move(idRwMax);
  idBNMax = std::move(idBnMax);
  idOpenAds = std::move(idOpen);
  rt::Log::Error("_idFaMax " + idFAMax);
  rt::Log::Error("_idRWMax " + idRWMax);
  rt::Log::Error("_idBnMax " + idBNMax);
  rt::Log::Error("_idOpenAds " + idOpenAds);
  // A repeated Init only replaces the stored key and units, which later loads and shows read; the
  // new key is not sent to the service. Stop clears the flag, so an Init after it starts afresh.
  if (initMax) return;
  initMax = true;
  Mediation().SetSdkKey(maxSDK);
  // The start's result is not tested: a failed start simply never fills.
  Mediation().Initialize(Guard([](M& m, const rt::MediationSdkConfiguration&) { m.OnStarted(); }));
}

void M::OnStarted() {
  // A failed load does not end the boot's wait: with "isWaitOpen" 1 it waits its full time.
  MediationListeners<M>::SetUpOpenAds(*this,
                                      {.endsOnLoadFailure = false, .endsOnDisplayFailure = true});
  MediationListeners<M>::SetUpInterstitial(*this);
  MediationListeners<M>::SetUpRewarded(*this);
  AdsControl* facade = Facade();
  // Any other banner_type creates no banner here and leaves isCanShowBanner as it was.
  if (facade && facade->banner_type == 0) {
    MediationListeners<M>::SetUpBanner(*this);
    facade->isCanShowBanner = true;
    rt::Log::Error("CanShowBanner ");
  }
  if (facade) facade->ManagerExistingPrivacySettings();
}

void M::Stop() {
  // Changed first, so a handler the service still holds finds another generation and returns
  // without touching this object.
  ++generation_;
  CancelCalls();
  // The service may be shared with another back end, so listeners and banner are cleared only if
  // this one was started. That matters because OnDestroyed calls Stop in any case.
  if (initMax) {
    for (rt::AdFormat f : {rt::AdFormat::Interstitial, rt::AdFormat::Rewarded,
                           rt::AdFormat::AppOpen, rt::AdFormat::Banner}) {
      Mediation().SetListener(f, {});
    }
    if (!idBNMax.empty()) Mediation().DestroyBanner(idBNMax);
  }
  initMax = false;
  isShowingBanner = false;
}

void M::EndFullScreen(bool interstitial, bool rewarded) {
  if (AdsControl* facade = Facade()) facade->OnFullScreenEnded(interstitial, rewarded);
}

// --- readiness and shows ---

double M::GetFA() {
  // A ready ad that pays 0 gives 0, while -1 means that none is ready. Before Init the service is
  // not asked at all.
  return initMax && Mediation().IsAdReady(rt::AdFormat::Interstitial, idFAMax) ? faValue : -1.0;
}

double M::GetRW() {
  return initMax && Mediation().IsAdReady(rt::AdFormat::Rewarded, idRWMax) ? rwValue : -1.0;
}

bool M::ShowFullScreen(rt::AdFormat format, const std::string& unit, bool overAnother) {
  AdsControl* facade = Facade();
  if (facade == nullptr || (facade->isShowingAds && !overAnother)) return false;
  if (!Mediation().IsAdReady(format, unit)) return false;
  // Raised before ShowAd so that whatever runs during the call already sees an ad as up. A refused
  // show has no closing event, so the flag is lowered here; after an accepted one the listeners
  // report the end through EndFullScreen.
  facade->isShowingAds = true;
  const bool shown = Mediation().ShowAd(format, unit);
  if (!shown) facade->isShowingAds = false;
  return shown;
}

bool M::ShowForceAds() {
  return ShowFullScreen(rt::AdFormat::Interstitial, idFAMax, false);
}

bool M::ShowRewarded() {
  // A reward the player asked for goes ahead even if the facade still counts an ad as up.
  return ShowFullScreen(rt::AdFormat::Rewarded, idRWMax, true);
}

bool M::ShowOpenAdIfReady() {
  return ShowFullScreen(rt::AdFormat::AppOpen, idOpenAds, false);
}

void M::ShowBanner() {
  if (isShowingBanner) return;
  // Further calls do nothing until SetUpBanner or Stop clears the flag.
  isShowingBanner = true;
  Mediation().ShowBanner(idBNMax);
}

void M::LoadInterstitial() {
  Mediation().LoadAd(rt::AdFormat::Interstitial, idFAMax);
}

void M::LoadRewarded() {
  Mediation().LoadAd(rt::AdFormat::Rewarded, idRWMax);
}

void M::LoadOpenAds() {
  Mediation().LoadAd(rt::AdFormat::AppOpen, idOpenAds);
}

// --- what a loaded ad leads to: its value only (the facade compares it) ---

void M::InterstitialLoaded(double revenue) {
  // Stays after the ad has been shown, which is why GetFA asks the service for readiness each
  // time.
  faValue = revenue;
}

void M::RewardedLoaded(double revenue) {
  rwValue = revenue;
}

}  // namespace game
