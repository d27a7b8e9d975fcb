// The event handlers of AdmobVsMaxMediationManager: what a loaded mediation ad leads to (the
// listeners themselves are shared with the single-service back end, mediation_listeners.h),
// network ad events, and the reload routines after a network ad has ended.

#include <string>

#include "engine/core/log.h"
#include "engine/format/format.h"
#include "game/ads/admob_vs_max_mediation_manager.h"
#include "game/ads/ads_control.h"
#include "game/services/firebase_event.h"

namespace game {

using M = AdmobVsMaxMediationManager;

// Converts millionths to whole units: 1,500,000 micros are reported as 1.5. The interstitial and
// rewarded handlers pass an empty adNetwork, the app-open handler passes networkSource.
void M::ReportNetworkRevenue(const rt::AdValue& value, const std::string& adNetwork) {
  FirebaseEvent::LogEventAdsImpresstion(
      networkSource, "", "", "", static_cast<double>(value.valueMicros) / 1000000.0, adNetwork);
}

// The two flags tell the facade which kind ended: true and false for an interstitial, false and
// true for a rewarded ad, both false for an app-open ad.
void M::EndFullScreen(bool interstitial, bool rewarded) {
  if (AdsControl* facade = Facade()) facade->OnFullScreenEnded(interstitial, rewarded);
}

// --- mediation side: each mediation ad loaded asks the network for one above it ---

void M::InterstitialLoaded(double revenue) {
  // The mediation revenue becomes the value used to choose the network unit. If a network request
  // is already running, this one is dropped rather than queued.
  faValueMax = revenue;
  LoadInterstitialAdAdmob(faValueMax, false);
  rt::Log::Info("Interstitial success");
}

void M::RewardedLoaded(double revenue) {
  rwValueMax = revenue;
  LoadRewardedAdAdmob(rwValueMax, false);
}

// --- network side: interstitials ---

void M::LoadInterstitialAdAdmob(double v, bool withBenchmark) {
  // The checks, including the one for an empty unit, come before the held ad is destroyed, so a
  // call that cannot send a request leaves that ad in place.
  if (!isInit || isLoadingFAAdmob) return;
  const std::string unit = withBenchmark ? GetIDFAWithBenchmark(v) : GetIDFA(v);
  if (unit.empty()) return;
  isLoadingFAAdmob = true;
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd.reset();
  }
  Network().LoadFullScreen(
      rt::AdFormat::Interstitial, unit, rt::AdRequest{},
      Guard([](M& m, rt::NetworkLoadResult r) { m.OnNetworkInterstitialLoaded(std::move(r)); }));
}

void M::OnNetworkInterstitialLoaded(rt::NetworkLoadResult r) {
  // Cleared on success and failure alike, so later calls can load again. A failure schedules no
  // retry of its own; the next mediation load can ask again.
  isLoadingFAAdmob = false;
  if (!r.ok()) {
    rt::Log::Error("interstitial ad failed to load an ad with error : " +
                   (r.error ? r.error->ToString() : r.responseInfo));
    return;
  }
  rt::Log::Info("Interstitial ad loaded with response : " + r.ad->ResponseInfo());
  interstitialAd = std::move(r.ad);
  rt::NetworkAdEvents e;
  e.onPaid = Guard([](M& m, const rt::AdValue& v) { m.ReportNetworkRevenue(v, ""); });
  e.onImpression = [] { rt::Log::Info("Interstitial ad recorded an impression."); };
  e.onClicked = [] { rt::Log::Info("Interstitial ad was clicked."); };
  e.onOpened = Guard([](M& m) {
    rt::Log::Info("Interstitial ad full screen content opened.");
    if (AdsControl* f = m.Facade()) f->OnFullScreenOpened();
  });
  e.onClosed = Guard([](M& m) {
    rt::Log::Info("Interstitial ad full screen content closed.");
    m.StartRoutine(m.ReloadInterstitialAdmob());
    m.EndFullScreen(true, false);
  });
  e.onFailedToOpen = Guard([](M& m, const rt::AdError& error) {
    rt::Log::Error("Interstitial ad failed to open full screen content with error : " +
                   error.ToString());
    // Nothing was shown, so faShown has to be false before EndFullScreen hands control to the
    // facade.
    if (AdsControl* f = m.Facade()) f->faShown = false;
    m.StartRoutine(m.ReloadInterstitialAdmob());
    m.EndFullScreen(true, false);
  });
  interstitialAd->SetEvents(std::move(e));
}

