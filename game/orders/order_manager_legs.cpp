// The legs of an order (restaurant, customer), the hand-over, payment, failure and the route
// line.

#include <exception>

#include "engine/core/log.h"
#include "engine/inspect/json_value.h"
#include "game/orders/drop_off_panel.h"
#include "game/orders/order_calls.h"
#include "game/orders/order_manager.h"
#include "game/orders/satisfied_slider.h"
#include "game/traffic/people_hit.h"
#include "game/ui/ui_fields.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

const rt::Color kOrderYellow{1, 0.92156863f, 0.015686275f, 1};
const rt::Color kHomeCyan{0, 1, 1, 1};

// Returns null while there is no UIManager or no slider on it, so callers have to test the result;
// the payment code then counts the rating as 0.
SatisfiedSlider* Slider() {
  return UIManager::Instance ? UIManager::Instance->satisfiedSlider.get() : nullptr;
}

}  // namespace

void OrderManager::SetLineColor(rt::Color color) {
  if (UIManager::Instance && UIManager::Instance->LineMaterials) {
    UIManager::Instance->LineMaterials->SetColor("_Color", color);
  }
}

// `position` counts only when `target` is null. Otherwise the target's position is copied at the
// moment of the call, so gpsTargetPosition does not follow a target that moves later. The two
// mirror fields are written even when there is no route line.
void OrderManager::AimGps(rt::Transform* target, rt::Vector3 position) {
  if (gps) {
    gps->SetEnabled(true);
    gps->target = target;
  }
  gpsTarget = target;
  gpsTargetPosition = target ? target->position() : position;
}

void OrderManager::ResetGPS() {
  isTrackHome = false;
  gpsTarget = nullptr;
  gpsTargetPosition = {};
  if (gps) {
    gps->target = nullptr;
    gps->SetEnabled(false);
  }
}

// The transform known to OrderCalls comes first, then a scene object named "HomePos". With
// neither, the target is null and the point is HomePosition, or the origin when that is empty too.
void OrderManager::AimHome() {
  rt::Transform* home = OrderCalls::HomeTransform();
  if (!home) {
    if (rt::SceneObject* marker = rt::FindObject("HomePos")) home = &marker->transform();
  }
  AimGps(home, OrderCalls::HomePosition().value_or(rt::Vector3{}));
}

void OrderManager::TrackHome() {
  SetLineColor(kHomeCyan);
  isTrackHome = true;
  AimHome();
}

// Does nothing before hour 22, whereas TrackHome has no such check. Exactly 22 passes here,
// although the offer cutoff is strictly greater.
void OrderManager::TrackHomeDirectly() {
  if (OrderCalls::CurrentHour() < kLastOfferHour) return;
  SetLineColor(kHomeCyan);
  if (UIManager::Instance) UIManager::Instance->ScaleToGoHome();
  OrderCalls::PlaySound("PlayButton");
  isTrackHome = true;
  OrderCalls::ClickMidNight();
  AimHome();
}

// Aims the line at the running leg's point again. The drop-off is tested last, so it wins if both
// points count as shown; with neither shown the line stays as it is.
void OrderManager::TrackContinue() {
  if (PickupShown()) {
    SetLineColor(kOrderYellow);
    AimGps(&currentPickupSpot->transform(), {});
  }
  if (DropoffShown()) {
    SetLineColor(kOrderYellow);
    AimGps(&currentDropoffSpot->transform(), {});
  }
}

void OrderManager::OrderStarted() {
  if (!oneStarOrderStarted) return;
  // Cleared before anything can fail, so one acceptance is handled once.
  oneStarOrderStarted = false;
  PickUpPos* pickup = PickupAt(currentOneStarOrder);
  if (!pickup) {
    rt::Log::Error("order pair " + std::to_string(currentOneStarOrder) +
                   " has no pickup point; the order fails");
    Fail();
    return;
  }
  // Showing the point triggers PickUpPos::OnEnabled, which spawns ready food through GetThing;
  // currentGoods must therefore be final by now.
  pickup->object().SetActive(true);
  currentPickupSpot = &pickup->object();
  SetLineColor(kOrderYellow);
  AimGps(&pickup->transform(), {});
  SetGuide("PICK ORDER FROM THE RESTAURANT");
  if (!startTimer) SetTimer(timeToPickup, false);
}

