#pragma once
// The listeners that both back ends using the mediation service give it, for the interstitial,
// the rewarded ad, the app-open ad and the banner: the log lines, the retries after
// 2^min(6, n) seconds of game time, the facade's flags and the revenue reports are the same for
// both. What a loaded ad leads to is each back end's own (the two-service back end asks the ad
// network for an ad above it), and so is when a failed app-open ad ends the boot's wait.

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/services/ad_mediation.h"
#include "game/ads/ad_retry.h"
#include "game/ads/ads_control.h"
#include "game/services/firebase_event.h"

namespace game {

/// Which failures of the app-open ad end the boot's wait for it (`isLoadOpenAdsDone`), as a
/// loaded one always does.
struct OpenAdWait {
  bool endsOnLoadFailure = false;
  bool endsOnDisplayFailure = false;
};

/// Sets up the mediation listeners of back end `B`. `B` has the failed-load counters
/// `interstitialRetryAttempt`, `rewardedRetryAttempt` and `openAdsRetryAttempt`, the loads
/// `LoadInterstitial`, `LoadRewarded` and `LoadOpenAds`, the banner's `idBNMax` and
/// `isShowingBanner`, the `mediationSource` of its revenue reports, and (as a friend may see
/// them) what a loaded ad leads to, `InterstitialLoaded(revenue)` and `RewardedLoaded(revenue)`,
/// its `Facade()`, `EndFullScreen(interstitial, rewarded)`, `Mediation()` and `Guard(fn)`, which
/// makes a handler that runs only while that start of the back end is current.
template <class B>
class MediationListeners {
 public:
  /// Routes the format's events to `b` and loads the first ad.
  static void SetUpInterstitial(B& b);
  static void SetUpRewarded(B& b);
  static void SetUpOpenAds(B& b, OpenAdWait wait);
  /// Routes the banner's revenue to `b` and creates the banner at the bottom centre, hidden
  /// until shown.
  static void SetUpBanner(B& b);

