#include "game/ads/ads_break.h"

#include "engine/inspect/inspector.h"
#include "game/ads/ads_manager.h"
#include "game/ui/audio_control.h"

namespace game {

RT_INSPECT(AdsBreak) {
  RT_FIELDS(i, adsManager, ads, adsString1, animator, animatorDelay);
  RT_OPS(i, Open, Close, ShowAds, PlayCut, IsOpen);
}

void AdsBreak::Open(AdsPos adsPos, std::string adsString) {
  object().SetActive(true);
  // The break's swish, as its overlay comes up.
  PlayCut();
  ads = adsPos;
  adsString1 = std::move(adsString);
  // The call lives on the policy: this object may be hidden before the second is up, and the
  // animated part must still appear for the next opening.
  rt::Ref<rt::SceneObject> part = animator;
  AdsManager* policy = adsManager ? adsManager.get() : AdsManager::instance;
  if (policy == nullptr) {
    if (part) part->SetActive(true);
    return;
  }
  policy->CallLaterReal("AdsBreakAnimator", animatorDelay, [part] {
    if (part) part->SetActive(true);
  });
}

void AdsBreak::Close() {
  object().SetActive(false);
}

bool AdsBreak::IsOpen() const {
  return object().IsSelfActive();
}

void AdsBreak::ShowAds() {
  AdsManager* policy = adsManager ? adsManager.get() : AdsManager::instance;
  if (policy) policy->ShowFAAfterCut(ads, adsString1);
}

void AdsBreak::PlayCut() {
  if (AudioControl::Instance) AudioControl::Instance->PlayCut();
}

}  // namespace game
