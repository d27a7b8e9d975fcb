// The delivery phone on the handlebar: its resting place, the place it is held before the
// rider's face, where the left hand holds it, its outline, and its world-space screen with the
// six order panels, the order card, the countdowns and the buttons, all wired into CurrentBike.
// Object names start with "BikePhone" so they never clash with the on-screen phone's.

#include <string>

#include "content/bikes/bike_rider_parts.h"
#include "content/city/hud_widgets.h"
#include "content/city/phone_look.h"
#include "engine/render/outline.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/vehicle/current_bike.h"

namespace content {
namespace {

// The screen in canvas units and the metres one unit covers: 150 x 280 units fill the phone's
// 7.5 x 14 cm glass.
constexpr float kScreenWidth = 150, kScreenHeight = 280;
constexpr float kMetresPerUnit = 0.0005f;

const rt::Color kScreen = hud::kPhoneScreen;
const rt::Color kGo{0.2f, 0.6f, 0.3f, 1};
const rt::Color kStop{0.6f, 0.25f, 0.2f, 1};
const rt::Color kPlain{0.2f, 0.45f, 0.7f, 1};

// A label placed `top` units below the top of `parent`, `height` tall.
rt::Text& Line(const std::string& name, rt::SceneObject& parent, float top, float height,
               const std::string& text, int size) {
  rt::SceneObject& o = hud::LabelObject(name, parent.transform(), {0.5f, 1},
                                        {kScreenWidth - 10, height}, {0, -top}, text, size);
  return *o.Get<rt::Text>();
}

// A button whose top edge is `top` units below the top of `parent`.
rt::Button& Key(const std::string& name, rt::SceneObject& parent, float x, float top, float width,
                float height, const std::string& caption, rt::Color color) {
  rt::Button& b =
      hud::ButtonObject(name, parent.transform(), {}, caption, color, {width, height}, 13);
  // Anchored by its top edge's middle.
  hud::Anchor(b.object(), {0.5f, 1}, {x, -top});
  return b;
}

}  // namespace

void AddHandlebarPhone(const BikeRiderParts& p) {
  game::CurrentBike& bike = p.current;
  rt::SceneObject& phone = p.phone;
  rt::Transform& at = phone.transform();

  // The resting place is where the phone was built; it sits tilted toward the rider.
  at.SetLocalEulerAngles({20, 0, 0});
  rt::SceneObject& rest =
      BikePart("PhonePos", p.head, at.localPosition(), at.localEulerAngles(), false);
  bike.phonePos = &rest.transform();
  bike.PhoneTarget = &at;
  // Held before the rider's face: in the first-person view's sight, within the left arm's
  // reach, its screen turned up toward the eyes, and high enough that its lowest button stays
  // above the banner strip along the bottom of the screen.
  rt::SceneObject& held = BikePart("PhoneHangPos", p.root, {-0.06f, 1.55f, 0.53f}, {30, 0, 0});
  bike.phoneHangPos = &held.transform();
  bike.PhoneHoldRotation =
      &BikePart("PhoneHoldRotation", held, {-0.055f, -0.03f, 0.015f}, {-60, 0, -70}, false)
           .transform();
  bike.PhoneWeight = 1;
  auto& glow = phone.Add<rt::Outline>();
  glow.color = {0.3f, 0.9f, 1, 1};
  glow.SetEnabled(false);
  bike.phoneOutLine = &glow;

  // The screen: a world canvas on the glass (the phone's -z face), its x along the phone's
  // right so it reads the right way round from the seat.
  rt::SceneObject& screen = rt::CreateObject("BikePhoneScreen", &at);
  screen.transform().SetLocalPosition({0, 0, -0.0085f});
  screen.transform().SetLocalScale({kMetresPerUnit, kMetresPerUnit, kMetresPerUnit});
  auto& rect = screen.Add<rt::UiRect>();
  rect.sizeDelta = {kScreenWidth, kScreenHeight};
  rect.pivot = {0.5f, 0.5f};
  screen.Add<rt::Canvas>().renderMode = rt::RenderMode::WorldSpace;
  auto& glass = screen.Add<rt::Image>();
  glass.color = kScreen;
  glass.raycastTarget = false;

  hud::PhoneStatusBar("BikePhone", screen.transform(), kScreenWidth, 18, 10);
  auto panel = [&](const char* name, const char* title) -> rt::SceneObject& {
    rt::SceneObject& o = hud::Group(std::string("BikePhonePanel") + name, screen.transform());
    Line(std::string("BikePhone") + name + "Title", o, 20, 26, title, 14).fontStyle =
        rt::FontStyle::Bold;
    o.SetActive(false);
    return o;
  };
  auto countdown = [&](rt::SceneObject& panelObject, const char* name) {
    rt::Text& t = Line(std::string("BikePhone") + name + "Countdown", panelObject, 44, 22, "", 16);
    t.color = hud::kPhoneAccent;
    t.fontStyle = rt::FontStyle::Bold;
    return &t;
  };
  bike.PanelWaiting = &panel("Waiting", "Waiting for the next order...");
  rt::SceneObject& offer = panel("Accept", "New order!");
  bike.PanelAccept = &offer;
  rt::SceneObject& picking = panel("Picking", "Pick up the food");
  bike.PanelPicking = &picking;
  rt::SceneObject& delivering = panel("Delivering", "Deliver the food");
  bike.PanelDelivering = &delivering;
  rt::SceneObject& still = panel("Continue", "Order still running");
  bike.PanelContinue = &still;
  bike.PanelGoHome = &panel("GoHome", "Time to go home");

  bike.countAccepText = countdown(offer, "Accept");
  bike.countPickingText = countdown(picking, "Picking");
  bike.countDeliText = countdown(delivering, "Delivering");
  bike.continueText = countdown(still, "Continue");

  // The order card on the offer panel, as on the on-screen phone.
  hud::Panel("BikePhoneOrderCard", offer.transform(), {0.5f, 1}, {kScreenWidth - 12, 116}, {0, -66},
             hud::kPhoneCard, false);
  rt::SceneObject& picture =
      hud::Rect("BikePhoneGoodsImage", offer.transform(), {0.5f, 1}, {48, 48}, {0, -68});
  auto& image = picture.Add<rt::Image>();
  image.raycastTarget = false;
  bike.goodsImage = &image;
  picture.SetActive(false);
  bike.goodsName = &Line("BikePhoneGoodsName", offer, 116, 20, "", 14);
  bike.goodsName->color = hud::kPhoneInk;
  bike.goodsName->fontStyle = rt::FontStyle::Bold;
  bike.goodsPrice = &Line("BikePhoneGoodsPrice", offer, 136, 22, "", 16);
  bike.goodsPrice->color = hud::kPhonePay;
  bike.goodsPrice->fontStyle = rt::FontStyle::Bold;
  bike.dis = &Line("BikePhoneDistance", offer, 158, 20, "", 13);
  bike.dis->color = {0.35f, 0.37f, 0.42f, 1};
  bike.Accept = &Key("BikePhoneAccept", offer, -36, 186, 66, 30, "Accept", kGo);
  bike.Decline = &Key("BikePhoneDecline", offer, 36, 186, 66, 30, "Decline", kStop);
  bike.Continue = &Key("BikePhoneContinue", still, 0, 186, 120, 30, "Continue", kPlain);

  // Lift and lower, along the bottom of the screen; the bike hides the close button at start.
  rt::Button& open = Key("BikePhoneOpen", screen, 0, 240, 120, 30, "Open", kPlain);
  bike.openPhone = &open;
  bike.BtnOpenPhone = &open.object();
  bike.closePhone = &Key("BikePhoneClose", screen, 0, 240, 120, 30, "Put away", kPlain);
}

}  // namespace content
