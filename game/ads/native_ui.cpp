/*
 * Fills a view from a native ad, sizes its two pictures and tells the ad which scene objects show
 * which asset. Init takes a share in the ad and Deactive drops it; closing and destruction both
 * report to the loader. Labels and pictures are optional, and a missing one is skipped.
 */
#include "game/ads/native_ui.h"

#include <algorithm>
#include <utility>

#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/ads_control.h"
#include "game/ads/native_admob_manager.h"

namespace game {

RT_INSPECT(NativeUI) {
  RT_FIELDS(i, nativeAdmobManager, adChoice, img, txtTitle, txtDes, txtCallToAction,
            checkEndNAtive);
  RT_OPS(i, Deactive, TitleText, CallToActionText);
}

namespace {

// Reference sizes of the view's pictures, in interface units.
constexpr float kLogoBase = 40.f;
constexpr float kImageWidth = 730.f, kImageHeight = 400.f;

void SetText(const rt::Ref<rt::SceneObject>& label, const std::string& text) {
  if (!label) return;
  if (auto* t = label->Get<rt::Text>()) t->text = text;
}

std::string TextOf(const rt::Ref<rt::SceneObject>& label) {
  if (!label) return "";
  const auto* t = label->Get<rt::Text>();
  return t ? t->text : "";
}

void SetSize(rt::SceneObject& o, rt::Vector2 size) {
  if (auto* r = o.Get<rt::UiRect>()) r->sizeDelta = size;
}

}  // namespace

// The view's own loader wins over the ad controller's. The result is null when there is neither,
// so callers must test it.
NativeAdmobManager* NativeUI::Loader() const {
  if (NativeAdmobManager* m = nativeAdmobManager.get()) return m;
  return AdsControl::Instance ? AdsControl::Instance->NativeAdmobManager() : nullptr;
}

void NativeUI::OnDestroyed() {
  if (NativeAdmobManager* m = Loader()) m->CallWhenDestroyNative(checkEndNAtive);
}

void NativeUI::Init(std::shared_ptr<rt::NativeAd> ad) {
  if (!ad) {
    Deactive();
    return;
  }
  nativeAd = std::move(ad);
  object().SetActive(true);
  const std::string title = nativeAd->Headline();
  const std::string body = nativeAd->Body();
  std::string action = nativeAd->CallToAction();
  // Keeps the button from being blank, which is also why the call to action is registered below
  // without a test for empty text.
  if (action.empty()) action = "GET IT!";
  SetText(txtTitle, title);
  SetText(txtDes, body);
  SetText(txtCallToAction, action);

  const std::optional<rt::NativeAdImage> logo = nativeAd->AdChoicesLogo();
  if (adChoice) {
    adChoice->SetActive(logo.has_value());
    if (logo) {
      // The cast keeps the fraction of the division and max() avoids dividing by zero. A logo of
      // 80 by 40 has aspect 2 and becomes 80 by 40 units; one of 20 by 40 becomes 20 by 40.
      const float aspect = static_cast<float>(logo->width) / std::max(1, logo->height);
      SetSize(*adChoice, {kLogoBase * aspect, kLogoBase});
    }
  }
  const std::vector<rt::NativeAdImage> images = nativeAd->Images();
  if (img && !images.empty()) {
    img->SetActive(true);
    const float aspect = static_cast<float>(images[0].width) / std::max(1, images[0].height);
    // Fit the picture inside the reference area, keeping its shape.
    const float width = std::min(kImageWidth, kImageHeight * aspect);
    // A picture of 1000 by 500 has aspect 2: 400 * 2 = 800 is cut to 730, and the height follows
    // as 365. A square one is limited by the height instead and becomes 400 by 400.
    SetSize(*img, {width, width / aspect});
  }

  // An asset is registered by the name of its object, and only when the ad supplied it and the
  // view has a place for it.
  if (!title.empty() && txtTitle)
    nativeAd->RegisterView(rt::NativeAsset::Headline, txtTitle->name());
  if (!body.empty() && txtDes) nativeAd->RegisterView(rt::NativeAsset::Body, txtDes->name());
  if (txtCallToAction) {
    nativeAd->RegisterView(rt::NativeAsset::CallToAction, txtCallToAction->name());
  }
  if (logo && adChoice) {
    nativeAd->RegisterView(rt::NativeAsset::AdChoicesLogo, adChoice->name());
  }
  if (!images.empty() && img) nativeAd->RegisterView(rt::NativeAsset::Image, img->name());
}

void NativeUI::Deactive() {
  object().SetActive(false);
  // The view's share goes first, so it no longer keeps the ad alive when the loader is told.
  nativeAd.reset();
  if (NativeAdmobManager* m = Loader()) m->CallWhenDestroyNative(checkEndNAtive);
}

std::string NativeUI::TitleText() const {
  return TextOf(txtTitle);
}

std::string NativeUI::CallToActionText() const {
  return TextOf(txtCallToAction);
}

}  // namespace game
