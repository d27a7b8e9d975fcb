/*
 * Runs the load, show and reload cycle for one interstitial and one rewarded ad, two walks that
 * share code but keep separate flags, indexes and counters. A derived class's CallLoadFA or
 * CallLoadRW picks a unit and calls LoadUnit; the answer reaches OnLoaded, which either holds the
 * ad and attaches handlers or goes through Failed to a scheduled next step. When a shown ad closes
 * or fails to open, Ended starts the next load and then tells the facade. Callbacks that touch the
 * loader are wrapped in Guard, which drops them once Stop has raised the generation or the
 * component is gone.
 */
#include "game/ads/admob_loader_base.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "game/ads/ad_retry.h"
#include "game/ads/admob_banner.h"
#include "game/ads/ads_control.h"
#include "game/services/firebase_event.h"

namespace game {

RT_INSPECT(AdmobLoaderBase) {
  RT_FIELDS(i, adsControl, initAdmob, isInit, delayTime, isLoadingFAAdmob, isLoadingRWAdmob,
            indexInList, indexInListRW, valueFA, valueRW, retryAttemptFA, retryAttemptRW,
            networkSource);
  RT_OPS(i, CallLoadFA, CallLoadRW, ShowFAAd, ShowAdRW, FAReady, RWReady, Stop);
}

using L = AdmobLoaderBase;

namespace {

void ReportPaid(const std::string& platform, const rt::AdValue& v) {
  FirebaseEvent::LogEventAdsImpresstion(platform, "", "", "",
                                        static_cast<double>(v.valueMicros) / 1000000.0, "");
}

// Detaching the handlers first keeps Destroy from reporting back through an ad the loader has
// given up.
void Drop(std::shared_ptr<rt::NetworkFullScreenAd>& ad) {
  if (!ad) return;
  ad->SetEvents({});
  ad->Destroy();
  ad.reset();
}

}  // namespace

AdsControl* L::Facade() const {
  if (AdsControl* c = adsControl.get()) return c;
  return AdsControl::Instance;
}

rt::AdNetworkService& L::Network() {
  return networkService ? *networkService : rt::Services::AdNetwork();
}

void L::OnDestroyed() {
  Stop();
}

// The longer wait wins: after three failures a delay of 1 gives 8 seconds, while a delay of 30
// stays 30. NaN and infinity count as 0, and a negative delay loses to the back-off.
float L::StepDelay(float delay, int failuresInRow) {
  // A missing or broken delay must not turn the walk into a request every frame.
  const float configured = std::isfinite(delay) ? delay : 0.f;
  return std::max(configured, AdRetryDelay(failuresInRow));
}

void L::StartNetwork() {
  if (initAdmob) {
    // Before the network has started there is nothing to do here, since OnNetworkStarted takes the
    // first steps with the lists stored by then.
    if (!isInit) return;
    // A walk is idle when it has no request running, no ad held and no step pending; stepping it
    // in another state could discard a loaded ad or run two steps for one walk.
    if (!isLoadingFAAdmob && !interstitialAd && !HasPendingCall("CallLoadFA")) CallLoadFA();
    if (!isLoadingRWAdmob && !_rewardedAd && !HasPendingCall("CallLoadRW")) CallLoadRW();
    return;
  }
  initAdmob = true;
  Network().Initialize(Guard([](L& m) { m.OnNetworkStarted(); }));
}

void L::OnNetworkStarted() {
  isInit = true;
  CallLoadFA();
  CallLoadRW();
  AdsControl* facade = Facade();
  if (facade && facade->banner_type == 1) {
    if (AdmobBanner* banner = facade->AdmobBanner()) banner->LoadBannerAdMob();
    facade->isCanShowBanner = true;
  }
}

// StartNetwork looks up these call names to tell whether a step is pending, so the names must
// match there.
void L::ScheduleStep(bool rewarded, float seconds) {
  if (rewarded) {
    CallLater("CallLoadRW", seconds, [this] { CallLoadRW(); });
  } else {
    CallLater("CallLoadFA", seconds, [this] { CallLoadFA(); });
  }
}

void L::LoadUnit(bool rewarded, const std::string& unit) {
  bool& loading = rewarded ? isLoadingRWAdmob : isLoadingFAAdmob;
  if (!isInit || loading) return;
  // An empty unit takes the same path as a failed request, so the index moves on and the next step
  // comes after a pause rather than by direct recursion.
  if (unit.empty()) {
    rt::Log::Error(std::string(rewarded ? "rewarded" : "interstitial") +
                   " ad unit of this step is empty; trying the next one");
    Failed(rewarded);
    return;
  }
  if (rewarded) rt::Log::Info("Loading the rewarded ad.");
  loading = true;
  Drop(rewarded ? _rewardedAd : interstitialAd);
  Network().LoadFullScreen(
      rewarded ? rt::AdFormat::Rewarded : rt::AdFormat::Interstitial, unit, rt::AdRequest{},
      Guard([rewarded](L& m, rt::NetworkLoadResult r) { m.OnLoaded(rewarded, std::move(r)); }));
}

// The index is not bounded here; the derived Step wraps it when it runs past its list. The failure
// count keeps growing until a load fills or Stop clears it.
void L::Failed(bool rewarded) {
  int& index = rewarded ? indexInListRW : indexInList;
  int& failures = rewarded ? retryAttemptRW : retryAttemptFA;
  ++index;
  ++failures;
  ScheduleStep(rewarded, StepDelay(delayTime, failures));
}

void L::OnLoaded(bool rewarded, rt::NetworkLoadResult r) {
  (rewarded ? isLoadingRWAdmob : isLoadingFAAdmob) = false;
  const char* kind = rewarded ? "Rewarded" : "Interstitial";
  if (!r.ok()) {
    rt::Log::Error(std::string(rewarded ? "Rewarded" : "interstitial") +
                   " ad failed to load an ad with error : " +
                   (r.error ? r.error->ToString() : r.responseInfo));
    Failed(rewarded);
    return;
  }
  rt::Log::Info(std::string(kind) + " ad loaded with response : " + r.ad->ResponseInfo());
  std::shared_ptr<rt::NetworkFullScreenAd>& held = rewarded ? _rewardedAd : interstitialAd;
  held = std::move(r.ad);
  (rewarded ? indexInListRW : indexInList) = 0;
  (rewarded ? retryAttemptRW : retryAttemptFA) = 0;

  const std::string prefix = std::string(kind) + " ad ";
  rt::NetworkAdEvents e;
  e.onPaid = Guard([rewarded](L& m, const rt::AdValue& v) {
    ReportPaid(rewarded ? m.RewardedPaidPlatform() : m.networkSource, v);
  });
  e.onImpression = [prefix] { rt::Log::Info(prefix + "recorded an impression."); };
  e.onClicked = [prefix] { rt::Log::Info(prefix + "was clicked."); };
  e.onOpened = Guard([prefix](L& m) {
    rt::Log::Info(prefix + "full screen content opened.");
    if (AdsControl* f = m.Facade()) f->OnFullScreenOpened();
  });
  e.onClosed = Guard([prefix, rewarded](L& m) {
    rt::Log::Info(prefix + "full screen content closed.");
    m.Ended(rewarded);
  });
  e.onFailedToOpen = Guard([prefix, rewarded](L& m, const rt::AdError& error) {
    rt::Log::Error(prefix + "failed to open full screen content with error : " + error.ToString());
    if (AdsControl* f = m.Facade(); f && !rewarded) f->faShown = false;
    m.Ended(rewarded);
  });
  held->SetEvents(std::move(e));
}

void L::Ended(bool rewarded) {
  AdsControl* facade = Facade();
  if (facade) facade->isShowingAds = false;
  // The index went back to 0 when the finished ad loaded, so this load starts at the top; LoadUnit
  // drops that ad before it sends a request.
  if (rewarded) {
    CallLoadRW();
  } else {
    CallLoadFA();
  }
  if (facade == nullptr) return;
  facade->SetActiveBlockShowFAAds(false);
  if (rewarded) {
    facade->OnRewardedAdEnded();
  } else {
    facade->CallActionFA();
  }
}

bool L::FAReady() const {
  return isInit && interstitialAd && interstitialAd->CanShowAd();
}

bool L::RWReady() const {
  return isInit && _rewardedAd && _rewardedAd->CanShowAd();
}

bool L::ShowFAAd() {
  AdsControl* facade = Facade();
  if (facade == nullptr || facade->isShowingAds) return false;
  if (!interstitialAd || !interstitialAd->CanShowAd()) {
    rt::Log::Error("Interstitial ad is not ready yet.");
    return false;
  }
  rt::Log::Info("Showing interstitial ad.");
  // The shared flag is raised before Show and taken back on refusal, because no closing event
  // would then arrive to clear it in Ended.
  facade->isShowingAds = true;
  const bool shown = interstitialAd->Show();
  if (!shown) facade->isShowingAds = false;
  return shown;
}

bool L::ShowAdRW() {
  AdsControl* facade = Facade();
  if (facade == nullptr || facade->isShowingAds) return false;
  if (!_rewardedAd || !_rewardedAd->CanShowAd()) {
    rt::Log::Error("RW ad is not ready yet.");
    return false;
  }
  if (LogsRewardedShow()) rt::Log::Info("Showing Rw ad.");
  facade->isShowingAds = true;
  const bool shown = _rewardedAd->Show(Guard([](L& m, const rt::AdReward&) {
    if (AdsControl* f = m.Facade()) f->isGetReward = true;
  }));
  if (!shown) facade->isShowingAds = false;
  return shown;
}

void L::Stop() {
  // Raising the generation disarms outstanding callbacks, so a request still under way cannot
  // store its ad after the reset below.
  ++generation_;
  CancelCalls();
  Drop(interstitialAd);
  Drop(_rewardedAd);
  initAdmob = isInit = false;
  isLoadingFAAdmob = isLoadingRWAdmob = false;
  indexInList = indexInListRW = 0;
  retryAttemptFA = retryAttemptRW = 0;
}

}  // namespace game
