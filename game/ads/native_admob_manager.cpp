/*
 * Holds at most one native ad and walks the configured list of units to get it. RequestNativeAd
 * loads one step; OnLoaded keeps the ad and resets the walk, while Failed moves to the next unit
 * and asks again, or pauses after repeated passes. InitNativeData has to run first, because
 * requests do nothing without settings.
 */
#include "game/ads/native_admob_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/services.h"
#include "game/config/remote_config_controller.h"

namespace game {

RT_INSPECT(NativeAdmobManager) {
  RT_FIELDS(i, nativeConfigRemote, hasNativeConfig, index_, indexContinue, isLoadingNativeAds,
            isWaitingLoad, lastTimeLoadedNativeAds, pauseSeconds, requests);
  RT_OPS(i, InitNativeData, RequestNativeAds, RequestNativeAd, RequestNativeDelay, CheckNative,
         CallWhenDestroyNative, ClearNativeAds, UnitAt, HasNativeAd);
}

rt::AdNetworkService& NativeAdmobManager::Network() {
  return networkService ? *networkService : rt::Services::AdNetwork();
}

void NativeAdmobManager::OnDestroyed() {
  ++generation_;
  ClearNativeAds();
}

void NativeAdmobManager::InitNativeData() {
  const RemoteConfigController* remote = RemoteConfigController::instance;
  const std::string text = remote ? remote->ads_config_native : std::string();
  NativeConfigRemote config;
  hasNativeConfig = !text.empty() && NativeConfigRemote::Parse(text, config);
  nativeConfigRemote = hasNativeConfig ? std::move(config) : NativeConfigRemote{};
}

std::string NativeAdmobManager::UnitAt(int index) const {
  const auto& list = nativeConfigRemote.listId;
  // An index out of range gives "", which RequestNativeAd counts as a failed step. With an empty
  // list, four such steps lead to the pause without a network call.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return "";
  return list[static_cast<size_t>(index)];
}

void NativeAdmobManager::RequestNativeAd(int index) {
  if (!hasNativeConfig || nativeAd || isLoadingNativeAds || isWaitingLoad) return;
  isLoadingNativeAds = true;
  const std::string unit = UnitAt(index);
  if (unit.empty()) {
    // An empty unit fails its step like a load that found nothing, so the walk goes on.
    Failed();
    return;
  }
  ++requests;
  rt::Ref<NativeAdmobManager> self(this);
  const unsigned gen = generation_;
  Network().LoadNative(unit, rt::AdRequest{}, [self, gen](rt::NativeLoadResult r) {
    NativeAdmobManager* m = self.get();
    // A result for a manager that is gone or being destroyed has no owner, so its ad is released
    // here.
    if (m == nullptr || m->generation_ != gen) {
      if (r.ad) r.ad->Destroy();
      return;
    }
    m->OnLoaded(std::move(r));
  });
}

void NativeAdmobManager::OnLoaded(rt::NativeLoadResult r) {
  if (!r.ok()) {
    Failed();
    return;
  }
  isLoadingNativeAds = false;
  nativeAd = std::move(r.ad);
  index_ = 0;
  indexContinue = 0;
  lastTimeLoadedNativeAds = rt::Time::game();
}

void NativeAdmobManager::Failed() {
  // Cleared first, because the request at the end returns at once while a load counts as running.
  isLoadingNativeAds = false;
  if (isWaitingLoad) return;
  ++index_;
  if (static_cast<size_t>(index_) >= nativeConfigRemote.listId.size()) {
    ++indexContinue;
    // indexContinue counts finished passes. With two units the walk goes 0, 1, 0, 1 and so on, and
    // the fourth pass, eight failures in a row, starts the pause.
    if (indexContinue > 3) {
      isWaitingLoad = true;
      CallLater("RequestNativeDelay", pauseSeconds, &NativeAdmobManager::RequestNativeDelay);
      return;
    }
    index_ = 0;
  }
  RequestNativeAd(index_);
}

void NativeAdmobManager::RequestNativeDelay() {
  isLoadingNativeAds = false;
  isWaitingLoad = false;
  // indexContinue keeps its count, so after a pause one more failed pass leads to the next pause;
  // a loaded ad sets it back to 0.
  index_ = 0;
  RequestNativeAd(0);
}

void NativeAdmobManager::RequestNativeAds() {
  RequestNativeAd(index_);
}

bool NativeAdmobManager::CheckNative() {
  if (!hasNativeConfig) return false;
  if (nativeAd && nativeConfigRemote.isEnable) return true;
  // The answer stays false even when this starts a load, so the caller has to ask again later.
  if (nativeConfigRemote.isEnable) RequestNativeAd(index_);
  return false;
}

void NativeAdmobManager::CallWhenDestroyNative(bool isCheck) {
  if (!isCheck || !hasNativeConfig) return;
  // Age is in game time: with timeDestroy 60, an ad loaded at 100 is left alone until 160.
  if (rt::Time::game() - lastTimeLoadedNativeAds < nativeConfigRemote.timeDestroy) return;
  if (isLoadingNativeAds || isWaitingLoad) return;
  ClearNativeAds();
  isLoadingNativeAds = false;
  isWaitingLoad = false;
  index_ = 0;
  RequestNativeAd(0);
}

void NativeAdmobManager::ClearNativeAds() {
  if (!nativeAd) return;
  nativeAd->Destroy();
  nativeAd.reset();
}

}  // namespace game
