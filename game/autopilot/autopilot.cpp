/*
 * Plays the delivery game by itself, holding input axes and raising button clicks. OnFrame drives
 * a phase machine: it updates the trip flags, deals with popups and day screens, checks the
 * phase's time limit and then runs that phase's step. Decide picks the next phase mainly from the
 * state of the world, so it can be called afresh after a failure, and Enter resets the per-phase
 * timers. Recover turns a timeout into a new decision or, after too many, into giving up the
 * order. Axes set by Hold stay overridden until Release.
 */
#include "game/autopilot/autopilot.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/inspect/inspector.h"
#include "engine/ui/button.h"
#include "game/autopilot/autopilot_world.h"
#include "game/autopilot/named_objects.h"
#include "game/orders/order_manager.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {

RT_INSPECT(Autopilot) {
  RT_FIELDS(i, cruiseSpeed, cornerSpeed, brakeDecel, kerbGap, overtakeAfter, stuckSeconds,
            maxRecoveries, longestOffer, phase, accepted, deliveries, givenUp, declined,
            doubleCashTaken, phaseChanges, phaseTime, route, goal, tally);
}

namespace {

// Metres from the goal within which the rest of the way is walked.
constexpr float kWalkingRange = 22.f;

// Game seconds an activity may take before the bot gives it up and decides afresh.
float Limit(AutopilotPhase p) {
  switch (p) {
    case AutopilotPhase::Accept:
      return 3;
    case AutopilotPhase::WalkToBike:
      return 45;
    case AutopilotPhase::Mount:
      return 8;
    case AutopilotPhase::Ride:
      return 300;
    case AutopilotPhase::Stop:
      return 12;
    case AutopilotPhase::Dismount:
      return 10;
    case AutopilotPhase::WalkToRing:
      return 45;
    case AutopilotPhase::TakeFood:
      return 60;
    case AutopilotPhase::StowFood:
    case AutopilotPhase::UnstowFood:
      return 30;
    case AutopilotPhase::HandOver:
      return 15;
    case AutopilotPhase::Pay:
      return 10;
    case AutopilotPhase::LeaveHouse:
      return 20;
    case AutopilotPhase::WalkHome:
      return 45;
    case AutopilotPhase::LiftBike:
      return 40;
    case AutopilotPhase::Shop:
      return 15;
    case AutopilotPhase::Idle:
    case AutopilotPhase::GiveUp:
    case AutopilotPhase::Sleep:
      // In effect no limit: these phases are not ended by the timeout in OnFrame.
      return 1e9f;
  }
  return 1e9f;
}

rt::SceneObject* FindShown(const std::string& name) {
  return FindActiveByName(name);
}

}  // namespace

// Game time as minutes and seconds with the fraction dropped: 125.9 s gives "2:05". Minutes are
// not carried into hours.
std::string Autopilot::Clock() {
  const int s = static_cast<int>(rt::Time::game());
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
  return text;
}

const char* AutopilotPhaseName(AutopilotPhase phase) {
  switch (phase) {
    case AutopilotPhase::Idle:
      return "idle";
    case AutopilotPhase::Accept:
      return "accept the offer";
    case AutopilotPhase::WalkToBike:
      return "walk to the bike";
    case AutopilotPhase::Mount:
      return "get on";
    case AutopilotPhase::Ride:
      return "ride";
    case AutopilotPhase::Stop:
      return "stop";
    case AutopilotPhase::Dismount:
      return "get off";
    case AutopilotPhase::WalkToRing:
      return "walk into the ring";
    case AutopilotPhase::TakeFood:
      return "take the food";
    case AutopilotPhase::StowFood:
      return "put the food into the bag";
    case AutopilotPhase::UnstowFood:
      return "take the food out of the bag";
    case AutopilotPhase::HandOver:
      return "hand the food over";
    case AutopilotPhase::Pay:
      return "press OK";
    case AutopilotPhase::GiveUp:
      return "give up the order";
    case AutopilotPhase::LeaveHouse:
      return "leave the house";
    case AutopilotPhase::WalkHome:
      return "walk into the house";
    case AutopilotPhase::Sleep:
      return "sleep";
    case AutopilotPhase::LiftBike:
      return "lift the bike";
    case AutopilotPhase::Shop:
      return "buy a bike";
  }
  return "?";
}

