#include "game/ads/max_mediation.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "game/ads/ad_retry.h"
#include "game/ads/ads_control.h"
#include "game/services/firebase_event.h"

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
  if (initMax) return;
  initMax = true;
  Mediation().SetSdkKey(maxSDK);
  // The start's result is not tested: a failed start simply never fills.
  Mediation().Initialize(Guard([](M& m, const rt::MediationSdkConfiguration&) { m.OnStarted(); }));
}

void M::OnStarted() {
  SetUpOpenAds();
  SetUpInterstitial();
  SetUpRewarded();
  AdsControl* facade = Facade();
  if (facade && facade->banner_type == 0) {
    SetUpBanner();
    facade->isCanShowBanner = true;
    rt::Log::Error("CanShowBanner ");
  }
  if (facade) facade->ManagerExistingPrivacySettings();
}

void M::Stop() {
  ++generation_;
  CancelCalls();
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

void M::Report(const rt::MediationAdInfo& info) {
  FirebaseEvent::LogEventAdsImpresstion(mediationSource, info.adUnitIdentifier, "", info.adFormat,
                                        info.revenue, info.networkName);
}

void M::EndFullScreen(bool interstitial, bool rewarded) {
  if (AdsControl* facade = Facade()) facade->OnFullScreenEnded(interstitial, rewarded);
}

// --- readiness and shows ---

double M::GetFA() {
  return initMax && Mediation().IsAdReady(rt::AdFormat::Interstitial, idFAMax) ? faValue : -1.0;
}

double M::GetRW() {
  return initMax && Mediation().IsAdReady(rt::AdFormat::Rewarded, idRWMax) ? rwValue : -1.0;
}

bool M::ShowFullScreen(rt::AdFormat format, const std::string& unit, bool overAnother) {
  AdsControl* facade = Facade();
  if (facade == nullptr || (facade->isShowingAds && !overAnother)) return false;
  if (!Mediation().IsAdReady(format, unit)) return false;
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

// --- handlers ---

void M::SetUpInterstitial() {
  rt::MediationListener l;
  l.onLoaded = Guard([](M& m, const std::string&, const rt::MediationAdInfo& info) {
    m.interstitialRetryAttempt = 0;
    m.faValue = info.revenue;
  });
  l.onLoadFailed = Guard([](M& m, const std::string&, const rt::MediationError& error) {
    ++m.interstitialRetryAttempt;
    rt::Log::Info("Interstitial failed to load with error code: " + error.CodeName());
    m.CallLater("LoadInterstitial", AdRetryDelay(m.interstitialRetryAttempt), &M::LoadInterstitial);
  });
  l.onDisplayed = Guard([](M& m, const std::string&, const rt::MediationAdInfo&) {
    if (AdsControl* f = m.Facade()) f->OnFullScreenOpened();
  });
  l.onDisplayFailed = Guard(
      [](M& m, const std::string&, const rt::MediationError& error, const rt::MediationAdInfo&) {
        rt::Log::Info("Interstitial failed to display with error code: " + error.CodeName());
        if (AdsControl* f = m.Facade()) f->faShown = false;
        m.LoadInterstitial();
        m.EndFullScreen(true, false);
      });
  l.onHidden = Guard([](M& m, const std::string&, const rt::MediationAdInfo&) {
    rt::Log::Info("Interstitial dismissed");
    m.LoadInterstitial();
    m.EndFullScreen(true, false);
  });
  l.onRevenuePaid =
      Guard([](M& m, const std::string&, const rt::MediationAdInfo& info) { m.Report(info); });
  Mediation().SetListener(rt::AdFormat::Interstitial, std::move(l));
  LoadInterstitial();
}

void M::SetUpRewarded() {
  rt::MediationListener l;
  l.onLoaded = Guard([](M& m, const std::string&, const rt::MediationAdInfo& info) {
    rt::Log::Info("Rewarded ad loaded");
    m.rewardedRetryAttempt = 0;
    m.rwValue = info.revenue;
  });
  l.onLoadFailed = Guard([](M& m, const std::string&, const rt::MediationError& error) {
    ++m.rewardedRetryAttempt;
    rt::Log::Info("Rewarded ad failed to load with error code: " + error.CodeName());
    m.CallLater("LoadRewarded", AdRetryDelay(m.rewardedRetryAttempt), &M::LoadRewarded);
  });
  l.onDisplayed = Guard([](M& m, const std::string&, const rt::MediationAdInfo&) {
    rt::Log::Info("Rewarded ad displayed");
    if (AdsControl* f = m.Facade()) f->OnFullScreenOpened();
  });
  l.onDisplayFailed = Guard(
      [](M& m, const std::string&, const rt::MediationError& error, const rt::MediationAdInfo&) {
        rt::Log::Info("Rewarded ad failed to display with error code: " + error.CodeName());
        m.LoadRewarded();
        m.EndFullScreen(false, true);
      });
  l.onClicked = Guard([](M&, const std::string&, const rt::MediationAdInfo&) {
    rt::Log::Info("Rewarded ad clicked");
  });
  l.onHidden = Guard([](M& m, const std::string&, const rt::MediationAdInfo&) {
    rt::Log::Info("Rewarded ad dismissed");
    m.LoadRewarded();
    m.EndFullScreen(false, true);
  });
  l.onRewardReceived =
      Guard([](M& m, const std::string&, const rt::AdReward&, const rt::MediationAdInfo&) {
        if (AdsControl* f = m.Facade()) f->isGetReward = true;
      });
  l.onRevenuePaid =
      Guard([](M& m, const std::string&, const rt::MediationAdInfo& info) { m.Report(info); });
  Mediation().SetListener(rt::AdFormat::Rewarded, std::move(l));
  LoadRewarded();
}

void M::SetUpOpenAds() {
  rt::MediationListener l;
  l.onLoaded = Guard([](M& m, const std::string&, const rt::MediationAdInfo&) {
    if (AdsControl* f = m.Facade()) f->isLoadOpenAdsDone = true;
  });
  // A failed load does not end the boot's wait: with "isWaitOpen" 1 it waits its full time.
  l.onLoadFailed = Guard([](M& m, const std::string&, const rt::MediationError&) {
    ++m.openAdsRetryAttempt;
    m.CallLater("LoadOpenAds", AdRetryDelay(m.openAdsRetryAttempt), &M::LoadOpenAds);
  });
  l.onDisplayed = Guard([](M& m, const std::string&, const rt::MediationAdInfo&) {
    if (AdsControl* f = m.Facade()) f->OnFullScreenOpened();
  });
  l.onDisplayFailed =
      Guard([](M& m, const std::string&, const rt::MediationError&, const rt::MediationAdInfo&) {
        if (AdsControl* f = m.Facade()) f->isLoadOpenAdsDone = true;
        m.EndFullScreen(false, false);
        m.LoadOpenAds();
      });
  l.onHidden = Guard([](M& m, const std::string&, const rt::MediationAdInfo&) {
    m.EndFullScreen(false, false);
    m.LoadOpenAds();
  });
  l.onRevenuePaid =
      Guard([](M& m, const std::string&, const rt::MediationAdInfo& info) { m.Report(info); });
  Mediation().SetListener(rt::AdFormat::AppOpen, std::move(l));
  LoadOpenAds();
}

void M::SetUpBanner() {
  rt::MediationListener l;
  l.onRevenuePaid =
      Guard([](M& m, const std::string&, const rt::MediationAdInfo& info) { m.Report(info); });
  Mediation().SetListener(rt::AdFormat::Banner, std::move(l));
  Mediation().CreateBanner(idBNMax, rt::BannerPosition::BottomCenter);
  Mediation().SetBannerExtraParameter(idBNMax, "adaptive_baner", "true");
  Mediation().HideBanner(idBNMax);
  isShowingBanner = false;
}

}  // namespace game
