/*
 * Wires the advertising components to the shared control and builds the two pieces of screen they
 * draw on: the banner strip and the native ad card. The back ends all sit on the ads object, while
 * the strip hangs from a separate canvas kept across scene loads. In both pieces the visible part
 * starts hidden and its controlling component sits on another object, which holds the pointers
 * needed to fill it and show it.
 */
#include "content/scenes/ad_back_ends.h"

#include "content/scenes/scene_widgets.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"
#include "game/ads/admob_auto_floor_manager.h"
#include "game/ads/admob_banner.h"
#include "game/ads/admob_manual_manager.h"
#include "game/ads/banner_strip_view.h"
#include "game/ads/max_mediation.h"
#include "game/ads/native_ad_slot.h"
#include "game/ads/native_admob_manager.h"
#include "game/ads/native_ui.h"

namespace content {

void AddAdBackEnds(rt::SceneObject& ads, game::AdsControl& control) {
  auto& max = ads.Add<game::MaxMediation>();
  auto& manual = ads.Add<game::AdmobManualManager>();
  auto& floors = ads.Add<game::AdmobAutoFloorManager>();
  auto& banner = ads.Add<game::AdmobBanner>();
  auto& native = ads.Add<game::NativeAdmobManager>();
  // The links run both ways for these four, so the control must already exist when this is called.
  // The native loader is only registered with the control and gets no pointer back.
  max.adsControl = &control;
  manual.adsControl = &control;
  floors.adsControl = &control;
  banner.adsControl = &control;
  control.maxMediation = &max;
  control.admobManualManager = &manual;
  control.admobAutoFloorManager = &floors;
  control.admobBanner = &banner;
  control.nativeAdmobManager = &native;

  // The standard banner is 320 x 50 on a phone; on the 1280 x 720 reference screen that is a
  // strip of 640 x 100 at the bottom centre. It has a canvas of its own, over the title screen
  // but under the city's HUD, so a popup or a button of the HUD that reaches the bottom of the
  // screen is never covered by it (the ads' own screens stay over everything).
  rt::SceneObject& layer = rt::CreateObject("BannerLayer");
  layer.Add<rt::UiRect>();
  layer.Add<rt::Canvas>().sortingOrder = kBannerSortingOrder;
  rt::SceneManager::KeepAcrossLoads(layer);
  // The offset is half the height: 100 / 2 = 50 puts the strip's centre 50 units up, so it spans 0
  // to 100 from the bottom edge and follows any change of kBannerStripSize.
  rt::SceneObject& strip = Placed("BannerStrip", layer, false, {0.5f, 0.f}, kBannerStripSize,
                                  {0, kBannerStripSize.y / 2});
  strip.Add<rt::Image>().color = {0.95f, 0.95f, 0.9f, 0.97f};
  rt::SceneObject& text = Placed("BannerStripText", strip, true, {0.5f, 0.5f}, {620, 80});
  Label(text, "", 26, true).color = {0.1f, 0.1f, 0.1f, 1};
  // The view goes on the ads object because the strip starts inactive; a component on the strip
  // itself would be switched off along with it.
  auto& view = ads.Add<game::BannerStripView>();
  view.adsControl = &control;
  view.strip = &strip;
  view.label = &text;
}

void AddNativeAdCard(rt::SceneObject& parent, rt::Vector2 anchor, rt::Vector2 offset) {
  // The outer slot object stays active and only the card inside it starts hidden, so the slot
  // component keeps running while no ad is on show.
  rt::SceneObject& slotObject = Placed("NativeAdSlot", parent, true, anchor, {380, 300}, offset);
  rt::SceneObject& card = Placed("NativeAdCard", slotObject, false, {0.5f, 0.5f}, {380, 300});
  Panel(card, {0.96f, 0.96f, 0.96f, 1}, true);
  auto& ui = card.Add<game::NativeUI>();
  // The rows are laid out to fit the 300-unit height. Measured from the top, the title takes 10 to
  // 50, the body 50 to 90, the image 90 to 210 and the action button 235 to 285, so a taller row
  // needs the others moved.
  rt::SceneObject& title = Placed("NativeAdTitle", card, true, {0.5f, 1.f}, {340, 40}, {0, -30});
  Label(title, "", 24, true).color = {0.1f, 0.1f, 0.1f, 1};
  rt::SceneObject& body = Placed("NativeAdBody", card, true, {0.5f, 1.f}, {340, 40}, {0, -70});
  Label(body, "", 18).color = {0.2f, 0.2f, 0.2f, 1};
  rt::SceneObject& image = Placed("NativeAdImage", card, false, {0.5f, 0.5f}, {300, 120}, {0, 0});
  image.Add<rt::Image>().color = {0.55f, 0.7f, 0.9f, 1};
  rt::SceneObject& logo = Placed("NativeAdChoices", card, false, {1.f, 1.f}, {40, 40}, {-24, -24});
  logo.Add<rt::Image>().color = {0.3f, 0.6f, 0.9f, 1};
  rt::SceneObject& action = Placed("NativeAdAction", card, true, {0.5f, 0.f}, {220, 50}, {0, 40});
  Panel(action, {0.2f, 0.6f, 0.95f, 1}, true);
  Label(action, "", 22, true);
  ui.txtTitle = &title;
  ui.txtDes = &body;
  ui.img = &image;
  ui.adChoice = &logo;
  ui.txtCallToAction = &action;
  ui.checkEndNAtive = true;

  auto& slot = slotObject.Add<game::NativeAdSlot>();
  slot.view = &ui;
  rt::SceneObject& close = Placed("NativeAdClose", card, true, {0.f, 1.f}, {44, 44}, {24, -24});
  Panel(close, {0.8f, 0.8f, 0.8f, 1}, true);
  close.Add<rt::Button>();
  Label(Placed("NativeAdCloseLabel", close, true, {0.5f, 0.5f}, {44, 44}), "x", 24, true);
  rt::Ref<game::NativeAdSlot> slotRef(&slot);
  // The listener holds a Ref and tests it at each press, so a click that comes when the slot is
  // gone does nothing.
  close.Get<rt::Button>()->onClick.AddListener([slotRef] {
    if (slotRef) slotRef->Close();
  });
}

}  // namespace content