// Replaces an ended interstitial after 0.4 seconds of waiting in all, in real rather than game
// time. The loading flag stays up across both waits, so a mediation ad that loads meanwhile cannot
// start a competing request.
rt::Routine M::ReloadInterstitialAdmob() {
  if (!isInit || isLoadingFAAdmob) co_return;
  isLoadingFAAdmob = true;
  co_await rt::WaitRealSeconds(0.3f);
  // The handlers stay attached through the first wait, so a paid report arriving in that time can
  // still get through; from here on the ad is silent.
  if (interstitialAd) {
    interstitialAd->SetEvents({});
    interstitialAd->Destroy();
    interstitialAd.reset();
  }
  co_await rt::WaitRealSeconds(0.1f);
  // The flag must come down before the load call, which returns at once while it is set. The
  // stored value is divided by 1000, so 2500 is passed as 2.5.
  isLoadingFAAdmob = false;
  LoadInterstitialAdAdmob(valueFAAdmob / 1000.0, true);
}

// --- network side: rewarded ads ---

void M::LoadRewardedAdAdmob(double v, bool withBenchmark) {
  // Rewarded loads have their own flag and held ad, so they can run side by side with interstitial
  // loads.
  if (!isInit || isLoadingRWAdmob) return;
  const std::string unit = withBenchmark ? GetIDRWWithBenchmark(v) : GetIDRW(v);
  if (unit.empty()) return;
  rt::Log::Info("Loading the rewarded ad.");
  isLoadingRWAdmob = true;
  if (_rewardedAd) {
    _rewardedAd->Destroy();
    _rewardedAd.reset();
  }
  Network().LoadFullScreen(
      rt::AdFormat::Rewarded, unit, rt::AdRequest{},
      Guard([](M& m, rt::NetworkLoadResult r) { m.OnNetworkRewardedLoaded(std::move(r)); }));
}

void M::OnNetworkRewardedLoaded(rt::NetworkLoadResult r) {
  isLoadingRWAdmob = false;
  if (!r.ok()) {
    rt::Log::Error("Rewarded ad failed to load an ad with error : " +
                   (r.error ? r.error->ToString() : r.responseInfo));
    return;
  }
  rt::Log::Info("Rewarded ad loaded with response : " + r.ad->ResponseInfo());
  _rewardedAd = std::move(r.ad);
  rt::NetworkAdEvents e;
  e.onPaid = Guard([](M& m, const rt::AdValue& v) { m.ReportNetworkRevenue(v, ""); });
  e.onImpression = [] { rt::Log::Info("Rewarded ad recorded an impression."); };
  e.onClicked = [] { rt::Log::Info("Rewarded ad was clicked."); };
  e.onOpened = Guard([](M& m) {
    rt::Log::Info("Rewarded ad full screen content opened.");
    if (AdsControl* f = m.Facade()) f->OnFullScreenOpened();
  });
  e.onClosed = Guard([](M& m) {
    rt::Log::Info("Rewarded ad full screen content closed.");
    m.StartRoutine(m.ReloadRewardedAdmob());
    m.EndFullScreen(false, true);
  });
  e.onFailedToOpen = Guard([](M& m, const rt::AdError& error) {
    rt::Log::Error("Rewarded ad failed to open full screen content with error : " +
                   error.ToString());
    m.StartRoutine(m.ReloadRewardedAdmob());
    m.EndFullScreen(false, true);
  });
  _rewardedAd->SetEvents(std::move(e));
}