bool Autopilot::Shown(const std::string& objectName) {
  return FindShown(objectName) != nullptr;
}

// Raises the button's event directly, without a pointer. False means nothing was raised, because
// the object is not shown, has no button or cannot be pressed now; the caller must then choose
// again.
bool Autopilot::Click(const std::string& objectName) {
  rt::SceneObject* o = FindShown(objectName);
  rt::Button* button = o ? o->Get<rt::Button>() : nullptr;
  if (!button || !button->IsLive() || !button->IsInteractable()) return false;
  button->onClick.Raise();
  return true;
}

void Autopilot::Hold(float horizontal, float vertical, float handBrake) {
  rt::InputSystem* input = rt::InputSystem::Current();
  if (!input) return;
  const std::map<std::string, float> axes{
      {"Horizontal", horizontal}, {"Vertical", vertical}, {"Jump", handBrake}};
  std::string error = input->SetOverrides(axes);
  // Set even when the overrides were refused, so a later Release does not return early and still
  // clears them.
  holding_ = true;
  if (!error.empty()) {
    rt::Log::Error("autopilot: the controls cannot be held (" + error + "); the bot stops");
    SetEnabled(false);
  }
}

void Autopilot::Release() {
  // Lets Release be called on every frame at no cost, and leaves alone overrides that the bot did
  // not set.
  if (!holding_) return;
  if (rt::InputSystem* input = rt::InputSystem::Current()) input->SetOverrides({});
  holding_ = false;
}

void Autopilot::OnDisabled() {
  Release();
}

// Entering the current phase again is neither counted nor logged, but it does restart the timers
// and the time limit. Callers should therefore not re-enter a phase each frame if it is meant to
// time out.
void Autopilot::Enter(AutopilotPhase next, const std::string& why) {
  if (next != phase) {
    ++phaseChanges;
    rt::Log::Info("autopilot " + Clock() + ": " + AutopilotPhaseName(next) +
                  (why.empty() ? "" : " (" + why + ")"));
  }
  phase = next;
  phaseTime = 0;
  actionTime_ = -100;
  actionTries_ = 0;
  pressed_ = false;
  lastProgressTime_ = rt::Time::game();
  bestRemaining_ = 1e9f;
}

// Tries the current task again. With maxRecoveries at 3, the fourth recovery gives up an order;
// without an order the count starts over and the bot keeps trying. The count is cleared elsewhere
// when an offer is accepted or an order ends.
void Autopilot::Recover(const std::string& why) {
  Release();
  ++recoveries_;
  // Heading home or for fuel (an order left behind counts as none): there is no order to give
  // up, only the way to try again.
  const AutopilotWorld w = AutopilotWorld::Read();
  const bool order = !leftOrder_ && (w.PickupLeg() || w.DeliveryLeg());
  if (recoveries_ > maxRecoveries && !order) {
    // Zeroing the count also keeps the next test from entering GiveUp when there is no order to
    // give up.
    recoveries_ = 0;
    // The bike will not take the rider home: the rest of the way is walked.
    if (HomeLeg() && phase == AutopilotPhase::Ride) walkHome_ = true;
  }
  if (recoveries_ > maxRecoveries) {
    ++givenUp;
    Enter(AutopilotPhase::GiveUp, why + "; too many retries");
    return;
  }
  rt::Log::Info("autopilot: " + why + "; trying again");
  // Set directly, not through Enter, so that choosing the same phase again counts as a change and
  // is logged.
  phase = AutopilotPhase::Idle;
  Decide();
}

