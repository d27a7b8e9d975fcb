// The driver bot's working day: out of the house in the morning, home to bed at night, and the
// night's screens (reminder, sleeping outside, summary), the fuel popups and the rent offer
// answered as a player would.

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/ads/ads_control.h"
#include "game/autopilot/autopilot.h"
#include "game/autopilot/autopilot_world.h"
#include "game/daycycle/city_controller.h"
#include "game/daycycle/home_pos.h"
#include "game/daycycle/start_day.h"
#include "game/daycycle/summary_panel.h"
#include "game/orders/order_manager.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// Metres from the goal within which the rest of the way is walked (as for the orders).
constexpr float kWalkingRange = 22.f;
// Seconds between two answers to the same screen while its effect is awaited.
constexpr float kAnswerGap = 0.5f;

float Hour() {
  return cityController::instance ? cityController::instance->currentHour : 7.f;
}

bool DayStarted() {
  return !UIManager::Instance || UIManager::Instance->HasStartedDay();
}

// The house's door the rider leaves by (homePos entry flagged exitPos).
bool ExitDoor(rt::Vector3& spot) {
  const cityController* clock = cityController::instance;
  if (!clock) return false;
  for (const auto& p : clock->homePos) {
    if (p && p->exitPos) {
      spot = p->transform().position();
      return true;
    }
  }
  return false;
}

bool Asleep() {
  const cityController* clock = cityController::instance;
  return clock && (clock->sleepHoldsTime || clock->numOfSleepingOutsite > 0);
}

}  // namespace

bool Autopilot::HomeSpot(rt::Vector3& spot) {
  const cityController* clock = cityController::instance;
  if (!clock || clock->homePos.empty() || !clock->homePos[0]) return false;
  spot = clock->homePos[0]->transform().position();
  return true;
}

bool Autopilot::TooLateForOrders() const {
  const cityController* clock = cityController::instance;
  rt::Vector3 home;
  if (!clock || !HomeLeg() || !HomeSpot(home)) return false;
  const AutopilotWorld w = AutopilotWorld::Read();
  // About 8 m/s on average through the streets, a walk to the bike, and half a minute to park,
  // walk in and go to bed.
  const float seconds =
      Flat(w.BikePosition(), home) / 8.f + Flat(w.RiderPosition(), w.BikePosition()) / 1.5f + 30.f;
  const float hoursPerSecond = 24.f / (std::max(1.f, clock->timeSpeed) * 60.f);
  return clock->currentHour + seconds * hoursPerSecond >= 24.f;
}

bool Autopilot::HomeLeg() const {
  return Hour() >= cityController::kNightHour && !Asleep() && !DayStarted();
}

bool Autopilot::MorningInHouse() const {
  return Hour() < cityController::kNightHour && !DayStarted() && !Asleep();
}

bool Autopilot::AnswerDayScreens() {
  const float now = rt::Time::game();
  if (now - actionTime_ < kAnswerGap && actionTime_ > 0) return false;
  const char* answer = nullptr;
  if (Shown("NightfallReminderClose")) {
    answer = "NightfallReminderClose";
  } else if (Shown("SleepOutsideButton")) {
    answer = "SleepOutsideButton";
  } else if (Shown("SummaryDoneButton") && UIManager::Instance &&
             UIManager::Instance->summaryPanel && UIManager::Instance->summaryPanel->acceptsInput) {
    answer = "SummaryDoneButton";
  } else if (Shown("FillGasEmergencyAdButton")) {
    answer = "FillGasEmergencyAdButton";
  } else if (Shown("PopupFillGas")) {
    const OrderManager* om = OrderManager::Instance;
    const bool cash = om && om->money && om->money->m_cash >= 20.f;
    // Back in the station with a full tank (getting off there rings again): the free refill
    // with an ad when one is ready, rather than paying for nothing.
    AdsControl* ads = AdsControl::Instance;
    const bool adFirst = Fuel() >= 90.f && ads && ads->CheckRW();
    answer = cash && !adFirst && Shown("FillGasPayButton") ? "FillGasPayButton" : "FillGasAdButton";
  } else if (Shown("RentClose")) {
    // The fastest bike for ten minutes, for an ad: a player takes it when an ad is ready.
    AdsControl* ads = AdsControl::Instance;
    answer = ads && ads->CheckRW() && Shown("RentButton") && actionTries_ == 0 ? "RentButton"
                                                                               : "RentClose";
  } else if (Shown("OutRentClose")) {
    answer = "OutRentClose";
  }
  if (!answer || !Click(answer)) return false;
  actionTime_ = now;
  rt::Log::Info(std::string("autopilot ") + Clock() + ": pressed " + answer);
  return true;
}

