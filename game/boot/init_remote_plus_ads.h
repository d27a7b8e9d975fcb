#pragma once
// The start-up of remote configuration and ads in the loading scene: fetch the remote values,
// start the ads facade with the mediation settings, give the placement policy its table, and
// (when "isWaitOpen" is 1) wait up to 10 s of real time for the first app-open ad.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

class AdsControl;
class AdsManager;
class RemoteConfigController;

class InitRemotePlusAds : public rt::Component {
  RT_INSPECTABLE(InitRemotePlusAds)
 public:
  rt::Ref<RemoteConfigController> remoteConfigController;
  rt::Ref<AdsControl> adsControl;
  rt::Ref<AdsManager> adsManager;
  /// Remote configuration has finished (fetched, failed, unavailable or given up) and the ads
  /// start-up has begun.
  bool isInitRemote = false;
  /// The ads facade and the placement table are initialised.
  bool isInitAds = false;
  /// The whole start-up, the optional app-open wait included, has ended.
  bool isLoadedDone = false;
  /// Set on start.
  bool isInit = false;

  /// Real seconds the start-up waits for the remote configuration before it goes on as if the
  /// fetch had failed, so boot never hangs on a service that does not answer. Measured on the
  /// game's real clock and on the wall clock, and both must pass it.
  float remoteWaitLimit = 12.f;
  /// Real seconds the start-up waits for the first app-open ad when "isWaitOpen" is 1.
  float openAdsWaitLimit = 10.f;

  void OnStart() override;

  bool IsInitRemote() const { return isInitRemote; }
  bool IsInitAds() const { return isInitAds; }

  /// The start-up routine; the loading screen starts it and waits for its end. Ends early,
  /// without touching anything, when this component is destroyed meanwhile.
  rt::Routine Init();

 private:
  static rt::Routine Run(rt::Ref<InitRemotePlusAds> self);
};

}  // namespace game
