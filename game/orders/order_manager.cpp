/*
 * Drives the delivery loop: a routine waits, picks a restaurant and customer pair and some goods,
 * and opens a timed offer that is accepted, declined or left to run out. OnFrame starts the first
 * offer once a bike is present and the day has begun, tells the HUD which stage is running, then
 * runs the stage checks. The stages share the order flags and orderTimer, so a flag has to be set
 * or cleared in step with the timer. Offers are scheduled through StartNextOrder, which stops the
 * previous routine first.
 */
#include "game/orders/order_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/inspect/inspector.h"
#include "engine/store/prefs.h"
#include "game/economy/price_table.h"
#include "game/orders/order_calls.h"
#include "game/orders/satisfied_slider.h"
#include "game/ui/ui_fields.h"
#include "game/ui/ui_manager.h"

namespace game {

OrderManager* OrderManager::Instance = nullptr;

RT_INSPECT(OrderManager) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, Player, goods, bikes, oneStarPickups, oneStarDropoffs, minWait, maxWait,
            timeToPickup, oneStarOrderTimer, timer, orderTimer, gps, guideText, popupCash,
            currentPickupSpot, currentDropoffSpot, currentGoods, currentOneStarOrder, countDone,
            countCost, oneStarOrderStarted, isPickedup, startTimer, currentThing, money,
            isCountDownOrder, accept, data, startOrder, isTrackHome, gpsTarget, gpsTargetPosition,
            guide, handOver, handOverRoutines, nextOrderRoutines, validPairs);
  RT_OPS(i, Accept, Decline, TrackContinue, TrackHome, TrackHomeDirectly, Fail, ButtonComplete,
         ResetGPS, ClearOldPos, GetThing, DestroyFood, SpendMoney, SetTimer, OrderStarted,
         OrderPickedUp, TimesUp, DropoffSucess, StartNextOrder, ValidatePairs, HandOverDropped,
         HandOverPending);
  // Registered by hand because the operation's name, DropoffOrder, differs from the method's.
  i.Op("DropoffOrder", &OrderManager::StartDropoffOrder);
}

void OrderManager::OnCreate() {
  Instance = this;
}

void OrderManager::OnDestroyed() {
  // Only the current holder clears the slot: if a later manager has taken it, destroying the older
  // one must leave it alone.
  if (Instance == this) Instance = nullptr;
}

void OrderManager::OnStart() {
  // Each step stands alone: a bad price table must not keep the wallet or the loop from
  // starting.
  if (std::optional<std::string> table = OrderCalls::DataPrice()) {
    PriceTable::Apply(*table, data, goods, bikes);
  } else {
    rt::Log::Info("price table 'dataPrice': no remote configuration; keeping the authored prices");
  }
  money = object().Get<Money>();
  HideCountdownPanel();
  startOrder = false;
  countDone = 0;
  if (UIManager::Instance && UIManager::Instance->buttonShop) {
    // Only the presence of the key counts, so a stored 0 shows the button too.
    UIManager::Instance->buttonShop->SetActive(rt::Prefs::HasKey("TutShop"));
  }
  ValidatePairs();
}

// Entry i of one list belongs with entry i of the other. The loop runs to the longer length so
// that an unmatched tail is logged as well: with 5 pickups and 4 drop-offs, index 4 is reported
// without a drop-off point. The list indices are stored, so PickupAt and DropoffAt can take them
// directly.
void OrderManager::ValidatePairs() {
  validPairs.clear();
  const size_t n = std::max(oneStarPickups.size(), oneStarDropoffs.size());
  for (size_t i = 0; i < n; ++i) {
    const bool pickup = i < oneStarPickups.size() && oneStarPickups[i];
    const bool dropoff = i < oneStarDropoffs.size() && oneStarDropoffs[i];
    if (pickup && dropoff) {
      validPairs.push_back(static_cast<int>(i));
    } else {
      rt::Log::Error("order pair " + std::to_string(i) + " has no " +
                     (pickup ? "drop-off point" : "pickup point") + "; it is never offered");
    }
  }
  if (validPairs.empty()) {
    rt::Log::Error("no restaurant/customer pair has both points; no order will be offered");
  } else if (validPairs.size() == 1) {
    rt::Log::Error("only one restaurant/customer pair; it is offered again and again");
  }
}

// The panel is whatever object is the timer's direct parent, so moving the timer in the hierarchy
// changes what gets shown and hidden.
rt::SceneObject* OrderManager::CountdownPanel() const {
  if (!timer) return nullptr;
  rt::Transform* parent = timer->transform().parent();
  return parent ? &parent->object() : nullptr;
}

void OrderManager::HideCountdownPanel() {
  if (rt::SceneObject* panel = CountdownPanel()) panel->SetActive(false);
}

void OrderManager::SetGuide(const std::string& text) {
  guide = text;
  UiFields::SetText(guideText.get(), text);
}

PickUpPos* OrderManager::PickupAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= oneStarPickups.size()) return nullptr;
  return oneStarPickups[static_cast<size_t>(index)].get();
}

DropPos* OrderManager::DropoffAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= oneStarDropoffs.size()) return nullptr;
  return oneStarDropoffs[static_cast<size_t>(index)].get();
}

bool OrderManager::PickupShown() const {
  return currentPickupSpot && currentPickupSpot->IsActive();
}

bool OrderManager::DropoffShown() const {
  return currentDropoffSpot && currentDropoffSpot->object().IsActive();
}

