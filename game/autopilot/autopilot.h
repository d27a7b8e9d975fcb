#pragma once
// The driver bot of headless play: a player that takes the offers worth taking and plays the
// delivery through the same controls a person uses. It holds the walking / riding axes and keys on
// the input system (as a keyboard would) and clicks the HUD's buttons by their object names (as a
// finger would); it reads the game freely (positions, the order loop, the navigation mesh)
// but never moves anything or writes game state itself.
//
// Each frame it looks at where the order stands (offer shown, food at the restaurant, in the
// hand, in the bag, handed over) and where the rider is (on foot, seated), and runs one
// activity toward the next step: accept, walk to the bike, get on, ride, stop, get off, walk
// into a ring, take the food, put it into / take it out of the bag, hand it over, press OK.
// Every activity has a time limit and a stuck check; when one runs out the bot recovers
// (backs the bike off and plans again, re-plans or straightens a walk, steps away from the
// bike and back, sidesteps round it to line up with the bag) and, after repeated failures,
// leaves the order to time out and waits for the next one. It uses no randomness,
// so a run with a given seed plays the same way each time.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/vector.h"
#include "game/autopilot/autopilot_tally.h"
#include "game/autopilot/route_follower.h"

namespace game {

class UL_MotorCycleController;

/// What the bot is doing now.
enum class AutopilotPhase {
  Idle = 0,    ///< nothing to do (no order, no offer; after 22:00 the day is over)
  Accept,      ///< an offer is shown: click "AcceptButton"
  WalkToBike,  ///< on foot, going to the nearer entry side of the bike
  Mount,       ///< standing at the bike: "GrabButton", then wait to be seated
  Ride,        ///< seated, following the road route to a stop near the goal
  Stop,        ///< braking to a standstill at the stop
  Dismount,    ///< still: "GrabButton", then wait to stand on foot
  WalkToRing,  ///< on foot, going into the restaurant's or the customer's ring
  TakeFood,    ///< in the restaurant's ring: wait for the cooking, "InteractButton"
  StowFood,    ///< food in hand: line the view up with the bag, "InteractButton"
  UnstowFood,  ///< food in the bag at the customer: the same, to take it out
  HandOver,    ///< in the customer's ring with the food: "InteractButton"
  Pay,         ///< the drop-off panel: "OkButton"
  GiveUp,      ///< the order could not be played: wait until the game drops it
  LeaveHouse,  ///< a morning in the house: walk out through the exit door
  WalkHome,    ///< night, the bike parked near home: walk in through the entrance
  Sleep,       ///< in bed or asleep outside: answer the night's screens until morning
  LiftBike,    ///< the bike has fallen: walk to it and lift it with the grab key
  Shop,        ///< between orders with cash for a faster bike: "ShopButton", its "BuyButton"
};

/// The name of a phase as logged ("ride", "take food"...).
const char* AutopilotPhaseName(AutopilotPhase phase);

class Autopilot : public rt::Component {
  RT_INSPECTABLE(Autopilot)
 public:
  // --- tuning ---
  /// Cruising speed on the road, m/s (the bike's top speed caps it).
  float cruiseSpeed = 24.f;
  /// Speed through a right-angle bend, m/s.
  float cornerSpeed = 5.f;
  /// Braking the speed plan assumes, m/s^2.
  float brakeDecel = 2.5f;
  /// Metres into the road from the kerb where the bike is left.
  float kerbGap = 2.5f;
  /// Seconds standing behind a car before the bot rides round it.
  float overtakeAfter = 2.f;
  /// Seconds without progress that count as stuck.
  float stuckSeconds = 4.f;
  /// Recoveries of one activity before the order is given up.
  int maxRecoveries = 4;
  /// Fuel (percent) below which the bot rides to the gas station between orders.
  float refuelBelow = 30.f;
  /// Cash kept back when buying a bike (a refill costs 20$).
  float cashReserve = 25.f;
  /// Game seconds an offer may be reckoned to take and be accepted however long waiting for a
  /// shorter one would be (autopilot_offers.cpp).
  float longestOffer = 40.f;

  // --- what it has done (read by the progress line and tests) ---
  AutopilotPhase phase = AutopilotPhase::Idle;
  /// Orders accepted, delivered and paid (OK pressed and the wallet grew), and given up.
  int accepted = 0;
  int deliveries = 0;
  int givenUp = 0;
  /// Offers declined as too long.
  int declined = 0;
  /// Bikes bought in the garage.
  int bikesBought = 0;
  /// Orders left unfinished because finishing them would have kept the rider out past midnight.
  int leftForBed = 0;
  /// Double-cash offers taken with a rewarded ad.
  int doubleCashTaken = 0;
  /// Phase changes so far.
  int phaseChanges = 0;
  /// Game seconds in the current phase.
  float phaseTime = 0;
  /// The route being ridden or walked.
  RouteFollower route;
  /// Where the current ride or walk ends.
  rt::Vector3 goal;
  /// Where the game time went (for tuning; the bot does not read it).
  AutopilotTally tally;

  void OnFrame() override;
  void OnDisabled() override;

