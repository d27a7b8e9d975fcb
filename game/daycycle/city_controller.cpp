/*
 * Runs the game clock and what hangs on it: sky and light sets, nightfall reminders, the midnight
 * collapse and the change of day. A per-frame routine calls Tick, which advances the hour below 24
 * and hands over to Midnight from 24 on. The hour then stays there until startNewDay is raised;
 * NewDay winds it back and clears the night's flags. While canTime is false the hour stands still,
 * but lighting and reminders keep following it.
 */
#include "game/daycycle/city_controller.h"

#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/render/render_settings.h"
#include "engine/store/prefs.h"
#include "game/config/remote_config_controller.h"
#include "game/daycycle/home_pos.h"
#include "game/daycycle/house_manager.h"
#include "game/orders/order_manager.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/ui/tut_control.h"
#include "game/ui/ui_fields.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/current_bike.h"

namespace game {

cityController* cityController::instance = nullptr;

RT_INSPECT(cityController) {
  RT_STATICS(i, instance);
  RT_FIELDS(i, daylights, nightlights, homePos, timeText, dayText, dayTimeNotice,
            dayTimeNoticeImage, redOutlintImage, newDayStartHour, currentHour, timeSpeed, day,
            isNight, startNewDay, showFail, showGoHome, showfirstGoHome, canTime, sleepHoldsTime,
            numOfSleepingOutsite, newDays);
  RT_OPS(i, LoadDay, SaveDay, SetDayText, SetDayLight, SetAfternoonLight, SetNightLight,
         UpdateLighting, ApplyTimeSpeed, ResumeTime);
}

namespace {

constexpr const char* kDayKey = "day";
// After midnight outdoors the collapse plays this long before the sleeping-outside screen.
constexpr float kCollapseSeconds = 2.f;

}  // namespace

void cityController::OnCreate() {
  if (!instance) instance = this;
}

void cityController::OnDestroyed() {
  // A duplicate that found the slot taken in OnCreate must not clear the pointer of the one
  // holding it.
  if (instance == this) instance = nullptr;
}

void cityController::OnStart() {
  currentHour = newDayStartHour;
  SetDayLight();
  StartRoutine(UpdateTime());
  LoadDay();
  SetDayText();
  // The speed is read once here; a value fetched later does not reach the clock unless
  // ApplyTimeSpeed is called again.
  if (RemoteConfigController::instance) {
    ApplyTimeSpeed(static_cast<float>(RemoteConfigController::instance->DayTime()));
  } else if (timeSpeed <= 0) {
    timeSpeed = kDefaultTimeSpeed;
  }
}

void cityController::ApplyTimeSpeed(float remote) {
  if (remote > 0) {
    timeSpeed = remote;
    return;
  }
  // With a remote 0, an earlier speed of 60 stays 60, while an earlier 0 becomes 20. Tick divides
  // by this number, so it must not remain zero.
  if (timeSpeed <= 0) timeSpeed = kDefaultTimeSpeed;
  rt::Log::Error("remote 'dayTime' is " + rt::FloatText(remote) +
                 "; the clock needs a positive speed, keeping " + rt::FloatText(timeSpeed) +
                 " minutes per day");
}

void cityController::ResumeTime() {
  if (!sleepHoldsTime) canTime = true;
}

void cityController::LoadDay() {
  day = rt::Prefs::GetInt(kDayKey, 0);
  // A missing key reads as 0, so a first launch becomes day 1 and is stored at once; a negative
  // number is replaced the same way.
  if (day <= 0) {
    day = 1;
    SaveDay();
  }
}

void cityController::SaveDay() {
  rt::Prefs::SetInt(kDayKey, day);
}

void cityController::SetDayText() {
  UiFields::SetText(dayText.get(), "Day " + std::to_string(day));
}

rt::Routine cityController::UpdateTime() {
  while (true) {
    Tick(rt::Time::frameDelta());
    co_await rt::NextFrame();
  }
}

void cityController::Tick(float dt) {
  UIManager* ui = UIManager::Instance;
  OrderManager* om = OrderManager::Instance;
  if (currentHour < 24) {
    showFail = false;
    // At timeSpeed 20 a full 24 hours take 20 * 60 = 1200 seconds, so one second adds 0.02 hour
    // (1.2 clock minutes) and 07:00 to 22:00 lasts 750 seconds.
    if (canTime) currentHour += dt * 24.f / (timeSpeed * 60.f);
    if (ui) ui->UpdateClockUI();
    UpdateLighting();
    if (currentHour >= kNightHour) {
      ShowNightNotice(true);
      if (TutControl::Instance) TutControl::Instance->TutMidNight();
      if (!showfirstGoHome) {
        showfirstGoHome = true;
        if (ui) ui->ShownightfallReminder();
      }
      // With no pickup or drop-off spot set, the route turns home. At 22:00 without an order both
      // reminders fire in the same frame; during an order the second waits until both spots are
      // cleared.
      if (om && !om->currentPickupSpot && !om->currentDropoffSpot) {
        om->TrackHome();
        if (!showGoHome) {
          showGoHome = true;
          if (ui) ui->ShownightfallReminder();
        }
      }
    }
  } else {
    Midnight();
  }
  if (startNewDay) NewDay();
}

void cityController::Midnight() {
  showGoHome = false;
  showfirstGoHome = false;
  // Stays 1 until NewDay has passed it to the wake-up display, which is why NewDay zeroes it last.
  numOfSleepingOutsite = 1;
  // Tick comes here on every frame while the hour is 24 or more; the flag lets the collapse below
  // run once per night.
  if (showFail) return;
  showFail = true;
  rt::Log::Info("midnight outdoors: the rider sleeps in the street");
  if (OrderManager* om = OrderManager::Instance) {
    om->ResetGPS();
    const bool dropoff = om->currentDropoffSpot && om->currentDropoffSpot->object().IsActive();
    const bool pickup = om->currentPickupSpot && om->currentPickupSpot->IsActive();
    if (dropoff || pickup) om->Fail();
  }
  if (CurrentBike::Instance && CurrentBike::Instance->grab) {
    ESGrabVehicle& grab = *CurrentBike::Instance->grab;
    if (grab.OnSit) {
      grab.ExitAtNight();
      if (grab.GrabButton) grab.GrabButton->SetActive(false);
    }
  }
  UIManager* ui = UIManager::Instance;
  if (ui && ui->playerControl) ui->playerControl->SpawnRagdoll();
  // The fall plays before the screen appears. The UI is looked up again when the delay ends,
  // because the pointer taken now may be gone by then.
  CallLaterReal("SleepOutside", kCollapseSeconds, [] {
    UIManager* hud = UIManager::Instance;
    if (!hud) return;
    if (hud->playerControl) hud->playerControl->SetEnabled(false);
    hud->ShowSleepingOutside();
  });
}

void cityController::NewDay() {
  OrderManager* om = OrderManager::Instance;
  UIManager* ui = UIManager::Instance;
  if (om && om->orderTimer) om->orderTimer->timerIsRunning = false;
  canTime = true;
  sleepHoldsTime = false;
  if (om) {
    om->isTrackHome = false;
    // Whatever was being handed over ended with the day.
    om->handOver = false;
  }
  ShowNightNotice(false);
  if (redOutlintImage) redOutlintImage->SetActive(false);
  ++day;
  if (om) {
    om->ResetGPS();
    om->ClearOldPos();
  }
  SaveDay();
  SetDayText();
  if (om) {
    om->countDone = 0;
    om->countCost = 0;
  }
  // Consumes the request; left set, it would make Tick begin another day on the next frame.
  startNewDay = false;
  // Every evening reminds the rider to go home, not only the first one of the launch.
  showGoHome = false;
  showfirstGoHome = false;
  // Must precede the clock and lighting updates below: UpdateLighting leaves night only for an
  // hour under 8, which the default 7 satisfies.
  currentHour = newDayStartHour;
  ++newDays;
  rt::Log::Info("day " + std::to_string(day) + " begins");
  if (!homePos.empty() && homePos[0] && homePos[0]->houseManager) {
    homePos[0]->houseManager->SpawnPlayer();
  }
  if (ui) {
    ui->DisableAllPanel();
    ui->UpdateClockUI();
  }
  UpdateLighting();
  if (ui) ui->ShowWakeUpTimeLine(numOfSleepingOutsite);
  numOfSleepingOutsite = 0;
}

void cityController::ShowNightNotice(bool on) {
  if (dayTimeNotice) dayTimeNotice->SetEnabled(on);
  if (dayTimeNoticeImage) dayTimeNoticeImage->SetActive(on);
}

void cityController::UseSky(const std::shared_ptr<rt::Material>& sky) {
  if (!sky) return;
  rt::RenderSettings::SetSkybox(sky);
  // The ambient light comes from the sky, as a refreshed environment would give it.
  rt::RenderSettings::ambientSkyColor = sky->GetColor("_SkyColor");
  rt::RenderSettings::ambientEquatorColor = sky->GetColor("_HorizonColor");
  rt::RenderSettings::ambientGroundColor = sky->GetColor("_GroundColor");
  rt::RenderSettings::UpdateEnvironment();
}

// isNight works as a latch, so the lamps are not switched on every frame. Reaching 18 turns night
// on, 23 changes nothing, and the 7 set by NewDay brings day back. Between 14 and 18 the afternoon
// sky is applied again on each call.
void cityController::UpdateLighting() {
  if (isNight) {
    if (currentHour < 8) {
      SetDayLight();
      isNight = false;
    }
  } else if (currentHour >= 18) {
    SetNightLight();
    isNight = true;
  } else if (currentHour >= 14) {
    UseSky(afternoonMaterial);
  }
}

void cityController::SetDayLight() {
  UseSky(dayMaterial);
  const size_t n = std::min(daylights.size(), nightlights.size());
  for (size_t i = 0; i < n; ++i) {
    if (daylights[i]) daylights[i]->SetActive(true);
    if (nightlights[i]) nightlights[i]->SetActive(false);
  }
}

void cityController::SetNightLight() {
  UseSky(nightMaterial);
  const size_t n = std::min(daylights.size(), nightlights.size());
  for (size_t i = 0; i < n; ++i) {
    if (daylights[i]) daylights[i]->SetActive(false);
    if (nightlights[i]) nightlights[i]->SetActive(true);
  }
}

void cityController::SetAfternoonLight() {
  UseSky(afternoonMaterial);
}

}  // namespace game