void OrderManager::PlayThankYou(PeopleFollow* character) {
  if (!character) return;
  const PeopleHit* who = character->object().Get<PeopleHit>();
  if (!who) return;
  if (who->isMale) {
    OrderCalls::PlaySound("PlayThankMaleSound");
  } else if (who->isFemale) {
    OrderCalls::PlaySound("PlayThankFemaleSound");
  }
}

void OrderManager::OrderPickedUp() {
  if (!isPickedup) return;
  OrderCalls::LogOrder(Order_status::pick, "true");
  isPickedup = false;
  // The restaurant is the one remembered by OrderStarted, while the customer is looked up by
  // currentOneStarOrder. That index must not change between the two legs or the pair breaks.
  PickUpPos* pickup = currentPickupSpot ? currentPickupSpot->Get<PickUpPos>() : nullptr;
  if (pickup) {
    // The point may stay visible while the cook walks off, so currentPickupSpot is kept and
    // HidePoints can still hide it if the order fails meanwhile.
    pickup->Done();
    PlayThankYou(pickup->pp.get());
  }
  DropPos* dropoff = DropoffAt(currentOneStarOrder);
  if (dropoff) {
    dropoff->object().SetActive(true);
    currentDropoffSpot = dropoff;
    SetLineColor(kOrderYellow);
    AimGps(&dropoff->transform(), {});
  } else {
    rt::Log::Error("order pair " + std::to_string(currentOneStarOrder) +
                   " has no drop-off point; nowhere to deliver");
  }
  startTimer = false;
  SetGuide("");
  // Slider and countdown get the same length, 90 s by default, so the rating runs over exactly the
  // time the rider has.
  if (SatisfiedSlider* s = Slider()) s->StartSlider(oneStarOrderTimer);
  SetTimer(oneStarOrderTimer, false);
  oneStarOrderStarted = false;
}

void OrderManager::StartDropoffOrder(rt::SceneObject* obj) {
  StartRoutine(DropoffOrder(obj));
}

// Works in two steps, one frame apart: the guard is raised and the countdown hidden at once, the
// result is worked out and shown in the next frame. Payment is not made here but in
// ButtonComplete.
rt::Routine OrderManager::DropoffOrder(rt::Ref<rt::SceneObject> obj) {
  // From here on the order is being handed over: a countdown running out in this very frame,
  // or midnight, must not fail it any more.
  struct Alive {
    int& count;
    explicit Alive(int& c) : count(c) { ++count; }
    // Runs at the normal end and also when the coroutine is destroyed while suspended, so the
    // count HandOverPending relies on drops either way.
    ~Alive() { --count; }
  } alive(handOverRoutines);
  // Stays set after this routine ends; ButtonComplete, HandOverDropped or a later Fail clears it.
  handOver = true;
  if (currentDropoffSpot) PlayThankYou(currentDropoffSpot->pp.get());
  HideCountdownPanel();
  co_await rt::NextFrame();
  // The result has to be calculated before DropoffSucess, which reads it for the tip.
  if (SatisfiedSlider* s = Slider()) {
    s->Stop();
    s->CaculateResult();
  }
  DropoffSucess(obj.get());
  rt::Log::Info("Success");
}

void OrderManager::DropoffSucess(rt::SceneObject* obj) {
  ++countDone;
  OrderCalls::LogOrder(Order_status::delivery, "true");
  if (currentDropoffSpot) currentDropoffSpot->Done(obj);
  isPickedup = false;
  startTimer = false;
  // A negative index turns into a huge size_t, so this one comparison rejects both ends of the
  // range. An unknown index gives cost 0 and an empty name.
  const Goods* g = static_cast<size_t>(currentGoods) < goods.datas.size()
                       ? &goods.datas[static_cast<size_t>(currentGoods)]
                       : nullptr;
  const float c = g ? g->Cost : 0.f;
  const SatisfiedSlider* s = Slider();
  const float r = static_cast<float>(s ? s->result : 0);
  // The tip is a tenth of the cost per rating point: cost 20 with result 5 gives a tip of 10 and a
  // total of 30.
  const float tip = c * r / 10.f;
  const float total = c + tip;
  if (UIManager::Instance && UIManager::Instance->dropOffPanel) {
    UIManager::Instance->dropOffPanel->ShowOrderInfo(g ? g->Name : "", tip, total,
                                                     g ? g->Spr : nullptr);
  }
  ResetGPS();
}

