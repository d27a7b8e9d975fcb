// The HUD's fuel gauge: the tank drains with the distance ridden, points to the gas station
// when low, refuses the bike's controls when empty, and refills at the station.

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "game/ads/ads_manager.h"
#include "game/config/remote_config_controller.h"
#include "game/daycycle/city_controller.h"
#include "game/economy/ui_gas_pos.h"
#include "game/orders/order_manager.h"
#include "game/ui/audio_control.h"
#include "game/ui/ui_fields.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

// Keeps the tank level as a percentage that is loaded at the start, lowered by MinusGas and set
// back to 100 by a refill. CheckGas reads it to choose between letting the ride go on, pointing to
// the station and opening the emergency popup. Opening either popup stops the city clock; FillGas
// closes both and resumes it. The level is stored when the tank runs dry, after a refill and when
// the app is paused, loses focus or quits.
constexpr const char* kGasKey = "Gas";
constexpr float kRefillCost = 20.f;
constexpr float kLowGas = 30.f;
constexpr float kGaugeSeconds = 0.5f;
// The fuel range when the remote "gas" is unusable and no earlier value is known: the bundled
// default.
constexpr float kDefaultGasAmount = 10.f;

void StopClock() {
  if (cityController::instance) cityController::instance->canTime = false;
}

}  // namespace

void UIManager::StartFuel() {
  gas = rt::Prefs::GetFloat(kGasKey, 100.f);
  ShowGasLevel(rt::FloatText(gas) + "%");
  if (RemoteConfigController::instance) {
    ApplyGasAmount(static_cast<float>(RemoteConfigController::instance->Gas()));
  } else if (gasAmount <= 0) {
    gasAmount = kDefaultGasAmount;
  }
}

// The test is written as "greater than 0" so that a NaN also lands in the fallback. With a factor
// of 10 in place, a remote 0 leaves it at 10 and logs the error.
void UIManager::ApplyGasAmount(float remote) {
  if (remote > 0) {
    gasAmount = remote;
    return;
  }
  if (gasAmount <= 0) gasAmount = kDefaultGasAmount;
  rt::Log::Error("remote 'gas' is " + rt::FloatText(remote) +
                 "; the fuel range needs a positive factor, keeping " + rt::FloatText(gasAmount));
}

void UIManager::ShowGasLevel(const std::string& label) {
  if (fillGas) fillGas->fillAmount = gas / 100.f;
  UiFields::SetText(gasText.get(), label);
}

void UIManager::MinusGas(float f) {
  if (gas <= 0) return;
  RT_ASSERT(gasAmount > 0, "the fuel range factor must be positive");
  // Comes down to 150 * f / gasAmount percent: with a factor of 10, riding 1 km takes a full tank
  // from 100 to 85.
  gas += f * 1000.f * (-100.f / (gasAmount * 1000.f)) * 1.5f;
  // The label trails the gauge by one update.
  const float before = fillGas ? fillGas->fillAmount : gas / 100.f;
  UiFields::SetText(gasText.get(), rt::FormatCustom(before * 100.f, "0") + "%");
  if (fillGas) fillGas->fillAmount = gas / 100.f;
  // The step can overshoot, as 0.5 less 1.5 gives -1, so the level is set to 0 before it is saved.
  // The early return at the top then keeps later calls from saving and opening the popup again.
  if (gas <= 0) {
    UiFields::SetText(gasText.get(), "0%");
    gas = 0;
    SaveGas();
    ShowFillGasEmergency();
  }
}

bool UIManager::CheckGas() {
  if (gas <= 0) {
    ShowFillGasEmergency();
    return false;
  }
  // Low fuel only warns: 29.9 points to the station and still returns true, while exactly 30 does
  // not warn yet.
  if (gas < kLowGas) ShowGas();
  return true;
}

void UIManager::ShowGas() {
  // CheckGas can come here again and again while fuel is low; an active station marker means the
  // notice has already been raised.
  if (uiGasPos && uiGasPos->object().IsSelfActive()) return;
  if (lostGasUi) lostGasUi->SetActive(true);
  if (uiGasPos) uiGasPos->Active();
}

void UIManager::HideGas() {
  if (uiGasPos) uiGasPos->Deactive();
}

void UIManager::ShowFillGasEmergency() {
  if (popupFillGasEmergency && popupFillGasEmergency->IsSelfActive()) return;
  StopClock();
  if (popupFillGasEmergency) popupFillGasEmergency->SetActive(true);
}

void UIManager::ShowFillGas(bool isRW) {
  // Set ahead of the early return, so a popup that is already open still switches its pay button
  // to the new mode.
  if (buttonFillGasFA) buttonFillGasFA->SetActive(!isRW);
  if (popupFillGas && popupFillGas->IsSelfActive()) return;
  StopClock();
  if (popupFillGas) popupFillGas->SetActive(true);
}

void UIManager::FillGas(bool isRW) {
  // The refill is handed to the ads manager as a callback, so it holds a reference it can test
  // instead of a bare this.
  rt::Ref<UIManager> self(this);
  auto fill = [self] {
    if (!self) return;
    UiFields::SetText(self->gasText.get(), "100%");
    if (self->popupFillGas) self->popupFillGas->SetActive(false);
    self->gas = 100;
    self->SaveGas();
    if (rt::Image* gauge = self->fillGas.get()) {
      rt::Ref<rt::Image> g(gauge);
      // The level and label jump to full at once; only the gauge glides, from wherever it stands
      // up to 1 over half a second.
      rt::tween::To([g] { return g ? g->fillAmount : 1.f; },
                    [g](float v) {
                      if (g) g->fillAmount = v;
                    },
                    1.f, kGaugeSeconds)
          .SetTarget(gauge);
    }
  };
  if (isRW) {
    if (AudioControl::Instance) AudioControl::Instance->PlayButton();
    if (AdsManager::instance) AdsManager::instance->ShowRewaredAds(fill, AdsPos::btnGasRW);
  } else {
    if (AdsManager::instance) AdsManager::instance->ShowForceAds(AdsPos::btnGasFA, "btnGasFA");
    if (AudioControl::Instance) AudioControl::Instance->PlayButton();
    Money* wallet = OrderManager::Instance ? OrderManager::Instance->money.get() : nullptr;
    // The tank is filled only if SpendMoney accepts the 20; without a wallet nothing is charged or
    // filled.
    if (wallet && wallet->SpendMoney(kRefillCost)) fill();
  }
  // Runs for both kinds of refill, whether or not the tank was filled. If the level is still under
  // 30, the next CheckGas raises the notice again.
  if (popupFillGas) popupFillGas->SetActive(false);
  if (popupFillGasEmergency) popupFillGasEmergency->SetActive(false);
  if (cityController::instance) cityController::instance->ResumeTime();
  if (uiGasPos) uiGasPos->Deactive();
  if (lostGasUi) lostGasUi->SetActive(false);
}

void UIManager::SaveGas() {
  rt::Prefs::SetFloat(kGasKey, gas);
}

// The level is kept however the game goes away: to the background, out of focus or closed.
void UIManager::OnAppPause(bool paused) {
  if (paused) SaveGas();
}

void UIManager::OnAppFocus(bool focused) {
  if (!focused) SaveGas();
}

void UIManager::OnAppQuit() {
  SaveGas();
}

}  // namespace game
