// The HUD's side of the working day: the clock label and icon, the nightfall reminder, the
// sleeping-outside screen, the wake-up scene and the summary.

#include <cmath>

#include "engine/format/format.h"
#include "engine/store/prefs.h"
#include "game/ads/ads_manager.h"
#include "game/daycycle/city_controller.h"
#include "game/daycycle/start_day.h"
#include "game/daycycle/summary_panel.h"
#include "game/economy/bike_change_control.h"
#include "game/economy/popup_shop.h"
#include "game/economy/ui_gas_pos.h"
#include "game/orders/order_manager.h"
#include "game/rider/es_ik_rider.h"
#include "game/ui/audio_control.h"
#include "game/ui/ui_fields.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// Takes the HUD from nightfall to the next morning. The reminder, the sleeping-outside screen and
// the summary each go through ClearForNight first, which puts away what is left from riding and
// clears the day-started flag; leaving the sleeping-outside screen leads straight on to the
// summary. The wake-up scene sets the guide line and the day label, then hands over to the
// startDay component. The clock label and icon follow cityController's hour and are rewritten when
// what they show changes.
constexpr const char* kFreshDay = "A FRESH DAY, MORE DELIVERIES, MORE SMILES!";
// The wake-up screen's day label shows this long.
constexpr float kDayLabelSeconds = 3.f;

void SetGuide(const std::string& text) {
  if (OrderManager* om = OrderManager::Instance) {
    om->guide = text;
    UiFields::SetText(om->guideText.get(), text);
  }
}

bool Shown(const rt::Ref<rt::SceneObject>& o) {
  return o && o->IsSelfActive();
}

}  // namespace

// The fuel fields and operations are registered here together with the day's, so renaming one in
// the header means changing these lists as well.
void UIManager::InspectWorkingDay(rt::inspect::Inspector<UIManager>& i) {
  RT_FIELDS(i, dayImage, nightImage, nightfallReminder, sleepOutSide, wakeUpTimeline, canvasDay,
            summaryPanel, clockText, gas, gasAmount, fillGas, gasText, popupFillGas,
            popupFillGasEmergency, buttonFillGasFA, uiGasPos, lostGasUi);
  RT_OPS(i, UpdateClockUI, ChangeDayNightImage, ShownightfallReminder, HidenightfallReminder,
         ShowSleepingOutside, DisapearSleepingOutSide, ShowWakeUpTimeLine, DisappearWakeUpTimeLine,
         ShowSummary, MinusGas, CheckGas, ShowFillGas, ShowFillGasEmergency, ShowGas, HideGas,
         FillGas, SaveGas, ApplyGasAmount);
}

void UIManager::StartDay() {
  // Every launch opens with the eyes-opening scene.
  ShowWakeUpTimeLine(1);
}

void UIManager::UpdateClockUI() {
  const cityController* clock = cityController::instance;
  if (!clock) return;
  const float hour = clock->currentHour;
  const int h = static_cast<int>(std::floor(hour));
  const int m = static_cast<int>(std::floor((hour - static_cast<float>(h)) * 60.f));
  // The label changes once a clock minute and the icon once a day; the frames in between leave
  // them be.
  const int shown = (h * 60 + m) * 2 + (hour <= 18 ? 1 : 0);
  // The number packs both things on display: hour 7.5 gives (7 * 60 + 30) * 2 + 1 = 901. The
  // icon's own bit matters at 18:00, where the icon turns within a single minute: 18.0 gives 2161
  // and 18.005 gives 2160, so the second still gets through.
  if (shown == shownMinute_) return;
  shownMinute_ = shown;
  clockText = rt::Format(hour < 14 ? "{0:00}:{1:00} AM" : "{0:00}:{1:00} PM", {h, m});
  UiFields::SetText(clock->timeText.get(), clockText);
  ChangeDayNightImage(hour);
}