bool Autopilot::DecideDay() {
  const AutopilotWorld w = AutopilotWorld::Read();
  if (Asleep() || (cityController::instance && !cityController::instance->canTime &&
                   Hour() >= cityController::kNightHour)) {
    Enter(AutopilotPhase::Sleep);
    return true;
  }
  if (MorningInHouse() && w.OnFoot()) {
    Enter(AutopilotPhase::LeaveHouse, "a new day");
    return true;
  }
  if (!HomeLeg()) return false;
  rt::Vector3 home;
  if (!HomeSpot(home)) return false;
  if (!w.Seated() && !w.OnFoot()) {
    Enter(w.grab && w.grab->Umount ? AutopilotPhase::Dismount : AutopilotPhase::Mount);
    return true;
  }
  if (w.Seated()) {
    if (Flat(w.BikePosition(), home) > kWalkingRange && !walkHome_) {
      StartRide(home);
      // No way through the streets from here (the bike stands off the road's mesh): walk.
      if (Flat(route.End(), home) > kWalkingRange + 8 &&
          Flat(route.End(), w.BikePosition()) < 5.f) {
        walkHome_ = true;
        Enter(AutopilotPhase::Stop, "no road home from here; walking");
      }
    } else {
      Enter(BikeSpeed() > 0.3f ? AutopilotPhase::Stop : AutopilotPhase::Dismount, "home");
    }
    return true;
  }
  if (Flat(w.RiderPosition(), home) < kWalkingRange + 8 || walkHome_) {
    Enter(AutopilotPhase::WalkHome, "bedtime");
  } else {
    Enter(AutopilotPhase::WalkToBike, "to ride home");
  }
  return true;
}

void Autopilot::StepLeaveHouse() {
  rt::Vector3 door;
  if (DayStarted() || !ExitDoor(door)) {
    Hold(0, 0);
    return Decide();
  }
  if (phaseTime <= rt::Time::frameDelta() + 1e-4f || Flat(door, goal) > 0.3f) StartWalk(door, 0.3f);
  if (Walk()) {
    // On the door's spot: the trigger moves the rider out; wait for it.
    Hold(0, 0);
  }
}

void Autopilot::StepWalkHome() {
  rt::Vector3 home;
  if (!HomeLeg() || !HomeSpot(home)) {
    Hold(0, 0);
    if (Asleep() || Hour() >= cityController::kNightHour) {
      ++bedtimes;
      return Enter(AutopilotPhase::Sleep, "in the house");
    }
    return Decide();
  }
  const AutopilotWorld w = AutopilotWorld::Read();
  if (!w.OnFoot()) return Decide();
  if (phaseTime <= rt::Time::frameDelta() + 1e-4f || Flat(home, goal) > 0.3f) StartWalk(home, 0.3f);
  if (Walk()) Hold(0, 0);
}

void Autopilot::StepSleep() {
  Release();
  // Morning: the clock runs again below 22:00 and nobody sleeps.
  if (!Asleep() && Hour() < cityController::kNightHour &&
      (!cityController::instance || cityController::instance->canTime)) {
    Enter(AutopilotPhase::Idle, "morning");
  }
}

}  // namespace game