// Rewarded counterpart of ReloadInterstitialAdmob: isLoadingRWAdmob turns away requests from
// RewardedLoaded during the waits. LoadRewardedAdAdmob checks isInit again, which covers a change
// of state while this routine was waiting.
rt::Routine M::ReloadRewardedAdmob() {
  if (!isInit || isLoadingRWAdmob) co_return;
  isLoadingRWAdmob = true;
  co_await rt::WaitRealSeconds(0.3f);
  if (_rewardedAd) {
    _rewardedAd->SetEvents({});
    _rewardedAd->Destroy();
    _rewardedAd.reset();
  }
  co_await rt::WaitRealSeconds(0.1f);
  isLoadingRWAdmob = false;
  LoadRewardedAdAdmob(valueRWAdmob / 1000.0, true);
}

// --- network side: app-open ads ---

void M::LoadOpenAdAdmob() {
  // The old ad is given up before the request, handlers first, so its teardown reports nothing
  // back.
  if (appOpenAdAdmob) {
    appOpenAdAdmob->SetEvents({});
    appOpenAdAdmob->Destroy();
    appOpenAdAdmob.reset();
  }
  rt::Log::Info("Loading the app open ad.");
  Network().LoadFullScreen(
      rt::AdFormat::AppOpen, idOpenAdAdmob, rt::AdRequest{},
      Guard([](M& m, rt::NetworkLoadResult r) { m.OnNetworkOpenAdLoaded(std::move(r)); }));
}

void M::OnNetworkOpenAdLoaded(rt::NetworkLoadResult r) {
  AdsControl* facade = Facade();
  if (!r.ok()) {
    rt::Log::Error("app open ad failed to load an ad with error : " +
                   (r.error ? r.error->ToString() : r.responseInfo));
    ++openAdsRetryAttempt;
    // The retry goes through LoadOpenAds rather than straight back to LoadOpenAdAdmob, and the
    // count rises first so that the delay includes this failure.
    CallLater("LoadOpenAds", RetryDelay(openAdsRetryAttempt), &M::LoadOpenAds);
    // A failed load also counts as done: the flag says that an answer has arrived, not that an ad
    // is held.
    if (facade) facade->isLoadOpenAdsDone = true;
    return;
  }
  rt::Log::Info("App open ad loaded with response : " + r.ad->ResponseInfo());
  if (facade) facade->isLoadOpenAdsDone = true;
  appOpenAdAdmob = std::move(r.ad);
  rt::NetworkAdEvents e;
  e.onPaid = Guard([](M& m, const rt::AdValue& v) {
    m.ReportNetworkRevenue(v, m.networkSource);
    rt::Log::Info(rt::Format("App open ad paid {0} {1}.", {v.valueMicros, v.currencyCode}));
  });
  e.onImpression = [] { rt::Log::Info("App open ad recorded an impression."); };
  e.onClicked = [] { rt::Log::Info("App open ad was clicked."); };
  e.onOpened = Guard([](M& m) {
    rt::Log::Info("App open ad full screen content opened.");
    if (AdsControl* f = m.Facade()) f->OnFullScreenOpened();
  });
  e.onClosed = Guard([](M& m) {
    rt::Log::Info("App open ad full screen content closed.");
    // The facade is told first and LoadOpenAds follows at once, without the pause that the other
    // two kinds take before reloading.
    m.EndFullScreen(false, false);
    m.LoadOpenAds();
  });
  e.onFailedToOpen = Guard([](M& m, const rt::AdError& error) {
    rt::Log::Error("App open ad failed to open full screen content with error : " +
                   error.ToString());
    m.EndFullScreen(false, false);
    m.LoadOpenAds();
  });
  appOpenAdAdmob->SetEvents(std::move(e));
}

}  // namespace game