 private:
  using Info = rt::MediationAdInfo;
  using Error = rt::MediationError;
  static void Opened(B& b) {
    if (AdsControl* f = b.Facade()) f->OnFullScreenOpened();
  }
  // Every paid impression of the service, whichever format, goes to analytics and attribution.
  static auto ReportRevenue(B& b) {
    return b.Guard([](B& m, const std::string&, const Info& info) {
      FirebaseEvent::LogEventAdsImpresstion(m.mediationSource, info.adUnitIdentifier, "",
                                            info.adFormat, info.revenue, info.networkName);
    });
  }
};

template <class B>
void MediationListeners<B>::SetUpInterstitial(B& b) {
  rt::MediationListener l;
  l.onLoaded = b.Guard([](B& m, const std::string&, const Info& info) {
    m.interstitialRetryAttempt = 0;
    m.InterstitialLoaded(info.revenue);
  });
  l.onLoadFailed = b.Guard([](B& m, const std::string&, const Error& error) {
    ++m.interstitialRetryAttempt;
    rt::Log::Info("Interstitial failed to load with error code: " + error.CodeName());
    m.CallLater("LoadInterstitial", AdRetryDelay(m.interstitialRetryAttempt), &B::LoadInterstitial);
  });
  l.onDisplayed = b.Guard([](B& m, const std::string&, const Info&) { Opened(m); });
  l.onDisplayFailed = b.Guard([](B& m, const std::string&, const Error& error, const Info&) {
    rt::Log::Info("Interstitial failed to display with error code: " + error.CodeName());
    if (AdsControl* f = m.Facade()) f->faShown = false;
    m.LoadInterstitial();
    m.EndFullScreen(true, false);
  });
  l.onHidden = b.Guard([](B& m, const std::string&, const Info&) {
    rt::Log::Info("Interstitial dismissed");
    m.LoadInterstitial();
    m.EndFullScreen(true, false);
  });
  l.onRevenuePaid = ReportRevenue(b);
  b.Mediation().SetListener(rt::AdFormat::Interstitial, std::move(l));
  b.LoadInterstitial();
}

template <class B>
void MediationListeners<B>::SetUpRewarded(B& b) {
  rt::MediationListener l;
  l.onLoaded = b.Guard([](B& m, const std::string&, const Info& info) {
    rt::Log::Info("Rewarded ad loaded");
    m.rewardedRetryAttempt = 0;
    m.RewardedLoaded(info.revenue);
  });
  l.onLoadFailed = b.Guard([](B& m, const std::string&, const Error& error) {
    ++m.rewardedRetryAttempt;
    rt::Log::Info("Rewarded ad failed to load with error code: " + error.CodeName());
    m.CallLater("LoadRewarded", AdRetryDelay(m.rewardedRetryAttempt), &B::LoadRewarded);
  });
  l.onDisplayed = b.Guard([](B& m, const std::string&, const Info&) {
    rt::Log::Info("Rewarded ad displayed");
    Opened(m);
  });
  l.onDisplayFailed = b.Guard([](B& m, const std::string&, const Error& error, const Info&) {
    rt::Log::Info("Rewarded ad failed to display with error code: " + error.CodeName());
    m.LoadRewarded();
    m.EndFullScreen(false, true);
  });
  l.onClicked =
      b.Guard([](B&, const std::string&, const Info&) { rt::Log::Info("Rewarded ad clicked"); });
  l.onHidden = b.Guard([](B& m, const std::string&, const Info&) {
    rt::Log::Info("Rewarded ad dismissed");
    m.LoadRewarded();
    m.EndFullScreen(false, true);
  });
  l.onRewardReceived = b.Guard([](B& m, const std::string&, const rt::AdReward&, const Info&) {
    if (AdsControl* f = m.Facade()) f->isGetReward = true;
  });
  l.onRevenuePaid = ReportRevenue(b);
  b.Mediation().SetListener(rt::AdFormat::Rewarded, std::move(l));
  b.LoadRewarded();
}

template <class B>
void MediationListeners<B>::SetUpOpenAds(B& b, OpenAdWait wait) {
  auto endWait = [](B& m) {
    if (AdsControl* f = m.Facade()) f->isLoadOpenAdsDone = true;
  };
  rt::MediationListener l;
  l.onLoaded = b.Guard([endWait](B& m, const std::string&, const Info&) { endWait(m); });
  l.onLoadFailed = b.Guard([endWait, wait](B& m, const std::string&, const Error&) {
    if (wait.endsOnLoadFailure) endWait(m);
    ++m.openAdsRetryAttempt;  // never reset: after six failures every retry waits 64 s
    m.CallLater("LoadOpenAds", AdRetryDelay(m.openAdsRetryAttempt), &B::LoadOpenAds);
  });
  l.onDisplayed = b.Guard([](B& m, const std::string&, const Info&) { Opened(m); });
  l.onDisplayFailed = b.Guard([endWait, wait](B& m, const std::string&, const Error&, const Info&) {
    if (wait.endsOnDisplayFailure) endWait(m);
    m.EndFullScreen(false, false);
    m.LoadOpenAds();
  });
  l.onHidden = b.Guard([](B& m, const std::string&, const Info&) {
    m.EndFullScreen(false, false);
    m.LoadOpenAds();
  });
  l.onRevenuePaid = ReportRevenue(b);
  b.Mediation().SetListener(rt::AdFormat::AppOpen, std::move(l));
  b.LoadOpenAds();
}

template <class B>
void MediationListeners<B>::SetUpBanner(B& b) {
  rt::MediationListener l;
  l.onRevenuePaid = ReportRevenue(b);
  b.Mediation().SetListener(rt::AdFormat::Banner, std::move(l));
  b.Mediation().CreateBanner(b.idBNMax, rt::BannerPosition::BottomCenter);
  b.Mediation().SetBannerExtraParameter(b.idBNMax, "adaptive_baner", "true");
  b.Mediation().HideBanner(b.idBNMax);
  b.isShowingBanner = false;
}

}  // namespace game