// The first match wins: customer, restaurant, fuel station, home. An order that was left is passed
// over even while the game still runs it. False means there is no goal to head for.
bool Autopilot::GoalSpot(rt::Vector3& spot) const {
  const AutopilotWorld w = AutopilotWorld::Read();
  if (w.DeliveryLeg() && !leftOrder_) {
    spot = w.orders->currentDropoffSpot->transform().position();
    return true;
  }
  if (w.PickupLeg() && !leftOrder_) {
    spot = w.orders->currentPickupSpot->transform().position();
    return true;
  }
  if (errand_ == Errand::Fuel && !HomeLeg() && StationSpot(spot)) return true;
  return HomeLeg() && HomeSpot(spot);
}

float Autopilot::BikeSpeed() const {
  const AutopilotWorld w = AutopilotWorld::Read();
  if (!w.motor) return 0;
  return w.motor->CurrentSpeed / 3.14159265f;
}

// The tests run from most to least urgent and the first match ends the call, so moving one changes
// the bot's priorities. The order itself comes after payment, a fallen bike, errands and a ringing
// offer.
void Autopilot::Decide() {
  const AutopilotWorld w = AutopilotWorld::Read();
  if (Shown("OkButton")) return Enter(AutopilotPhase::Pay);
  // A fallen bike comes first, whatever the errand: nothing goes on without it.
  if (w.motor && w.motor->LooseControl && !w.Seated()) return Enter(AutopilotPhase::LiftBike);
  const bool running = w.PickupLeg() || w.DeliveryLeg();
  // Errands start here only between orders and on foot. When DecideErrands finds nothing to do,
  // the choice goes on below.
  if (!running && errand_ == Errand::None && w.OnFoot() && DecideErrands()) return;
  if (w.orders && w.orders->isCountDownOrder && !w.orders->accept && Shown("AcceptButton")) {
    return Enter(AutopilotPhase::Accept, "an offer rings");
  }
  // Past the time a player would head home, the order is left and the night comes first.
  const bool late = leftOrder_;
  // After an order is left both flags are false, so the rest of this method treats the order as
  // absent although its leg may still be running.
  const bool pickup = !late && w.PickupLeg();
  const bool delivery = !late && w.DeliveryLeg();
  if (!pickup && !delivery) {
    if (DecideDay()) return;
    if (DecideErrands()) return;
    recoveries_ = 0;
    // A rolling bike is braked first; Idle releases the controls and would let it roll on.
    if (w.Seated() && BikeSpeed() > 0.5f) return Enter(AutopilotPhase::Stop, "no order");
    return Enter(AutopilotPhase::Idle);
  }
  // The order may still be running in the game. Without this return the bot would take up again
  // the order it has just given up; OnFrame leaves the phase once the order is gone.
  if (phase == AutopilotPhase::GiveUp) return;
  // Getting on or off is under way: let it finish before choosing.
  if (!w.Seated() && !w.OnFoot())
    return Enter(w.grab && w.grab->Umount ? AutopilotPhase::Dismount : AutopilotPhase::Mount);
  rt::Vector3 spot;
  // The result can be ignored: an order leg is active and not left, so one of the first two
  // branches fills `spot`.
  GoalSpot(spot);
  const float bikeToGoal = Flat(w.BikePosition(), spot);
  const float riderToGoal = Flat(w.RiderPosition(), spot);
  if (w.Seated()) {
    if (bikeToGoal > kWalkingRange) return StartRide(spot);
    if (pickup || w.FoodInBag()) {
      // Getting off waits until the bike has almost stopped. Stop comes first above 0.3, and a
      // later decision then finds the bike slow enough.
      return Enter(BikeSpeed() > 0.3f ? AutopilotPhase::Stop : AutopilotPhase::Dismount,
                   "at the goal");
    }
    // Seated at the customer without the food in the bag: nothing to deliver.
    return Enter(AutopilotPhase::GiveUp, "the food is lost");
  }
  if (pickup) {
    if (w.FoodInHand()) return Enter(AutopilotPhase::StowFood);
    // On foot the range is 30 m instead of 22 m. A rider who got off 21 m away and strays to 25 m
    // still walks on, instead of being sent back to the bike.
    if (riderToGoal < kWalkingRange + 8) return Enter(AutopilotPhase::WalkToRing, "the restaurant");
    return Enter(AutopilotPhase::WalkToBike, "to the restaurant");
  }
  if (w.FoodInHand()) {
    if (riderToGoal < kWalkingRange + 8) return Enter(AutopilotPhase::WalkToRing, "the customer");
    // Too far to walk, so the food goes into the bag before the ride: arriving seated without it
    // there counts as lost food.
    return Enter(AutopilotPhase::StowFood);
  }
  if (w.FoodInBag()) {
    if (bikeToGoal < kWalkingRange + 8) return Enter(AutopilotPhase::UnstowFood);
    return Enter(AutopilotPhase::WalkToBike, "to the customer");
  }
  Enter(AutopilotPhase::GiveUp, "the food is neither in the hand nor in the bag");
}