  /// Clicks the button of the active object with this name, as a touch would; false when
  /// there is none (or it is hidden, disabled or not interactable).
  static bool Click(const std::string& objectName);
  /// True when an object with this name is shown.
  static bool Shown(const std::string& objectName);
  /// Game time as "minutes:seconds", for the log lines.
  static std::string Clock();
  /// Presses Play on the loading screen once it shows, as a player would; true when pressed.
  static bool PressPlay();
  /// Nights the bot went to bed at home.
  int bedtimes = 0;

 private:
  void Decide();
  /// Adds the frame's time to the stretch of the order it belongs to.
  void Tally(float dt, bool popup);
  void Enter(AutopilotPhase next, const std::string& why = "");
  void Recover(const std::string& why);
  void Hold(float horizontal, float vertical, float handBrake = 0);
  void Release();
  /// After 22:00: the ride home and bedtime would not fit before midnight any more
  /// (autopilot_day.cpp), so a running order is left for bed.
  bool TooLateForOrders() const;
  /// How long the order of this restaurant/customer pair would take from `from`, in game
  /// seconds (1e9 for no such pair; autopilot_offers.cpp).
  float PairSeconds(int pair, rt::Vector3 from);
  /// How long the offer on the phone would take.
  float OfferSeconds();
  /// The longest offer worth taking now.
  float OfferBar();
  /// An order of that many seconds, the ride home after it and bedtime fit before midnight.
  bool FitsBeforeBed(float orderSeconds) const;
  /// Judges the offer on the phone: true to accept it, false to decline it.
  bool TakeOffer();
  // errands between orders (autopilot_errands.cpp)
  /// The tank's level in percent (100 without a gauge).
  static float Fuel();
  /// Where the gas station is, false without one.
  static bool StationSpot(rt::Vector3& spot);
  /// The tank is low, it is day and the station may be tried.
  bool WantsFuel() const;
  /// The fastest bike the wallet affords beyond the reserve that beats the ridden one, or -1.
  int BikeToBuy() const;
  /// The errand part of Decide (garage, gas station): true when it chose a phase.
  bool DecideErrands();
  void StepShop();
  /// Answers an open popup or full-screen ad (autopilot_popups.cpp); true while one is open.
  bool AnswerPopups();

  // on foot (autopilot_foot.cpp)
  void StartWalk(rt::Vector3 target, float reach);
  /// Walks the route; true once within `reach_` of its end. Re-plans when stuck.
  bool Walk();
  void StepWalkToBike();
  void StepWalkToRing();
  void StepTakeFood();
  void StepBag(bool stow);
  void StepHandOver();
  void StepPay();
  // on the bike (autopilot_bike.cpp)
  void StartRide(rt::Vector3 target);
  void StepMount();
  void StepRide();
  void StepStop();
  void StepDismount();
  void StepLiftBike();

  // the working day (autopilot_day.cpp)
  /// Answers the day's screens (reminder, sleeping outside, summary, fuel popups, rent offer);
  /// true when one was answered this frame.
  bool AnswerDayScreens();
  /// Night with no order, the rider outdoors and awake: the way home is the goal.
  bool HomeLeg() const;
  /// A morning with the rider still in the house.
  bool MorningInHouse() const;
  /// Where the rider walks in (the house entrance), false without one.
  static bool HomeSpot(rt::Vector3& spot);
  /// The day part of Decide: true when it chose a phase.
  bool DecideDay();
  void StepLeaveHouse();
  void StepWalkHome();
  void StepSleep();

  /// The bike's top speed, m/s.
  static float TopSpeed(const UL_MotorCycleController& motor);
  /// The speed to ride the straights at on this bike, m/s.
  float CruiseSpeed(const UL_MotorCycleController& motor) const;
  /// Horizontal speed of the bike, m/s (0 without one).
  float BikeSpeed() const;
  /// The spot of the step the order is at (restaurant or customer), false without one.
  bool GoalSpot(rt::Vector3& spot) const;

  float reach_ = 0.5f;
  /// The spot the ride under way was planned for.
  rt::Vector3 rideSpot_;
  float bestRemaining_ = 0;
  float lastProgressTime_ = 0;
  float actionTime_ = -100;
  int recoveries_ = 0;
  int actionTries_ = 0;
  float reverseUntil_ = 0;
  float reverseSteer_ = 0;
  float yieldingSince_ = -1;
  float ignoreTrafficUntil_ = 0;
  float overtakeUntil_ = 0;
  float sidestepUntil_ = 0;
  float walkLimit_ = 0;
  rt::Vector3 sidestep_;
  float lastCash_ = -1;
  float waitingSince_ = -1;
  float backOffUntil_ = 0;
  bool backingOff_ = false;
  bool pressed_ = false;
  bool holding_ = false;
  float popupPressTime_ = -100;
  bool doubleCashAsked_ = false;
  bool leftOrder_ = false;
  /// Tonight the way home is walked (the bike cannot get there).
  bool walkHome_ = false;
  enum class Errand { None, Fuel };
  Errand errand_ = Errand::None;
  float refuelRetryAt_ = 0;
  float shopCheckedCash_ = -1;
  /// Metres from each pair's restaurant to its customer (-1 until measured).
  std::vector<float> legMetres_;
};

}  // namespace game
