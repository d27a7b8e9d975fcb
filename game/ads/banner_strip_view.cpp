/*
 * Each frame it works out which banner a phone would show, taking the ad network's first and the
 * mediation service's otherwise, and mirrors the answer in the component's fields and on the strip
 * object. Nothing is pushed to it: OnFrame polls the facade and the services, so the answer is
 * rebuilt from scratch every time.
 */
#include "game/ads/banner_strip_view.h"

#include "engine/services/services.h"
#include "engine/ui/text.h"
#include "game/ads/admob_banner.h"
#include "game/ads/ads_control.h"

namespace game {

RT_INSPECT(BannerStripView) {
  RT_FIELDS(i, adsControl, strip, label, bannerShown, bannerService, bannerUnit, framesShown);
}

void BannerStripView::OnFrame() {
  AdsControl* facade = adsControl ? adsControl.get() : AdsControl::Instance;
  std::string service, unit;
  if (facade != nullptr && facade->hasSettings) {
    const AdmobBanner* network = facade->AdmobBanner();
    if (network && network->bannerView && network->bannerView->IsShowing() &&
        network->bannerView->IsLoaded()) {
      service = "network";
      unit = network->adUnitId;
    } else {
      const std::string& mediationUnit = facade->dataAdsMediationConfig.idBN;
      const rt::AdMediationService& mediation = rt::Services::AdMediation();
      // Shown without an ad (no fill yet) is an empty space on a phone: no strip.
      if (!mediationUnit.empty() && mediation.IsBannerShowing(mediationUnit) &&
          mediation.IsBannerLoaded(mediationUnit)) {
        service = "mediation";
        unit = mediationUnit;
      }
    }
  }
  bannerShown = !service.empty();
  if (bannerShown) ++framesShown;
  // The label is written only when the service or unit changes, so a label assigned later keeps
  // its own text until the next change.
  if (bannerService != service || bannerUnit != unit) {
    bannerService = service;
    bannerUnit = unit;
    if (label) {
      if (auto* t = label->Get<rt::Text>()) t->text = bannerShown ? "Ad  " + unit : "";
    }
  }
  // A full-screen ad covers the whole screen, banner included.
  const bool visible = bannerShown && !rt::Services::AdScreen().IsShowing();
  // Only the strip hides under a full-screen ad; bannerShown and framesShown still count the
  // banner.
  if (strip && strip->IsSelfActive() != visible) strip->SetActive(visible);
}

}  // namespace game
