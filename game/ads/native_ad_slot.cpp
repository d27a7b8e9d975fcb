/*
 * Polls the native loader from OnFrame and hands a held ad to the card. Close stops the polling
 * until OnEnabled clears its flag.
 */
#include "game/ads/native_ad_slot.h"

#include "engine/core/time.h"
#include "game/ads/ads_control.h"
#include "game/ads/native_admob_manager.h"
#include "game/ads/native_ui.h"

namespace game {

RT_INSPECT(NativeAdSlot) {
  RT_FIELDS(i, view, nativeAdmobManager, closedByPlayer, checkSeconds);
  RT_OPS(i, Close);
}

NativeAdmobManager* NativeAdSlot::Loader() const {
  if (NativeAdmobManager* m = nativeAdmobManager.get()) return m;
  return AdsControl::Instance ? AdsControl::Instance->NativeAdmobManager() : nullptr;
}

void NativeAdSlot::OnEnabled() {
  closedByPlayer = false;
  nextCheck_ = 0;
}

void NativeAdSlot::OnFrame() {
  NativeUI* card = view.get();
  if (card == nullptr || closedByPlayer || card->object().IsSelfActive()) return;
  const double now = rt::Time::realAsDouble();
  if (now < nextCheck_) return;
  // Set before the loader is asked, so a missing loader or ad also waits the full interval.
  nextCheck_ = now + checkSeconds;
  NativeAdmobManager* loader = Loader();
  // CheckNative can start a load as well, so this poll also keeps loading going.
  if (loader != nullptr && loader->CheckNative()) card->Init(loader->nativeAd);
}

void NativeAdSlot::Close() {
  closedByPlayer = true;
  if (NativeUI* card = view.get()) card->Deactive();
}

}  // namespace game
