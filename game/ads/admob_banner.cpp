/*
 * Owns one network banner view and keeps it loaded, with showing left to explicit calls.
 * LoadBannerAdMob creates the view, attaches its handlers, hides it and requests content; a failed
 * load schedules Reload, which requests again on the same view. ShowAdmobBanner shows nothing
 * until a view exists, so LoadBannerAdMob has to come first. The handlers reach the component
 * through a Ref and do nothing once it is gone.
 */
#include "game/ads/admob_banner.h"

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "game/ads/ad_retry.h"
#include "game/ads/ads_control.h"
#include "game/services/firebase_event.h"

namespace game {

RT_INSPECT(AdmobBanner) {
  RT_FIELDS(i, adsControl, adUnitId, isShowing, bannerRetryAttempt, networkSource);
  RT_OPS(i, LoadBannerAdMob, ShowAdmobBanner, HiddenAdmobBanner, IsLoaded, IsCollapsible);
}

AdsControl* AdmobBanner::Facade() const {
  if (AdsControl* c = adsControl.get()) return c;
  return AdsControl::Instance;
}

rt::AdNetworkService& AdmobBanner::Network() {
  return networkService ? *networkService : rt::Services::AdNetwork();
}

void AdmobBanner::OnDestroyed() {
  // Handlers are detached before Destroy so that tearing the view down cannot call back into this
  // component.
  if (bannerView) {
    bannerView->SetEvents({});
    bannerView->Destroy();
    bannerView.reset();
  }
}

void AdmobBanner::LoadBannerAdMob() {
  if (adUnitId.empty()) return;
  if (bannerView && bannerView->adUnitId() != adUnitId) {
    // New settings named another unit: the old view goes, with its pending retry.
    rt::Log::Info("Destroying banner view.");
    // A retry still pending for the old unit would otherwise load the new view a second time.
    CancelCalls("Reload");
    bannerView->SetEvents({});
    bannerView->Destroy();
    bannerView.reset();
    bannerRetryAttempt = 0;
    isShowing = false;
  }
  if (!bannerView) {
    rt::Ref<AdmobBanner> self(this);
    bannerView = Network().CreateBanner(adUnitId, rt::BannerSize::Standard,
                                        rt::BannerPosition::BottomCenter);
    if (!bannerView) {
      rt::Log::Error("the ad network gave no banner view for '" + adUnitId + "'; no banner");
      return;
    }
    rt::NetworkBannerEvents e;
    e.onLoaded = [self] {
      if (AdmobBanner* b = self.get()) b->bannerRetryAttempt = 0;
    };
    e.onLoadFailed = [self](const rt::AdError&) {
      AdmobBanner* b = self.get();
      if (b == nullptr) return;
      // The count rises before the delay is computed, so the first failure waits 2 seconds and the
      // third 8.
      ++b->bannerRetryAttempt;
      b->CallLater("Reload", AdRetryDelay(b->bannerRetryAttempt), &AdmobBanner::Reload);
    };
    e.onPaid = [self](const rt::AdValue& v) {
      AdmobBanner* b = self.get();
      if (b == nullptr) return;
      // Paid values arrive in millionths: 2500 micros are reported as 0.0025.
      FirebaseEvent::LogEventAdsImpresstion(b->networkSource, "", "", "",
                                            static_cast<double>(v.valueMicros) / 1000000.0, "");
    };
    bannerView->SetEvents(std::move(e));
  }
  // Hiding also clears isShowing, which lets the next ShowAdmobBanner through; a banner that was
  // on screen stays hidden until then.
  HiddenAdmobBanner();
  rt::AdRequest request;
  AdsControl* facade = Facade();
  if (facade && facade->banner_collab == 0) request.extras["collapsible"] = "bottom";
  bannerView->Load(request);
}

void AdmobBanner::Reload() {
  if (bannerView) bannerView->Load(rt::AdRequest{});
}

void AdmobBanner::ShowAdmobBanner() {
  rt::Log::Error("_adUnitId " + adUnitId);
  if (adUnitId.empty() || isShowing) return;
  if (!bannerView) return;
  bannerView->Show();
  isShowing = true;
}

void AdmobBanner::HiddenAdmobBanner() {
  if (adUnitId.empty()) return;
  isShowing = false;
  if (bannerView) bannerView->Hide();
}

bool AdmobBanner::IsLoaded() const {
  return bannerView && bannerView->IsLoaded();
}

bool AdmobBanner::IsCollapsible() const {
  return bannerView && bannerView->IsCollapsible();
}

}  // namespace game
