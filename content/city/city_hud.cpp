/*
 * Builds the riding HUD in code: a canvas with labels, popups, the on-screen phone and the
 * drop-off panel. Each piece is stored in a field of the order manager, the wallet, the UI manager
 * or a component on the HUD, and later changes to the screen go through those references. Presses
 * travel the other way, through listeners that hold a Ref to their target and test it before the
 * call. Build ends by passing the canvas to BuildControls and returns the parts for other
 * builders, such as CityDay.
 */
#include "content/city/city_hud.h"

#include "content/city/hud_widgets.h"
#include "content/city/phone_look.h"
#include "content/pictures/goods_icons.h"
#include "content/pictures/hud_icons.h"
#include "content/scenes/ad_back_ends.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"
#include "game/economy/anim_money.h"
#include "game/orders/drop_off_panel.h"
#include "game/orders/satisfied_slider.h"
#include "game/ui/phone_fit.h"
#include "game/ui/route_hint.h"

namespace content {

using hud::ButtonObject;
using hud::LabelObject;
using hud::Panel;
using hud::Rect;

// The order of the steps matters for the phone: its panels must be stored in ui before the
// countdown labels and PhoneFit read them back from there.
CityHudParts CityHud::Build(game::UIManager& ui, game::OrderManager& orders, game::Money& money) {
  rt::CreateObject("EventSystem").Add<rt::EventSystem>();
  rt::SceneObject& hud = rt::CreateObject("HUD");
  hud.Add<rt::UiRect>();
  // Over the banner strip, so the HUD's popups and buttons near the bottom stay reachable.
  hud.Add<rt::Canvas>().sortingOrder = kCityHudSortingOrder;
  rt::Transform& h = hud.transform();

  // Top of the screen: the guide, the countdown and the satisfaction bar.
  orders.guideText = &LabelObject("GuideText", h, {0.5f, 1}, {760, 40}, {0, -18}, "", 26);
  rt::SceneObject& countdown = Panel("CountdownPanel", h, {0.5f, 1}, {150, 48}, {0, -64});
  rt::SceneObject& timer =
      LabelObject("Timer", countdown.transform(), {0.5f, 0.5f}, {150, 48}, {0, 0}, "00:00", 30);
  orders.timer = &timer;
  // The label carries its own timer component; the order manager gets the object and the component
  // as two separate references.
  auto& orderTimer = timer.Add<game::OrderTimer>();
  orderTimer.timerText = &timer;
  orders.orderTimer = &orderTimer;
  // Beside the countdown: which way, and how far, the order loop is leading.
  rt::SceneObject& routeHint =
      LabelObject("RouteHint", h, {0.5f, 1}, {180, 48}, {170, -64}, "", 30);
  routeHint.SetActive(false);
  // The component sits on the HUD root and not on the label, so it stays active while the label is
  // hidden.
  hud.Add<game::RouteHint>().label = routeHint.Get<rt::Text>();

  rt::SceneObject& sliderObject = Rect("SatisfiedSlider", h, {0.5f, 1}, {320, 22}, {0, -124});
  sliderObject.Add<rt::Image>().color = {0.15f, 0.15f, 0.18f, 0.9f};
  // Starts with no width, so the bar looks empty until the slider drives it through fillRect.
  rt::SceneObject& fill =
      Rect("SatisfiedFill", sliderObject.transform(), {0, 0.5f}, {0, 22}, {0, 0});
  fill.Add<rt::Image>().color = {0, 1, 0, 1};
  auto& bar = sliderObject.Add<rt::Slider>();
  bar.fillRect = fill.Get<rt::UiRect>();
  // The bar only displays a value; the player must not be able to drag it.
  bar.interactable = false;
  auto& satisfied = sliderObject.Add<game::SatisfiedSlider>();
  satisfied.slider = &sliderObject;
  satisfied.fillImage = &fill;
  for (int i = 0; i < 4; ++i) {
    // The icons stand at -120, -40, 40 and 120 under the bar. Their place in iconImages is the
    // same index that MoodFace takes, so the order must stay.
    rt::SceneObject& icon =
        Rect("MoodIcon " + std::to_string(i), sliderObject.transform(), {0.5f, 0.5f}, {34, 34},
             {-120.f + 80.f * static_cast<float>(i), -34});
    icon.Add<rt::Image>().sprite = pictures::MoodFace(i);
    satisfied.iconImages.push_back(&icon);
  }
  ui.satisfiedSlider = &satisfied;

  // Cash, top right, with its pop-up.
  money.m_money = &LabelObject("CashText", h, {1, 1}, {260, 40}, {-20, -18}, "0.0$", 28);
  rt::SceneObject& pop = LabelObject("AnimMoney", h, {1, 1}, {200, 36}, {-20, -58}, "", 24);
  auto& anim = pop.Add<game::AnimMoney>();
  anim.mText = &pop;
  pop.SetActive(false);
  money.anim = &anim;

  // Popups: out of money and double cash.
  rt::SceneObject& broke = Panel("PopupHetTien", h, {0.5f, 0.5f}, {460, 200}, {0, 0});
  LabelObject("PopupHetTien Text", broke.transform(), {0.5f, 0.5f}, {420, 80}, {0, 40},
              "Out of money! Watch an ad for +100$", 22);
  // Shared by the listeners of this popup and of the double cash popup below.
  rt::Ref<game::Money> wallet(&money);
  ButtonObject("PopupHetTienButton", broke.transform(), {-85, -50}, "Watch ad",
               {0.2f, 0.6f, 0.3f, 1})
      .onClick.AddListener([wallet] {
        if (wallet) wallet->ButtonAdd();
      });
  rt::Ref<rt::SceneObject> brokeRef(&broke);
  ButtonObject("PopupHetTienClose", broke.transform(), {85, -50}, "Close", {0.5f, 0.2f, 0.2f, 1})
      .onClick.AddListener([brokeRef] {
        // Closing just hides the popup and makes no call to the wallet, so it can be shown again
        // later.
        if (brokeRef) brokeRef->SetActive(false);
      });
  broke.SetActive(false);
  money.popupHetTien = &broke;

  rt::SceneObject& x2 = Panel("PopupCash", h, {0.5f, 0.5f}, {460, 200}, {0, 0});
  LabelObject("PopupCash Text", x2.transform(), {0.5f, 0.5f}, {420, 80}, {0, 40},
              "Double cash for 10 minutes?", 22);
  ButtonObject("PopupCashButton", x2.transform(), {-85, -50}, "Watch ad", {0.2f, 0.6f, 0.3f, 1})
      .onClick.AddListener([wallet] {
        if (wallet) wallet->BtnDoub();
      });
  rt::Ref<rt::SceneObject> x2Ref(&x2);
  ButtonObject("PopupCashClose", x2.transform(), {85, -50}, "No thanks", {0.5f, 0.2f, 0.2f, 1})
      .onClick.AddListener([x2Ref] {
        if (x2Ref) x2Ref->SetActive(false);
      });
  x2.SetActive(false);
  orders.popupCash = &x2;

  // The on-screen phone, top left under the new-order notice: the same panels as the
  // handlebar phone, readable from any camera. Its answer buttons go through the bike's
  // handlers (the order loop's own calls when there is no bike).
  // The phone keeps to the panel it shows (PhoneFit): the glass hangs from the body's top and
  // the panels from the status bar, so both shrink from below.
  rt::SceneObject& phone = Panel("Phone", h, {0, 1}, {236, 316}, {16, -84}, hud::kPhoneBody);
  // The glass is 8 in from the sides and the top, which leaves 316 - 8 - 282 = 26 units under it
  // for the home bar.
  rt::SceneObject& screen = Panel("PhoneScreen", phone.transform(), {0.5f, 1}, {220, 282}, {0, -8},
                                  hud::kPhoneScreen, false);
  rt::Transform& st = screen.transform();
  hud::PhoneStatusBar("Phone", st, 220, 24, 14);
  // The home bar under the glass.
  Panel("PhoneHomeBar", phone.transform(), {0.5f, 0}, {70, 5}, {0, 6}, {0.6f, 0.6f, 0.62f, 1},
        false);
  // A panel fills the glass below the status bar: 282 less the bar's 24 gives 258, at the full
  // width of 220.
  constexpr float kPanelW = 220, kPanelH = 258, kBarH = 24;
  // Makes an empty phone panel with its title and leaves it hidden. The panels lie on top of each
  // other in the same place, so no more than one should be active at a time.
  auto panel = [&](const char* name, const char* caption) -> rt::SceneObject& {
    rt::SceneObject& o = Rect(name, st, {0.5f, 1}, {kPanelW, kPanelH}, {0, -kBarH});
    // Left of the countdown label in the top right corner, so the two never overlap.
    rt::SceneObject& title = LabelObject(std::string(name) + " Title", o.transform(), {0, 1},
                                         {160, 28}, {8, -6}, caption, 13);
    title.Get<rt::Text>()->alignment = rt::TextAnchor::MiddleLeft;
    title.Get<rt::Text>()->fontStyle = rt::FontStyle::Bold;
    o.SetActive(false);
    return o;
  };
  // Panels without a card show a picture of what to do and a short hint.
  auto illustrate = [&](rt::SceneObject& o, std::shared_ptr<rt::Sprite> sprite, const char* hint) {
    // Under the title: the picture from 40 to 104 units down, the hint from 108 to 148.
    rt::SceneObject& picture =
        Rect(o.name() + " Picture", o.transform(), {0.5f, 1}, {64, 64}, {0, -40});
    auto& image = picture.Add<rt::Image>();
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    rt::SceneObject& text =
        LabelObject(o.name() + " Hint", o.transform(), {0.5f, 1}, {204, 40}, {0, -108}, hint, 14);
    text.Get<rt::Text>()->color = {0.75f, 0.8f, 0.88f, 1};
  };
  ui.PanelWaiting = &panel("PanelWaiting", "Waiting for orders...");
  illustrate(*ui.PanelWaiting, pictures::Icon(pictures::HudIcon::Clock),
             "A new order comes in soon");
  rt::SceneObject& accept = panel("PanelAccept", "New order!");
  ui.PanelAccept = &accept;
  ui.PanelPicking = &panel("PanelPicking", "Pick up the order");
  illustrate(*ui.PanelPicking, pictures::GoodsSprite("takeaway"),
             "Follow the line to the restaurant");
  ui.PanelDelivering = &panel("PanelDelivering", "Deliver the order");
  illustrate(*ui.PanelDelivering, pictures::GoodsSprite("takeaway"),
             "Follow the line to the customer");
  rt::SceneObject& cont = panel("PanelContinue", "Order still running");
  ui.PanelContinue = &cont;
  ui.PanelGoHome = &panel("PanelGoHome", "Time to go home");
  illustrate(*ui.PanelGoHome, pictures::Icon(pictures::HudIcon::Night), "Ride home and go to bed");
  // The order card: the goods' picture, name, pay and the length of the route.
  rt::SceneObject& card = Panel("OrderCard", accept.transform(), {0.5f, 1}, {204, 128}, {0, -40},
                                hud::kPhoneCard, false);
  rt::Transform& ct = card.transform();
  rt::SceneObject& picture = Rect("GoodsImage", ct, {0, 1}, {72, 72}, {8, -8});
  picture.Add<rt::Image>().raycastTarget = false;
  // The picture has no sprite yet and the lines below have no text; they are filled through these
  // references when there is an order to show.
  ui.goodsImage = &picture;
  // Lines start at 86, 6 past the picture's right edge at 80, and end at 202, just inside the
  // card's 204. Returns the object itself, as the UI manager's fields refer to objects and not to
  // texts.
  auto cardLine = [&](const char* name, float y, int size, rt::Color c, bool bold) {
    rt::SceneObject& o = LabelObject(name, ct, {0, 1}, {116, 24}, {86, y}, "", size);
    rt::Text& t = *o.Get<rt::Text>();
    t.alignment = rt::TextAnchor::MiddleLeft;
    t.color = c;
    if (bold) t.fontStyle = rt::FontStyle::Bold;
    return &o;
  };
  ui.goodsName = cardLine("GoodsName", -10, 17, hud::kPhoneInk, true);
  ui.goodsPrice = cardLine("GoodsPrice", -36, 20, hud::kPhonePay, true);
  ui.dis = cardLine("Distance", -60, 15, {0.35f, 0.37f, 0.42f, 1}, false);
  rt::SceneObject& route =
      LabelObject("OrderCardRoute", ct, {0, 0}, {190, 24}, {8, 8}, "Restaurant  >  Customer", 13);
  route.Get<rt::Text>()->alignment = rt::TextAnchor::MiddleLeft;
  route.Get<rt::Text>()->color = {0.45f, 0.47f, 0.52f, 1};
  // The four panels that belong to an offered or running order get a countdown; waiting and going
  // home have none. All the labels go into one list, so the same time can be written to each
  // without asking which panel is open.
  for (rt::SceneObject* p :
       {ui.PanelAccept.get(), ui.PanelPicking.get(), ui.PanelDelivering.get(), &cont}) {
    rt::SceneObject& label =
        LabelObject(p->name() + " Countdown", p->transform(), {1, 1}, {64, 28}, {-8, -6}, "", 16);
    label.Get<rt::Text>()->color = hud::kPhoneAccent;
    label.Get<rt::Text>()->fontStyle = rt::FontStyle::Bold;
    ui.countdownLabels.push_back(&label);
  }
  rt::Ref<game::UIManager> hudRef(&ui);
  // The answer buttons under the card (40 to 168 units down), from 174 to 214.
  ButtonObject("AcceptButton", accept.transform(), {-52, kPanelH / 2 - 194}, "Accept",
               {0.2f, 0.62f, 0.32f, 1}, {96, 40})
      .onClick.AddListener([hudRef] {
        if (hudRef) hudRef->PressAccept();
      });
  // Mirrors Accept: with a width of 96, centres at -52 and 52 leave 8 units between the two
  // buttons.
  ButtonObject("DeclineButton", accept.transform(), {52, kPanelH / 2 - 194}, "Decline",
               {0.75f, 0.25f, 0.2f, 1}, {96, 40})
      .onClick.AddListener([hudRef] {
        if (hudRef) hudRef->PressDecline();
      });
  // Under the title, from 40 to 84 units down.
  ButtonObject("ContinueButton", cont.transform(), {0, kPanelH / 2 - 62}, "Continue",
               {0.2f, 0.45f, 0.7f, 1})
      .onClick.AddListener([hudRef] {
        if (hudRef) hudRef->PressContinue();
      });

  // What each panel shows, from the top of the panel, with a margin below.
  auto& fit = phone.Add<game::PhoneFit>();
  fit.body = phone.Get<rt::UiRect>();
  fit.screen = screen.Get<rt::UiRect>();
  fit.barHeight = kBarH;
  fit.frame = 26;
  // Each height is the lower end of the panel's last element plus a margin of 8: the hints end at
  // 148, giving 156, the answer buttons at 214, giving 222, and the continue button at 84, giving
  // 92. Change these together with the layout above, or the phone will cut a panel short.
  const std::pair<rt::SceneObject*, float> shown[] = {
      {ui.PanelAccept.get(), 222},  {ui.PanelPicking.get(), 156}, {ui.PanelDelivering.get(), 156},
      {ui.PanelContinue.get(), 92}, {ui.PanelGoHome.get(), 156},  {ui.PanelWaiting.get(), 156}};
  for (const auto& [p, height] : shown) {
    // The two lists are matched by index, so a panel and its height have to be added together.
    fit.panels.push_back(p);
    fit.heights.push_back(height);
  }

  // Covers 16 to 72 below the top, which ends 12 above the phone's upper edge at 84.
  rt::SceneObject& notice = Panel("PanelNewOrder", h, {0, 1}, {260, 56}, {16, -16});
  LabelObject("PanelNewOrder Text", notice.transform(), {0.5f, 0.5f}, {180, 50}, {-30, 0},
              "New order!", 22);
  ui.countAcceptPanelText =
      &LabelObject("NewOrderCountdown", notice.transform(), {1, 0.5f}, {80, 50}, {-8, 0}, "", 22);
  notice.SetActive(false);
  ui.PanelNewOrder = &notice;
  rt::SceneObject& failed = Panel("FailTask", h, {0.5f, 0.5f}, {360, 70}, {0, 120});
  LabelObject("FailTask Text", failed.transform(), {0.5f, 0.5f}, {340, 60}, {0, 0}, "Order failed!",
              28);
  failed.SetActive(false);
  ui.failTask = &failed;

  // The drop-off panel.
  rt::SceneObject& drop = Rect("DropOffPanel", h, {0.5f, 0.5f}, {1280, 720}, {0, 0});
  drop.Add<rt::UiGroup>();
  auto& dropPanel = drop.Add<game::DropOffPanel>();
  dropPanel.canvasGroup = &drop;
  rt::SceneObject& body = Panel("DropOffBody", drop.transform(), {0.5f, 0.5f}, {460, 340}, {0, 0});
  dropPanel.panel = &body.transform();
  rt::Transform& bt = body.transform();
  dropPanel.orderNameText =
      &LabelObject("OrderNameText", bt, {0.5f, 1}, {420, 40}, {0, -16}, "", 28);
  rt::SceneObject& food = Rect("FoodImage", bt, {0.5f, 1}, {72, 72}, {0, -64});
  // Gets no sprite here, because the picture depends on the order; the panel reaches it through
  // foodImage.
  food.Add<rt::Image>();
  dropPanel.foodImage = &food;
  LabelObject("TipCaption", bt, {0.5f, 0.5f}, {200, 30}, {-80, 0}, "Tip", 20);
  dropPanel.customerRatingText =
      &LabelObject("TipText", bt, {0.5f, 0.5f}, {200, 30}, {80, 0}, "", 22);
  LabelObject("TotalCaption", bt, {0.5f, 0.5f}, {200, 30}, {-80, -34}, "Total", 20);
  dropPanel.totalMoney = &LabelObject("TotalText", bt, {0.5f, 0.5f}, {200, 30}, {80, -34}, "", 24);
  for (int i = 0; i < 4; ++i) {
    // The names count from 1, while MoodFace and the emojis list count from 0, so "Face 1" is
    // emojis[0]. The faces stand 60 apart, at -90, -30, 30 and 90.
    rt::SceneObject& face = Rect("Face " + std::to_string(i + 1), bt, {0.5f, 0.5f}, {40, 40},
                                 {-90.f + 60.f * static_cast<float>(i), 50});
    face.Add<rt::Image>().sprite = pictures::MoodFace(i);
    dropPanel.emojis.push_back(&face);
  }
  rt::SceneObject& big = Rect("EmojiBig", bt, {1, 1}, {60, 60}, {-16, -16});
  // Starts with the last of the four faces.
  big.Add<rt::Image>().sprite = pictures::MoodFace(3);
  dropPanel.emojiText = &big;
  rt::Button& ok = ButtonObject("OkButton", bt, {0, -120}, "OK", {0.2f, 0.6f, 0.3f, 1});
  rt::Ref<game::DropOffPanel> dp(&dropPanel);
  ok.onClick.AddListener([dp] {
    if (dp) dp->HidePanel();
  });
  dropPanel.okButton = &ok.object();
  // Hidden on its own as well as with the panel, so showing the panel does not bring up the
  // button; it has to be switched on through okButton.
  ok.object().SetActive(false);
  drop.SetActive(false);
  ui.dropOffPanel = &dropPanel;

  CityHudParts parts;
  // CityDay::Build hangs its own screens under this object and builds none of them when it is
  // empty.
  parts.hud = &hud;
  BuildControls(ui, hud, parts);
  return parts;
}

}  // namespace content
