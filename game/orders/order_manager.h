#pragma once
// The delivery loop of the city scene: offers an order after a short pause, leads the rider
// to a restaurant and then to a customer against a countdown, pays on delivery and schedules
// the next offer. After hour 22 no offer is made and the route line points home.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "game/economy/bike.h"
#include "game/economy/bike_price_data.h"
#include "game/economy/goods.h"
#include "game/economy/money.h"
#include "game/orders/drop_pos.h"
#include "game/orders/gps_path.h"
#include "game/orders/order_timer.h"
#include "game/orders/pick_up_pos.h"

namespace game {

/// One per city scene, on the same object as the wallet Money; published as Instance. An order
/// is the pair index `currentOneStarOrder` (pickup i goes with drop-off i) and the goods index
/// `currentGoods`, plus the flags below. Everything runs on the main thread.
class OrderManager : public rt::Component {
  RT_INSPECTABLE(OrderManager)
 public:
  /// The single instance, set on creation, cleared on destruction.
  static OrderManager* Instance;

  /// Hour of the city clock after which no offer is made (strictly greater).
  static constexpr float kLastOfferHour = 22.f;
  /// Seconds the rider has to answer an offer.
  static constexpr float kOfferWindow = 15.f;

  // --- authored ---
  /// The rider; the point characters turn to face it.
  rt::Ref<rt::Transform> Player;
  /// Goods an order can carry; costs overwritten by the price table at start.
  GoodsData goods;
  /// Bikes whose prices the price table overwrites at start (the garage reads them here).
  BikeData bikes;
  /// Restaurant points, paired by index with `oneStarDropoffs`.
  std::vector<rt::Ref<PickUpPos>> oneStarPickups;
  /// Customer points.
  std::vector<rt::Ref<DropPos>> oneStarDropoffs;
  /// Seconds, bounds of the random pause before an offer (game time).
  float minWait = 1.f;
  float maxWait = 4.f;
  /// Seconds to reach the restaurant and take the food.
  float timeToPickup = 120.f;
  /// Seconds from pickup to drop-off; also the length of the rating slider.
  float oneStarOrderTimer = 90.f;
  /// The countdown display; its parent is the countdown panel (hiding it halts the countdown).
  rt::Ref<rt::SceneObject> timer;
  rt::Ref<OrderTimer> orderTimer;
  /// The route line (target set and enabled flag switched here); null without one.
  rt::Ref<GpsPath> gps;
  /// One-line instruction label at the top of the screen (an object with a Text widget).
  rt::Ref<rt::SceneObject> guideText;
  /// The double-cash offer popup; its button calls Money.BtnDoub.
  rt::Ref<rt::SceneObject> popupCash;

  // --- running order ---
  /// The pickup point of the running order (null when none).
  rt::Ref<rt::SceneObject> currentPickupSpot;
  /// The drop-off point of the running order (null when none).
  rt::Ref<DropPos> currentDropoffSpot;
  /// Index into goods.datas of the running order's goods.
  int currentGoods = 0;
  /// Index of the running restaurant/customer pair.
  int currentOneStarOrder = 0;
  /// Orders completed today and their earnings before any x2 (zeroed by the new day).
  int countDone = 0;
  float countCost = 0;
  /// One-shot request: an order was just accepted, start the pickup leg.
  bool oneStarOrderStarted = false;
  /// One-shot request: the food was just taken, start the delivery leg (set by the rider).
  bool isPickedup = false;
  /// A leg countdown has been started for the current leg.
  bool startTimer = false;
  /// The food model spawned for the running order.
  rt::Ref<rt::SceneObject> currentThing;
  /// The wallet, taken on start from this object.
  rt::Ref<Money> money;
  /// An offer is on the phone and its answer window runs.
  bool isCountDownOrder = false;
  /// The offer was answered (accepted or declined); the countdown now decides its fate.
  bool accept = false;
  /// The running next-order routine, if any.
  rt::RoutineHandle nextCor;
  /// The parsed price table.
  BikePriceData data;
  /// The loop has been started for the current day.
  bool startOrder = false;
  /// The route line points home.
  bool isTrackHome = false;

  // --- what the route line is aimed at (read by the route line once it exists) ---
  /// The route line's target transform (null: no target).
  rt::Ref<rt::Transform> gpsTarget;
  /// The route line's target point.
  rt::Vector3 gpsTargetPosition;
  /// The guide text last written ("WAIT FOR NEXT ORDER"...).
  std::string guide;
  /// The food has been handed over and the customer is rating: the countdown's expiry and
  /// Fail leave the order alone until it is completed.
  bool handOver = false;
  /// Hand-over routines alive right now.
  int handOverRoutines = 0;
  /// Next-order routines alive right now (never more than one).
  int nextOrderRoutines = 0;
  /// Restaurant/customer pairs that have both points; the draw runs over these.
  std::vector<int> validPairs;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

  // --- operations ---
  void Accept();
  void Decline();
  void TrackContinue();
  void TrackHome();
  void TrackHomeDirectly();
  void Fail();
  /// The hand-over routine, run by the on-foot character when it gives the food `obj`.
  rt::Routine DropoffOrder(rt::Ref<rt::SceneObject> obj);
  /// Starts DropoffOrder on this component (for callers without a routine owner: console,
  /// scenarios).
  void StartDropoffOrder(rt::SceneObject* obj);
  void ButtonComplete(float total);
  /// The hand-over ended without the drop-off panel's OK (the panel closed, the routine gone):
  /// clears the guard so later orders can fail, and schedules the next offer.
  void HandOverDropped();
  /// True while the hand-over routine runs or the drop-off panel waits for OK.
  bool HandOverPending() const;
  void ResetGPS();
  void ClearOldPos();
  /// Spawns the current goods' model, remembers it as currentThing and returns it.
  rt::SceneObject* GetThing();
  void DestroyFood();
  bool SpendMoney(float f);
  /// Shows the countdown panel and starts the countdown of `seconds` (isNew: an offer window).
  void SetTimer(float seconds, bool isNew);

  // --- steps of the loop (public for the console and tests) ---
  rt::Routine NextOrder();
  void OrderStarted();
  void OrderPickedUp();
  void TimesUp();
  void DropoffSucess(rt::SceneObject* obj);
  /// Stops a running next-order routine and starts a fresh one.
  void StartNextOrder();
  /// Checks the pairs and fills validPairs (logging what is wrong); run at start.
  void ValidatePairs();

 private:
  rt::SceneObject* CountdownPanel() const;
  void HideCountdownPanel();
  void SetGuide(const std::string& text);
  void SetLineColor(rt::Color color);
  void AimGps(rt::Transform* target, rt::Vector3 position);
  void AimHome();
  void HidePoints();
  void PlayThankYou(PeopleFollow* character);
  PickUpPos* PickupAt(int index) const;
  DropPos* DropoffAt(int index) const;
  bool PickupShown() const;
  bool DropoffShown() const;
};

}  // namespace game
