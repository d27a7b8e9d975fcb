#pragma once
// Keeps one native ad of the ad network loaded from the units of the remote value
// "ads_config_native", tried in order. After four full passes that all failed it pauses 180 s
// of game time between passes until a load succeeds.

#include <memory>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/services/ad_network.h"
#include "game/ads/native_config_remote.h"

namespace game {

class NativeAdmobManager : public rt::Component {
  RT_INSPECTABLE(NativeAdmobManager)
 public:
  /// The network to use; null means rt::Services (tests put a fake here).
  rt::AdNetworkService* networkService = nullptr;

  /// The settings; meaningful only while hasNativeConfig.
  NativeConfigRemote nativeConfigRemote;
  bool hasNativeConfig = false;
  /// The held native ad, if any.
  std::shared_ptr<rt::NativeAd> nativeAd;
  /// Position in listId of the next unit to request.
  int index_ = 0;
  /// Full passes through listId that failed since the last success.
  int indexContinue = 0;
  bool isLoadingNativeAds = false;
  /// The loader is in its long pause.
  bool isWaitingLoad = false;
  /// Game-time clock at the last successful load.
  float lastTimeLoadedNativeAds = 0;
  /// Seconds of game time of the long pause.
  float pauseSeconds = 180.f;
  /// Requests made so far (for tests and the console).
  int requests = 0;

  void OnDestroyed() override;

  /// Reads "ads_config_native" from the remote configuration; empty or unreadable: no settings.
  void InitNativeData();
  void RequestNativeAds();
  void RequestNativeAd(int index);
  /// The long pause is over: starts again at the first unit.
  void RequestNativeDelay();
  /// True when native ads are enabled and one is held; otherwise asks for one (when enabled).
  bool CheckNative();
  /// A native view closed: replaces the held ad when `isCheck` and it is old enough.
  void CallWhenDestroyNative(bool isCheck);
  void ClearNativeAds();
  bool HasNativeAd() const { return nativeAd != nullptr; }
  /// The unit at `index` of listId ("" when outside the list).
  std::string UnitAt(int index) const;

 private:
  rt::AdNetworkService& Network();
  void OnLoaded(rt::NativeLoadResult result);
  void Failed();

  unsigned generation_ = 0;  // a destroyed ad's late completion is ignored
};

}  // namespace game