void UIManager::ChangeDayNightImage(float currentHour) {
  const bool day = currentHour <= 18;
  if (dayImage) dayImage->SetActive(day);
  if (nightImage) nightImage->SetActive(!day);
}

void UIManager::ClearForNight() {
  // A refuelling popup stopped the clock; closing it from here must let the clock go on again,
  // unless the bed holds it.
  const bool heldByPopup = Shown(popupFillGas) || Shown(popupFillGasEmergency);
  // The popups had to be looked at before this point, since hiding them makes Shown answer false.
  if (popupFillGas) popupFillGas->SetActive(false);
  if (popupFillGasEmergency) popupFillGasEmergency->SetActive(false);
  if (heldByPopup && cityController::instance) cityController::instance->ResumeTime();
  if (sleepOutSide) sleepOutSide->SetActive(false);
  if (startDay) startDay->hasStartedDay = false;
  if (BikeChangeControl::Instance && BikeChangeControl::Instance->popupShop) {
    BikeChangeControl::Instance->popupShop->object().SetActive(false);
  }
}

// The cleanup comes before the phone check: a rider holding the phone gets no reminder, yet the
// day-started flag is cleared all the same.
void UIManager::ShownightfallReminder() {
  ClearForNight();
  ESIkRider* rider = Ik();
  if (rider && rider->holdingPhone) return;
  if (AudioControl::Instance) AudioControl::Instance->PlayTired();
  if (nightfallReminder) nightfallReminder->SetActive(true);
}

void UIManager::HidenightfallReminder() {
  // A missing key reads as 0, so no ad is requested until a 1 has been stored.
  if (rt::Prefs::GetInt("TutMidNight", 0) == 1 && AdsManager::instance) {
    AdsManager::instance->ShowForceAds(AdsPos::btnclose, "HidenightfallReminder");
  }
  if (nightfallReminder) nightfallReminder->SetActive(false);
}

void UIManager::ShowSleepingOutside() {
  // Hiding the reminder may request an ad, so it is done just when the reminder is up.
  if (Shown(nightfallReminder)) HidenightfallReminder();
  // Must run before the next line, because it switches this very screen off.
  ClearForNight();
  if (sleepOutSide) sleepOutSide->SetActive(true);
}

void UIManager::DisapearSleepingOutSide() {
  if (sleepOutSide) sleepOutSide->SetActive(false);
  ShowSummary();
}

void UIManager::ShowWakeUpTimeLine(int i) {
  if (wakeUpTimeline) wakeUpTimeline->SetActive(true);
  SetGuide(kFreshDay);
  int day = rt::Prefs::GetInt("day", 0);
  // With nothing stored, or a value below 1, the label reads "Day 1"; the stored value is left
  // alone.
  if (day <= 0) day = 1;
  UiFields::SetText(canvasDay.get(), "Day " + std::to_string(day));
  if (canvasDay) {
    canvasDay->SetActive(true);
    rt::Ref<rt::SceneObject> label = canvasDay;
    // A second wake-up within the 3 s drops the pending hide, which would otherwise cut the new
    // label short.
    CancelCalls("HideCanvasDay");
    CallLaterReal("HideCanvasDay", kDayLabelSeconds, [label] {
      if (label) label->SetActive(false);
    });
  }
  // With no component to play the scene, the screen is put away at once instead of staying up.
  if (!startDay) {
    DisappearWakeUpTimeLine();
    return;
  }
  if (i == 1) {
    startDay->StartFallAsleepDay();
  } else {
    startDay->StartNormalDay();
  }
}

void UIManager::DisappearWakeUpTimeLine() {
  SetGuide(kFreshDay);
  if (wakeUpTimeline) wakeUpTimeline->SetActive(false);
}

void UIManager::ShowSummary() {
  if (Shown(nightfallReminder)) HidenightfallReminder();
  ClearForNight();
  if (summaryPanel) summaryPanel->Open();
}

}  // namespace game
