#pragma once
// The objects that outlive the loading screen: remote configuration, analytics, and the ads
// facade with its back end, placement policy and screens. The loading scene builds them; a run
// that starts straight in the city builds them too and starts them as boot would.

#include "game/ads/ads_control.h"
#include "game/ads/ads_manager.h"
#include "game/config/remote_config_controller.h"

namespace content {

struct PersistentServices {
  game::RemoteConfigController* remote = nullptr;
  game::AdsControl* adsControl = nullptr;
  game::AdsManager* adsManager = nullptr;
};

/// Creates the kept objects "RemoteConfig", "FirebaseAnalytics" and "Ads".
PersistentServices BuildPersistentServices();

/// For a run that skips the loading screen: builds the kept objects and runs the same
/// start-up of remote configuration and ads (on a kept "ServicesStart" object).
void StartServicesWithoutLoadingScreen();
/// True once that start-up has the remote values fetched (or given up on) and activated, as
/// the loading screen has them before Play; false before it started or when it was destroyed.
bool ServicesHaveRemoteValues();

}  // namespace content