void OrderManager::ButtonComplete(float total) {
  // Cleared first, so a HandOverDropped call arriving from here on returns early and does not
  // schedule a second offer.
  handOver = false;
  OrderCalls::ShowForceAds(OrderCalls::kBtnComplete, "btnComplete");
  ClearOldPos();
  if (UIManager::Instance) {
    UIManager::Instance->DisableAllPanel();
    if (OrderCalls::CurrentHour() >= kLastOfferHour) UIManager::Instance->GoHome();
  }
  OrderCalls::PlaySound("PlayBuy");
  const float c = static_cast<size_t>(currentGoods) < goods.datas.size()
                      ? goods.datas[static_cast<size_t>(currentGoods)].Cost
                      : 0.f;
  const SatisfiedSlider* s = Slider();
  const float r = static_cast<float>(s ? s->result : 0);
  // Recomputed from cost and rating instead of taken from `total`, which keeps a doubled payment
  // out of the day's earnings: cost 20 and result 5 add 30 even if `total` is 60.
  countCost += c + c * r / 10.f;
  if (money) money->AddMoney(total, false);
  // One-time extras keyed to the number of orders done today: shop tutorial, double-cash popup,
  // bike offer. Each path ends in StartNextOrder.
  if (countDone == 1) {
    OrderCalls::TutShop();
  } else if (countDone == 2) {
    // An unset value counts as 0, so no popup is shown.
    if (OrderCalls::IsShowX2().value_or(0) == 1) {
      // It waits for the rating panel, still fading out, to be gone.
      if (popupCash && UIManager::Instance) {
        UIManager::Instance->QueuePopup(popupCash.get());
      } else if (popupCash) {
        popupCash->SetActive(true);
      }
    } else {
      StartNextOrder();
      return;
    }
  } else if (countDone == 3) {
    OrderCalls::OfferBike();
  }
  StartNextOrder();
}

// Only deactivates the points; the references stay until ClearOldPos or the next order replaces
// them.
void OrderManager::HidePoints() {
  if (currentPickupSpot) currentPickupSpot->SetActive(false);
  if (currentDropoffSpot) currentDropoffSpot->object().SetActive(false);
}

// Both tests are needed: while the routine waits its frame the panel is not open yet, and once the
// panel waits for OK the routine has ended.
bool OrderManager::HandOverPending() const {
  const UIManager* ui = UIManager::Instance;
  const bool panelOpen = ui && ui->dropOffPanel && ui->dropOffPanel->object().IsActive();
  return handOverRoutines > 0 || panelOpen;
}

void OrderManager::HandOverDropped() {
  if (!handOver) return;
  handOver = false;
  rt::Log::Info("the hand-over ended without payment; the next order can be offered");
  StartNextOrder();
}

void OrderManager::Fail() {
  // The customer is already rating this order: it completes whatever the clock says. A guard
  // left behind by a hand-over that is gone (its routine stopped, its panel closed) is cleared.
  if (handOver) {
    if (HandOverPending()) return;
    handOver = false;
  }
  if (SatisfiedSlider* s = Slider()) {
    s->Stop();
    s->HideSlider();
  }
  DestroyFood();
  OrderCalls::PlaySound("PlayFail");
  if (UIManager::Instance) UIManager::Instance->FailTask();
  // Both checks must come before HidePoints, since the point still on show tells which leg is
  // logged as failed.
  if (PickupShown()) OrderCalls::LogOrder(Order_status::pick, "false");
  if (DropoffShown()) OrderCalls::LogOrder(Order_status::delivery, "false");
  HidePoints();
  oneStarOrderStarted = false;
  isPickedup = false;
  startTimer = false;
  accept = false;
  HideCountdownPanel();
  ResetGPS();
  StartNextOrder();
}

void OrderManager::ClearOldPos() {
  currentPickupSpot = nullptr;
  currentDropoffSpot = nullptr;
}

// Returns null for an index outside the catalogue. Goods without a model builder yield an object
// that carries just the name, so callers still get something to attach. A previous currentThing is
// not destroyed here.
rt::SceneObject* OrderManager::GetThing() {
  if (static_cast<size_t>(currentGoods) >= goods.datas.size()) {
    rt::Log::Error("goods " + std::to_string(currentGoods) + " is not in the catalogue");
    return nullptr;
  }
  const Goods& g = goods.datas[static_cast<size_t>(currentGoods)];
  rt::SceneObject& thing = g.Model.build ? rt::Spawn(g.Model) : rt::CreateObject(g.Name);
  currentThing = &thing;
  return &thing;
}

void OrderManager::DestroyFood() {
  if (currentThing) rt::Destroy(currentThing.get());
  currentThing = nullptr;
  if (UIManager::Instance) UIManager::Instance->DestroyFood();
}

}  // namespace game