// Files the frame's time under exactly one activity, the first that matches, besides the count per
// phase. The order decides overlaps: a popup during a ride to the customer adds to popups and not
// to rideToCustomer.
void Autopilot::Tally(float dt, bool popup) {
  const AutopilotWorld w = AutopilotWorld::Read();
  tally.InPhase(static_cast<int>(phase), dt);
  const bool riding = phase == AutopilotPhase::Ride;
  if (popup) {
    tally.popups += dt;
  } else if (leftOrder_ || phase == AutopilotPhase::GiveUp) {
    tally.lost += dt;
  } else if (phase == AutopilotPhase::Sleep || phase == AutopilotPhase::LeaveHouse ||
             phase == AutopilotPhase::WalkHome || HomeLeg() || MorningInHouse()) {
    tally.dayEnds += dt;
  } else if (errand_ != Errand::None || phase == AutopilotPhase::Shop) {
    tally.errands += dt;
  } else if (w.DeliveryLeg() || phase == AutopilotPhase::Pay) {
    (riding ? tally.rideToCustomer : tally.atCustomer) += dt;
  } else if (w.PickupLeg()) {
    // Time in TakeFood counts as cooking while the walker has no targetHold, and as time at the
    // restaurant afterwards. This needs a walker; OnFrame returns before the tally when there is
    // none.
    const bool cooking = phase == AutopilotPhase::TakeFood && !w.walker->targetHold;
    (riding ? tally.rideToRestaurant : cooking ? tally.cooking : tally.atRestaurant) += dt;
  } else {
    tally.waitOffer += dt;
  }
}