void OrderManager::OnFrame() {
  if (!OrderCalls::HasCurrentBike()) return;
  UIManager* ui = UIManager::Instance;

  // Until the day starts, this is tried again each frame and a waiting offer is stopped. Without a
  // HUD there is no day start to wait for, so the loop begins at once.
  if (!startOrder) {
    if (!ui || ui->HasStartedDay()) {
      StartNextOrder();
      startOrder = true;
    } else if (nextCor) {
      StopRoutine(nextCor);
      nextCor = {};
    }
  }

  if (ui) {
    if (isTrackHome) {
      if (currentPickupSpot) PickupShown() ? ui->Continue() : ui->GoHome();
      if (currentDropoffSpot) DropoffShown() ? ui->Continue() : ui->GoHome();
    } else {
      if (currentPickupSpot) {
        if (PickupShown()) {
          isTrackHome = false;
          ui->Picking();
        } else if (OrderCalls::CurrentHour() >= kLastOfferHour) {
          ui->GoHome();
        }
      }
      // Tested after the pickup, so when both points are shown the HUD ends the frame on
      // Delivering.
      if (DropoffShown()) {
        isTrackHome = false;
        ui->Delivering();
      }
    }
  }

  OrderStarted();
  OrderPickedUp();
  TimesUp();
}

void OrderManager::StartNextOrder() {
  // Every path that schedules an offer comes through here, so two offers can never race.
  if (nextCor) StopRoutine(nextCor);
  nextCor = StartRoutine(NextOrder());
}

rt::Routine OrderManager::NextOrder() {
  // Counts the live copies of this routine. The destructor lowers the count on every way out,
  // including an early co_return and the destruction of the coroutine while it is still waiting,
  // which a decrement at the end would miss.
  struct Alive {
    int& count;
    explicit Alive(int& c) : count(c) { ++count; }
    ~Alive() { --count; }
  } alive(nextOrderRoutines);

  if (OrderCalls::CurrentHour() > kLastOfferHour) {
    TrackHome();
    co_return;
  }
  // Both flags are cleared before the wait because the timer may still read zero from the last
  // order, and TimesUp would act on it again in the next frame.
  isCountDownOrder = false;
  accept = false;
  if (UIManager::Instance) UIManager::Instance->Waiting();
  SetGuide("WAIT FOR NEXT ORDER");
  co_await rt::WaitSeconds(rt::Random::Range(minWait, maxWait));

  if (validPairs.empty()) co_return;  // nothing to offer; logged at start
  int pair = validPairs[0];
  // Draws again until the pair differs from the last one, so two pairs simply alternate. A single
  // pair skips the loop, which could never end once that pair had been offered.
  if (validPairs.size() > 1) {
    do {
      pair = validPairs[static_cast<size_t>(
          rt::Random::Range(0, static_cast<int>(validPairs.size())))];
    } while (pair == currentOneStarOrder);
  }
  // With no goods the item is 0, which fails the size test below and selects the empty Goods.
  int item = goods.datas.empty() ? 0 : rt::Random::Range(0, static_cast<int>(goods.datas.size()));
  currentOneStarOrder = pair;
  currentGoods = item;
  // Nothing suspends between here and SetTimer, so TimesUp cannot see the new offer together with
  // the old, spent time.
  isCountDownOrder = true;
  SetGuide("ACCEPT THE ORDER");
  SetTimer(kOfferWindow, true);
  if (UIManager::Instance) {
    UIManager::Instance->NewOrder();
    PickUpPos* p = PickupAt(pair);
    DropPos* d = DropoffAt(pair);
    static const Goods none;
    const Goods& g = static_cast<size_t>(item) < goods.datas.size()
                         ? goods.datas[static_cast<size_t>(item)]
                         : none;
    UIManager::Instance->Accepting(g, p ? p->transform().position() : rt::Vector3{},
                                   d ? d->transform().position() : rt::Vector3{});
  }
}

void OrderManager::SetTimer(float seconds, bool isNew) {
  startTimer = true;
  if (rt::SceneObject* panel = CountdownPanel()) panel->SetActive(true);
  if (orderTimer) {
    orderTimer->timerIsRunning = true;
    orderTimer->timeRemaining = seconds;
    orderTimer->isNew = isNew;
    // The full window shows at once ("00:16" for 15 s), before the first second ticks away.
    orderTimer->RefreshDisplay();
  }
}

// A spent timer fails an accepted order but withdraws an unanswered offer and schedules another.
// If both flags are set, accept decides.
void OrderManager::TimesUp() {
  if (!orderTimer) return;
  const float left = orderTimer->timeRemaining;
  if (accept && left <= 0) {
    Fail();
  } else if (isCountDownOrder && left <= 0) {
    HidePoints();
    oneStarOrderStarted = false;
    isPickedup = false;
    startTimer = false;
    HideCountdownPanel();
    ResetGPS();
    if (UIManager::Instance) UIManager::Instance->TimeOutOrder();
    // Cleared here too, since NextOrder returns before its own reset once the last offer hour has
    // passed; the spent timer would then time out again every frame.
    isCountDownOrder = false;
    StartNextOrder();
  }
}

// Turns the offer into an order: from here a spent timer leads to Fail. The offer routine is
// stopped so that it cannot bring up another offer during the delivery.
void OrderManager::Accept() {
  isPickedup = false;
  startTimer = false;
  isCountDownOrder = false;
  accept = true;
  if (nextCor) StopRoutine(nextCor);
  oneStarOrderStarted = true;
}

void OrderManager::Decline() {
  accept = true;
  oneStarOrderStarted = false;
  isPickedup = false;
  startTimer = false;
  HideCountdownPanel();
  ResetGPS();
  if (UIManager::Instance) UIManager::Instance->TimeOutOrder();
  // Comes last, so the new routine's Waiting state cannot be followed by this offer's
  // TimeOutOrder.
  StartNextOrder();
}

// While money is null this spends nothing and returns false; OnStart takes the wallet from this
// same object.
bool OrderManager::SpendMoney(float f) {
  return money ? money->SpendMoney(f) : false;
}

}  // namespace game
