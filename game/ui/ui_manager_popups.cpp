// The HUD's popups (settings and the like) and the shop button. A popup holds the clock, the
// order countdown and the rider's controls while it is up, and gives back exactly what it
// found: a popup opened during the sleep scene or the empty-tank popup, when the clock already
// stood still, must not start it on closing.

#include "engine/tween/transform_tweens.h"
#include "game/ads/ads_manager.h"
#include "game/daycycle/city_controller.h"
#include "game/orders/drop_off_panel.h"
#include "game/orders/order_manager.h"
#include "game/orders/order_timer.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_ik_rider.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/ui/audio_control.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/current_bike.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {

namespace {

OrderTimer* Countdown() {
  OrderManager* om = OrderManager::Instance;
  return om && om->orderTimer ? om->orderTimer.get() : nullptr;
}

// The bike's controller while the rider sits on it; null otherwise.
UL_MotorCycleController* RiddenBike() {
  CurrentBike* bike = CurrentBike::Instance;
  if (!bike || !bike->grab || !bike->grab->OnSit || !bike->controller) return nullptr;
  return bike->controller.get();
}

void ButtonSound() {
  if (AudioControl::Instance) AudioControl::Instance->PlayButton();
}

}  // namespace

void UIManager::ButtonOpen(rt::SceneObject* obj) {
  ButtonSound();
  if (AdsManager::instance) AdsManager::instance->ShowForceAds(AdsPos::btnsetting, "btnsetting");
  // A raised popup (the double-cash offer) waits behind the one opening now.
  YieldPopups();
  if (openPopup && openPopup.get() != obj) {
    // One popup at a time: the new one takes over the hold the first one made.
    openPopup->SetActive(false);
  } else if (!openPopup) {
    popupHold_.clockRan = cityController::instance && cityController::instance->canTime;
    popupHold_.countdownRan = Countdown() && Countdown()->timerIsRunning;
    popupHold_.walkerEnabled = playerControl && playerControl->enabled();
    UL_MotorCycleController* bike = RiddenBike();
    popupHold_.bikeEnabled = bike && bike->enabled();
  }
  if (cityController::instance) cityController::instance->canTime = false;
  if (OrderTimer* timer = Countdown()) timer->timerIsRunning = false;
  if (ESIkRider* rider = Ik(); rider && rider->holdingPhone && obj && obj->name() == "Setting") {
    rider->ClosePhone();
  }
  if (playerControl) playerControl->SetEnabled(false);
  if (UL_MotorCycleController* bike = RiddenBike()) bike->SetEnabled(false);
  openPopup = obj;
  if (obj) obj->SetActive(true);
}

void UIManager::ButtonClose(rt::SceneObject* obj) {
  ButtonSound();
  if (AdsManager::instance) {
    AdsManager::instance->ShowForceAds(AdsPos::btnclose,
                                       "close " + (obj ? obj->ToString() : std::string("null")));
  }
  if (obj) obj->SetActive(false);
  // Closing something that is not the open popup gives nothing back: the hold belongs to the
  // popup that made it.
  if (!openPopup || openPopup.get() != obj) return;
  openPopup.Reset();
  if (cityController::instance) cityController::instance->canTime = popupHold_.clockRan;
  if (OrderTimer* timer = Countdown()) timer->timerIsRunning = popupHold_.countdownRan;
  if (playerControl) playerControl->SetEnabled(popupHold_.walkerEnabled);
  if (UL_MotorCycleController* bike = RiddenBike()) bike->SetEnabled(popupHold_.bikeEnabled);
}

bool UIManager::PanelInFront() const {
  if (openPopup && openPopup->IsSelfActive()) return true;
  return dropOffPanel && dropOffPanel->object().IsSelfActive();
}

void UIManager::QueuePopup(rt::SceneObject* obj) {
  if (!obj) return;
  const bool busy = PanelInFront() || (raisedPopup_ && raisedPopup_->IsSelfActive());
  if (!busy) {
    raisedPopup_ = obj;
    obj->SetActive(true);
    return;
  }
  for (const auto& waiting : popupQueue_) {
    if (waiting.get() == obj) return;
  }
  if (raisedPopup_.get() != obj) popupQueue_.emplace_back(obj);
}

void UIManager::YieldPopups() {
  if (!raisedPopup_ || !raisedPopup_->IsSelfActive()) return;
  raisedPopup_->SetActive(false);
  popupQueue_.insert(popupQueue_.begin(), raisedPopup_);
  raisedPopup_.Reset();
}

void UIManager::UpdatePopupQueue() {
  if (popupQueue_.empty()) return;
  if (raisedPopup_ && raisedPopup_->IsSelfActive()) return;
  if (PanelInFront()) return;
  rt::Ref<rt::SceneObject> next = popupQueue_.front();
  popupQueue_.erase(popupQueue_.begin());
  if (!next) return;
  raisedPopup_ = next;
  next->SetActive(true);
}

void UIManager::ScaleBtnShop(std::function<void()> act) {
  if (!buttonShop) {
    if (act) act();
    return;
  }
  rt::Transform& t = buttonShop->transform();
  t.SetLocalScale({0, 0, 0});
  buttonShop->SetActive(true);
  rt::tween::Scale(t, 1.f, 0.5f).SetTarget(&t).Then([act = std::move(act)] {
    if (act) act();
  });
}

void UIManager::SetActiveBtnShop(bool f) {
  if (buttonShop) buttonShop->SetActive(f);
}

}  // namespace game
