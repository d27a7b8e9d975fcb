// The HUD screens of the working day: the clock, the night notice and reminder, the sleep,
// sleeping-outside and wake-up screens, the summary, the fuel gauge with its marker and
// popups, the shop and the rent popups.

#include "content/city/city_day.h"
#include "content/city/hud_widgets.h"
#include "engine/anim/playable_director.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"
#include "game/daycycle/summary_panel.h"
#include "game/economy/bike_change_control.h"
#include "game/economy/popup_shop.h"
#include "game/economy/ui_gas_pos.h"
#include "game/orders/order_manager.h"
#include "game/ui/speedometer.h"

namespace content {

using hud::ButtonObject;
using hud::LabelObject;
using hud::Panel;
using hud::Rect;

namespace {

const rt::Color kGo{0.2f, 0.6f, 0.3f, 1};
const rt::Color kStop{0.6f, 0.25f, 0.2f, 1};
const rt::Color kBlue{0.2f, 0.45f, 0.7f, 1};
// Seconds of the sleep and wake-up scenes.
constexpr double kSleepSeconds = 3;
constexpr double kWakeUpSeconds = 2;

// Switches the object off and returns a reference to it, so a finished screen can be hidden and
// stored in a manager's field in one expression.
rt::Ref<rt::SceneObject> Hidden(rt::SceneObject& o) {
  o.SetActive(false);
  return &o;
}

// A screen-filling dark overlay with a caption; a timeline on it when `seconds` > 0.
rt::SceneObject& Overlay(const std::string& name, rt::Transform& h, const std::string& caption,
                         double seconds) {
  rt::SceneObject& o =
      Panel(name, h, {0.5f, 0.5f}, {2400, 1400}, {0, 0}, {0.02f, 0.02f, 0.06f, 0.85f});
  LabelObject(name + " Text", o.transform(), {0.5f, 0.5f}, {900, 60}, {0, 60}, caption, 34);
  // With zero seconds there is no director at all: SleepOutside uses that and waits for its button
  // instead.
  if (seconds > 0) o.Add<rt::PlayableDirector>().duration = seconds;
  return o;
}

}  // namespace

// Builds each screen, stores it in a field of the UI manager where one exists, and hides those
// that are not part of the permanent display. CityDay::Build finds TimeText, DayText, NightNotice
// and RedOutline by name, and BuildHouse finds SleepTimeline and WakeUpTimeline, so a renamed
// object must be renamed there too. Offsets count from the anchor with y upwards: {1, 1} with
// {-20, -100} puts the clock panel 20 in from the right edge and 100 below the top.
void CityDay::BuildHud(game::UIManager& ui, rt::Transform& h) {
  // The clock and the day, under the cash.
  rt::SceneObject& clockPanel = Panel("ClockPanel", h, {1, 1}, {230, 70}, {-20, -100});
  LabelObject("TimeText", clockPanel.transform(), {0.5f, 1}, {170, 36}, {20, -4}, "07:00 AM", 26);
  LabelObject("DayText", clockPanel.transform(), {0.5f, 0}, {170, 28}, {20, 4}, "Day 1", 20);
  rt::SceneObject& sunIcon = Rect("DayImage", clockPanel.transform(), {0, 0.5f}, {40, 40}, {10, 0});
  auto& sunImage = sunIcon.Add<rt::Image>();
  sunImage.sprite = rt::UiSprites::Circle();
  sunImage.color = {1, 0.85f, 0.2f, 1};
  // Takes the icon out of hit testing, so it cannot catch a press meant for something else.
  sunImage.raycastTarget = false;
  rt::SceneObject& moonIcon =
      Rect("NightImage", clockPanel.transform(), {0, 0.5f}, {40, 40}, {10, 0});
  auto& moonImage = moonIcon.Add<rt::Image>();
  moonImage.sprite = rt::UiSprites::Circle();
  moonImage.color = {0.7f, 0.75f, 1, 1};
  moonImage.raycastTarget = false;
  // The sun and the moon share one spot in the panel, so only one may be active at a time; the
  // game opens by day.
  moonIcon.SetActive(false);
  ui.dayImage = &sunIcon;
  ui.nightImage = &moonIcon;

  rt::SceneObject& notice =
      Panel("NightNotice", h, {1, 1}, {230, 36}, {-20, -176}, {0.55f, 0.1f, 0.1f, 0.85f}, false);
  LabelObject("NightNotice Text", notice.transform(), {0.5f, 0.5f}, {220, 32}, {0, 0},
              "Time to go home!", 20);
  notice.SetActive(false);
  rt::SceneObject& outline = Rect("RedOutline", h, {0.5f, 0.5f}, {2400, 1400}, {0, 0});
  auto& outlineImage = outline.Add<rt::Image>();
  outlineImage.color = {0.8f, 0, 0, 0.15f};
  // The outline covers the whole screen, so as a raycast target it would catch presses meant for
  // the controls while it shows.
  outlineImage.raycastTarget = false;
  outline.SetActive(false);

  // Night: the reminder, the sleep scene, sleeping outside, the wake-up scene.
  rt::SceneObject& reminder = Panel("NightfallReminder", h, {0.5f, 0.5f}, {520, 200}, {0, 40});
  LabelObject("NightfallReminder Text", reminder.transform(), {0.5f, 0.5f}, {480, 80}, {0, 40},
              "It's late! Ride home and go to bed before midnight.", 22);
  // The listeners run long after this function has returned, so they keep a Ref and test it before
  // each call. A press does nothing when the Ref is empty.
  rt::Ref<game::UIManager> hudRef(&ui);
  ButtonObject("NightfallReminderClose", reminder.transform(), {-85, -50}, "OK", kGo)
      .onClick.AddListener([hudRef] {
        if (hudRef) hudRef->HidenightfallReminder();
      });
  ButtonObject("GoHomeButton", reminder.transform(), {85, -50}, "Way home", kBlue)
      .onClick.AddListener([hudRef] {
        // The order manager is looked up at the moment of the press, since BuildHud is not given
        // one. Without it the reminder still closes.
        if (game::OrderManager::Instance) game::OrderManager::Instance->TrackHomeDirectly();
        if (hudRef) hudRef->HidenightfallReminder();
      });
  ui.nightfallReminder = Hidden(reminder);

  // The returned reference is dropped on purpose: no UI manager field holds this overlay, and
  // BuildHouse picks up its director by name.
  Hidden(Overlay("SleepTimeline", h, "Zzz... a good night's sleep.", kSleepSeconds));

  // The amount in the caption is fixed text and nothing here charges it, so a changed fee has to
  // be changed here as well.
  rt::SceneObject& outside = Overlay("SleepOutside", h, "You fell asleep in the street! (-$25)", 0);
  ButtonObject("SleepOutsideButton", outside.transform(), {0, -60}, "Wake up", kBlue)
      .onClick.AddListener([hudRef] {
        if (hudRef) hudRef->DisapearSleepingOutSide();
      });
  ui.sleepOutSide = Hidden(outside);

  rt::SceneObject& wake = Overlay("WakeUpTimeline", h, "Good morning!", kWakeUpSeconds);
  // Lets presses through the screen-filling image while the greeting shows. The call goes straight
  // through the pointer, so it relies on Panel having put an Image on the object.
  wake.Get<rt::Image>()->raycastTarget = false;
  ui.wakeUpTimeline = Hidden(wake);
  ui.canvasDay = Hidden(LabelObject("CanvasDay", h, {0.5f, 0.5f}, {400, 70}, {0, 150}, "", 48));

  // The summary.
  rt::SceneObject& summary = Rect("SummaryPanel", h, {0.5f, 0.5f}, {1280, 720}, {0, 0});
  auto& group = summary.Add<rt::UiGroup>();
  auto& panel = summary.Add<game::SummaryPanel>();
  panel.canvasGroup = &group;
  rt::SceneObject& body =
      Panel("SummaryBody", summary.transform(), {0.5f, 0.5f}, {480, 420}, {0, 0});
  rt::Transform& bt = body.transform();
  panel.panel = &bt;
  panel.titleText = &LabelObject("SummaryTitle", bt, {0.5f, 1}, {440, 40}, {0, -16}, "", 28);
  rt::SceneObject& status = Rect("SummaryStatus", bt, {0.5f, 1}, {64, 64}, {0, -62});
  auto& statusImage = status.Add<rt::Image>();
  statusImage.sprite = rt::UiSprites::Circle();
  panel.statusImage = &statusImage;
  panel.happySprite = rt::UiSprites::Circle();
  panel.sadSprite = rt::UiSprites::Circle();
  const char* captions[] = {"Earned", "Slept outside", "Orders", "Total"};
  const char* names[] = {"SummaryEarn", "SummarySleeping", "SummaryOrders", "SummaryTotal"};
  // These three arrays run in parallel: index i picks a caption, an object name and the panel
  // field that receives the value label. A new row needs an entry in each of them and a higher
  // loop limit.
  rt::Ref<rt::SceneObject>* labels[] = {&panel.moneyEarn, &panel.sleeping, &panel.orderComplete,
                                        &panel.total};
  for (int i = 0; i < 4; ++i) {
    // The rows stand 40 apart, at 10, -30, -70 and -110, which leaves room for the button at -170.
    const float y = 10.f - 40.f * static_cast<float>(i);
    LabelObject(std::string(names[i]) + " Caption", bt, {0.5f, 0.5f}, {200, 34}, {-90, y},
                captions[i], 22);
    *labels[i] = &LabelObject(names[i], bt, {0.5f, 0.5f}, {200, 34}, {90, y}, "$0", 24);
  }
  panel.doneButton = &ButtonObject("SummaryDoneButton", bt, {0, -170}, "Next day", kGo);
  summary.SetActive(false);
  ui.summaryPanel = &panel;

  // Fuel: the gauge under the clock, the low-fuel notice, the station marker and the popups.
  rt::SceneObject& gauge = Panel("GasPanel", h, {1, 1}, {230, 34}, {-20, -214});
  rt::SceneObject& fill = Rect("GasGauge", gauge.transform(), {0, 0.5f}, {150, 20}, {8, 0});
  auto& fillImage = fill.Add<rt::Image>();
  // A filled image shows the level through its fill amount, while the rect keeps its width of 150.
  fillImage.type = rt::ImageType::Filled;
  fillImage.fillMethod = rt::FillMethod::Horizontal;
  fillImage.color = {0.95f, 0.6f, 0.1f, 1};
  fillImage.raycastTarget = false;
  ui.fillGas = &fillImage;
  // The text takes 162 to 226 of the panel's 230 units and the bar 8 to 158, so 4 units stay free
  // between them.
  ui.gasText = &LabelObject("GasText", gauge.transform(), {1, 0.5f}, {64, 30}, {-4, 0}, "100%", 18);
  // The speedometer under the fuel gauge; the low-fuel notice under the minimap, clear of both.
  rt::SceneObject& speed = Panel("SpeedPanel", h, {1, 1}, {230, 34}, {-20, -252});
  rt::SceneObject& speedLabel =
      LabelObject("SpeedText", speed.transform(), {0.5f, 0.5f}, {214, 30}, {0, 0}, "0 km/h", 20);
  speedLabel.Get<rt::Text>()->fontStyle = rt::FontStyle::Bold;
  speed.Add<game::Speedometer>().label = speedLabel.Get<rt::Text>();
  // The label's right edge is 260 in from the screen's right, just past the 250 that the column of
  // panels takes up.
  ui.lostGasUi = Hidden(LabelObject("LostGasUi", h, {1, 1}, {260, 30}, {-260, -306},
                                    "Low fuel! Find the gas station.", 18));

  // Anchored to the lower left corner of the HUD, so a position given to its rect counts from
  // there.
  rt::SceneObject& marker = Rect("UiGasPos", h, {0, 0}, {110, 40}, {0, 0});
  auto& markerImage = marker.Add<rt::Image>();
  markerImage.color = {0.95f, 0.6f, 0.1f, 0.9f};
  markerImage.raycastTarget = false;
  auto& gasPos = marker.Add<game::UiGasPos>();
  gasPos.thisRect = marker.Get<rt::UiRect>();
  // Stays null without a message when there is no station; CityDay::Build logs that name later,
  // when it adds the trigger.
  gasPos.gas1 = rt::FindObjectIncludingInactive("GasStation");
  gasPos.distanceTxt =
      &LabelObject("GasDistance", marker.transform(), {0.5f, 0.5f}, {110, 36}, {0, 0}, "", 18);
  marker.SetActive(false);
  ui.uiGasPos = &gasPos;

  rt::SceneObject& refill = Panel("PopupFillGas", h, {0.5f, 0.5f}, {480, 200}, {0, 0});
  LabelObject("PopupFillGas Text", refill.transform(), {0.5f, 0.5f}, {440, 60}, {0, 50},
              "Fill the tank?", 24);
  ButtonObject("FillGasAdButton", refill.transform(), {-120, -40}, "Watch ad", kGo)
      .onClick.AddListener([hudRef] {
        // The flag tells FillGas how the tank is paid for: true from the ad buttons, false from
        // the pay button.
        if (hudRef) hudRef->FillGas(true);
      });
  rt::Button& pay =
      ButtonObject("FillGasPayButton", refill.transform(), {60, -40}, "Pay 20$", kBlue);
  pay.onClick.AddListener([hudRef] {
    if (hudRef) hudRef->FillGas(false);
  });
  // Kept apart from the popup, so the manager can reach the paid choice on its own.
  ui.buttonFillGasFA = &pay.object();
  ui.popupFillGas = Hidden(refill);

  // This popup has neither a pay nor a close button; the ad is the one choice it offers.
  rt::SceneObject& empty = Panel("PopupFillGasEmergency", h, {0.5f, 0.5f}, {480, 200}, {0, 0});
  LabelObject("PopupFillGasEmergency Text", empty.transform(), {0.5f, 0.5f}, {440, 60}, {0, 50},
              "Out of fuel! Watch an ad for a full tank.", 22);
  ButtonObject("FillGasEmergencyAdButton", empty.transform(), {0, -40}, "Watch ad", kGo)
      .onClick.AddListener([hudRef] {
        if (hudRef) hudRef->FillGas(true);
      });
  ui.popupFillGasEmergency = Hidden(empty);
}

// Makes one card for each entry the order manager's bike list has at the time of the call, so the
// list must be filled before and a bike added later gets no card. The card texts start empty and
// are reached through the BikeShopItem fields. The garage receives the three popups at the end.
void CityDay::BuildShopHud(game::UIManager& ui, rt::Transform& h, const game::OrderManager& orders,
                           game::BikeChangeControl& garage) {
  rt::Ref<game::BikeChangeControl> garageRef(&garage);

  rt::Button& shopButton =
      hud::RoundButton("ShopButton", h, {0, 0.5f}, 80, {20, 120}, "Shop", {0.85f, 0.55f, 0.1f, 1});
  // Opening goes through the garage, while the close button below just hides the popup.
  shopButton.onClick.AddListener([garageRef] {
    if (garageRef) garageRef->OpenShop();
  });
  ui.buttonShop = &shopButton.object();

  rt::SceneObject& shop = Panel("PopupShop", h, {0.5f, 0.5f}, {1200, 520}, {0, 0});
  auto& popup = shop.Add<game::PopupShop>();
  LabelObject("PopupShop Title", shop.transform(), {0.5f, 1}, {600, 40}, {0, -12}, "Garage", 30);
  rt::Ref<rt::SceneObject> shopRef(&shop);
  ButtonObject("ShopClose", shop.transform(), {520, 220}, "X", kStop, {50, 44})
      .onClick.AddListener([shopRef] {
        if (shopRef) shopRef->SetActive(false);
      });
  const size_t count = orders.bikes.BikeList.size();
  for (size_t i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    // Centres the row whatever the count: five bikes stand at -460, -230, 0, 230 and 460. Cards
    // are 215 wide, so 15 units stay free between them, and five reach 567.5 to each side inside
    // the 1200 wide panel; a sixth would stick out. The casts come before the subtraction because
    // the unsigned i would wrap below zero.
    const float x = (static_cast<float>(i) - (static_cast<float>(count) - 1) / 2.f) * 230.f;
    rt::SceneObject& card = Panel("BikeCard " + n, shop.transform(), {0.5f, 0.5f}, {215, 400},
                                  {x, -20}, {0.15f, 0.17f, 0.22f, 0.95f});
    rt::Transform& ct = card.transform();
    auto& item = card.Add<game::BikeShopItem>();
    item.nameTxt = &LabelObject("BikeName " + n, ct, {0.5f, 1}, {200, 34}, {0, -10}, "", 22);
    item.speed = &LabelObject("BikeSpeed " + n, ct, {0.5f, 1}, {200, 30}, {0, -48}, "", 20);
    item.des = &LabelObject("BikeDes " + n, ct, {0.5f, 0.5f}, {200, 150}, {0, 40}, "", 15);
    // The price tag and the "Owned" label below share one spot, 110 above the card's bottom, so
    // they are meant to show one at a time.
    rt::SceneObject& tag = Rect("BikePriceTag " + n, ct, {0.5f, 0}, {200, 34}, {0, 110});
    item.priceObj = &tag;
    item.price =
        &LabelObject("BikePrice " + n, tag.transform(), {0.5f, 0.5f}, {200, 34}, {0, 0}, "", 24);
    item.adsImage =
        Hidden(LabelObject("BikeAd " + n, ct, {0.5f, 0}, {200, 26}, {0, 145}, "Watch an ad", 16));
    item.ownedObj =
        Hidden(LabelObject("BikeOwned " + n, ct, {0.5f, 0}, {200, 30}, {0, 110}, "Owned", 20));
    item.ridingObj =
        Hidden(LabelObject("BikeRiding " + n, ct, {0.5f, 0}, {200, 30}, {0, 40}, "Riding", 22));
    // Buy and Ride also share one spot. Neither is hidden here; the choice is left to the code
    // that uses the item.
    item.buyBtn = &ButtonObject("BuyButton " + n, ct, {0, -150}, "Buy", kGo);
    item.rideBtn = &ButtonObject("RideButton " + n, ct, {0, -150}, "Ride", kBlue);
    // Items are added in list order, so bikeShopItems[i] belongs to BikeList[i].
    popup.bikeShopItems.push_back(&item);
  }
  shop.SetActive(false);

  rt::SceneObject& rent = Panel("PopupRent", h, {0.5f, 0.5f}, {480, 200}, {0, 0});
  LabelObject("PopupRent Text", rent.transform(), {0.5f, 0.5f}, {440, 60}, {0, 50},
              "Ride the fastest bike for 10 minutes?", 22);
  ButtonObject("RentButton", rent.transform(), {-85, -40}, "Watch ad", kGo)
      .onClick.AddListener([garageRef] {
        if (garageRef) garageRef->RentBike();
      });
  rt::Ref<rt::SceneObject> rentRef(&rent);
  ButtonObject("RentClose", rent.transform(), {85, -40}, "No thanks", kStop)
      .onClick.AddListener([rentRef] {
        if (rentRef) rentRef->SetActive(false);
      });
  rent.SetActive(false);

  rt::SceneObject& over = Panel("PopupOutRent", h, {0.5f, 0.5f}, {480, 200}, {0, 0});
  LabelObject("PopupOutRent Text", over.transform(), {0.5f, 0.5f}, {440, 60}, {0, 50},
              "The rented bike has gone back.", 22);
  rt::Ref<rt::SceneObject> overRef(&over);
  ButtonObject("OutRentClose", over.transform(), {0, -40}, "OK", kGo)
      .onClick.AddListener([overRef] {
        if (overRef) overRef->SetActive(false);
      });
  over.SetActive(false);

  // Handed over last, when the popups are complete and hidden, so the garage can show them
  // whenever a shop visit or a rent calls for it.
  garage.popupShop = &popup;
  garage.popupRent = &rent;
  garage.popupOutRent = &over;
}

}  // namespace content