void Autopilot::OnFrame() {
  const float dt = rt::Time::frameDelta();
  phaseTime += dt;
  const AutopilotWorld w = AutopilotWorld::Read();
  if (!w.walker || !w.orders) {
    Release();
    return;
  }
  // Both flags last only as long as the trip home, so a later order is not mistaken for one that
  // was left.
  if (!HomeLeg()) leftOrder_ = walkHome_ = false;
  // The fuel errand ends when the tank reaches refuelBelow, or at once when the trip home takes
  // over.
  if (errand_ == Errand::Fuel && (Fuel() >= refuelBelow || HomeLeg())) errand_ = Errand::None;
  // The test of leftOrder_ makes this fire once per order left, so leftForBed does not grow on
  // each frame of the way home.
  if (!leftOrder_ && (w.PickupLeg() || w.DeliveryLeg()) && TooLateForOrders()) {
    leftOrder_ = true;
    ++leftForBed;
    Release();
    Enter(AutopilotPhase::Idle, "too late to finish the order before midnight; home to bed");
    // Decides at once instead of waiting out the idle delay; the Enter before it is there to log
    // the reason and reset the timers.
    Decide();
    return;
  }
  const bool popup = AnswerPopups();
  Tally(dt, popup);
  if (popup) {
    // A popup holds the game up, not the activity: its time does not count against it.
    Release();
    // Takes back the dt added at the top of this method: a popup that opens 12 s into a phase
    // leaves phaseTime at 12 however long it stays.
    phaseTime -= dt;
    lastProgressTime_ += dt;
    return;
  }
  if (AnswerDayScreens()) {
    Release();
    return;
  }
  // A walk may take as long as its route needs at a walking pace (the bike can be parked a
  // block away in the morning).
  const bool walking = phase == AutopilotPhase::WalkToBike || phase == AutopilotPhase::WalkToRing ||
                       phase == AutopilotPhase::WalkHome;
  // The longer limit counts. With walkLimit_ at 70 a walk to the bike may take 70 s; with 20 it
  // keeps its usual 45 s.
  if (phaseTime > std::max(Limit(phase), walking ? walkLimit_ : 0.f)) {
    const AutopilotPhase late = phase;
    Recover(std::string(AutopilotPhaseName(late)) + " took too long");
    return;
  }
  switch (phase) {
    case AutopilotPhase::Idle:
      Release();
      if (phaseTime > 0.25f) {
        // Restarts the wait even if Decide leaves the phase alone, so an idle bot decides about
        // four times a second and not on every frame.
        phaseTime = 0;
        Decide();
      }
      return;
    case AutopilotPhase::GiveUp:
      // Holds the hand brake while seated so the bike stays put during the wait; on foot it just
      // lets every axis rest at zero.
      Hold(0, 0, w.Seated() ? 1.f : 0.f);
      // The game drops the order when its countdown runs out; then the next offer comes.
      if (!w.PickupLeg() && !w.DeliveryLeg()) {
        recoveries_ = 0;
        Enter(AutopilotPhase::Idle, "the order is over");
      }
      return;
    case AutopilotPhase::Accept:
      Release();
      // Pressing and being accepted are separate steps. The click happens below, but the offer
      // counts only once the order manager reports it. If that never happens, the 3 s limit leads
      // to Recover.
      if (w.orders->accept) {
        ++accepted;
        recoveries_ = 0;
        phase = AutopilotPhase::Idle;
        Decide();
      } else if (phaseTime > 0.1f && !pressed_) {
        const bool take = TakeOffer();
        // Remembering the press prevents a second click while the game has yet to react.
        pressed_ = Click(take ? "AcceptButton" : "DeclineButton");
        // The button can no longer be pressed, so the offer may be over; the next phase is chosen
        // from the present state.
        if (!pressed_) return Decide();
        if (!take) {
          ++declined;
          Enter(AutopilotPhase::Idle, "declined");
        }
      }
      return;
    case AutopilotPhase::WalkToBike:
      return StepWalkToBike();
    case AutopilotPhase::Mount:
      return StepMount();
    case AutopilotPhase::Ride:
      return StepRide();
    case AutopilotPhase::Stop:
      return StepStop();
    case AutopilotPhase::Dismount:
      return StepDismount();
    case AutopilotPhase::WalkToRing:
      return StepWalkToRing();
    case AutopilotPhase::TakeFood:
      return StepTakeFood();
    case AutopilotPhase::StowFood:
      return StepBag(true);
    case AutopilotPhase::UnstowFood:
      return StepBag(false);
    case AutopilotPhase::HandOver:
      return StepHandOver();
    case AutopilotPhase::Pay:
      return StepPay();
    case AutopilotPhase::LeaveHouse:
      return StepLeaveHouse();
    case AutopilotPhase::WalkHome:
      return StepWalkHome();
    case AutopilotPhase::Sleep:
      return StepSleep();
    case AutopilotPhase::LiftBike:
      return StepLiftBike();
    case AutopilotPhase::Shop:
      return StepShop();
  }
}

}  // namespace game
