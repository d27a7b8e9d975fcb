#pragma once
// The ad network's banner at the bottom of the screen, used instead of the mediation banner
// when the remote "banner_type" is 1. Loaded once the ad network has started; failed loads
// retry after 2^min(6, n) seconds of game time with a plain request.

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/services/ad_network.h"

namespace game {

class AdsControl;

class AdmobBanner : public rt::Component {
  RT_INSPECTABLE(AdmobBanner)
 public:
  /// The facade (for "banner_collab"); null means AdsControl::Instance.
  rt::Ref<AdsControl> adsControl;
  /// The network to use; null means rt::Services (tests put a fake here).
  rt::AdNetworkService* networkService = nullptr;

  /// The banner unit; the facade sets it to `idBNAdmob` whenever it reads its settings.
  std::string adUnitId;
  /// The banner is shown.
  bool isShowing = false;
  /// The banner view, once created.
  std::shared_ptr<rt::NetworkBanner> bannerView;
  /// Failed loads in a row.
  int bannerRetryAttempt = 0;
  /// Attribution source name of the ad network.
  std::string networkSource = "admob";

  void OnDestroyed() override;

  /// Creates the view when there is none (hidden) and loads it; the first request asks for a
  /// collapsible banner when "banner_collab" is 0. Nothing for an empty unit.
  void LoadBannerAdMob();
  void ShowAdmobBanner();
  void HiddenAdmobBanner();
  /// The view exists and has content.
  bool IsLoaded() const;
  /// Whether the last load asked for a collapsible banner.
  bool IsCollapsible() const;

 private:
  AdsControl* Facade() const;
  rt::AdNetworkService& Network();
  void Reload();
};

}  // namespace game
