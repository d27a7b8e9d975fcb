/*
 * Forwards the order flow's requests to the single instances of other systems, testing each
 * instance first so that a missing one turns the call into a no-op. Queries answer with a fallback
 * instead: hour 7, an empty optional, false or null. No instance is kept here; each call looks it
 * up again, so systems may come and go between calls.
 */
#include "game/orders/order_calls.h"

#include "engine/core/assert.h"
#include "engine/core/scene.h"
#include "engine/inspect/json_value.h"
#include "engine/physics/collider.h"
#include "game/ads/ads_manager.h"
#include "game/config/remote_config_controller.h"
#include "game/daycycle/city_controller.h"
#include "game/daycycle/home_pos.h"
#include "game/economy/bike_change_control.h"
#include "game/rider/es_universal_character_controller.h"
#include "game/services/firebase_analytics_control.h"
#include "game/ui/audio_control.h"
#include "game/ui/tut_control.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/current_bike.h"

namespace game {

void OrderCalls::PlaySound(std::string_view operation) {
  if (AudioControl::Instance) AudioControl::Instance->PlaySound(std::string(operation));
}

void OrderCalls::ShowForceAds(int position, const std::string& label) {
  // The number is cast straight to AdsPos, so callers have to pass a value that means the same
  // placement in that enum.
  if (AdsManager::instance)
    AdsManager::instance->ShowForceAds(static_cast<AdsPos>(position), label);
}

void OrderCalls::ShowRewaredAds(std::function<void()> action, int position) {
  // Without the ads layer there is no ad to watch, so nothing is granted.
  if (AdsManager::instance) {
    AdsManager::instance->ShowRewaredAds(std::move(action), static_cast<AdsPos>(position));
  }
}

void OrderCalls::LogOrder(Order_status s, const std::string& v) {
  if (FirebaseAnalyticsControl::Instance) FirebaseAnalyticsControl::Instance->LogEventOrder(s, v);
}

float OrderCalls::CurrentHour() {
  return cityController::instance ? cityController::instance->currentHour : 7.f;
}

// The clock's home trigger is preferred; the lookup by object name serves scenes without a clock
// or with no home set in it.
std::optional<rt::Vector3> OrderCalls::HomePosition() {
  if (rt::Transform* home = HomeTransform()) return home->position();
  if (rt::SceneObject* o = rt::FindObject("HomePos")) return o->transform().position();
  return std::nullopt;
}

// The text is passed on unparsed. OrderManager::OnStart gives it to PriceTable and keeps the
// authored prices on nullopt.
std::optional<std::string> OrderCalls::DataPrice() {
  if (RemoteConfigController::instance) return RemoteConfigController::instance->DataPrice();
  return std::nullopt;
}

std::optional<double> OrderCalls::IsShowX2() {
  if (RemoteConfigController::instance) return RemoteConfigController::instance->IsShowX2();
  return std::nullopt;
}

// OrderManager::OnFrame returns early on false, which holds back its first offer, HUD updates and
// timeout checks until a bike exists.
bool OrderCalls::HasCurrentBike() {
  return CurrentBike::Instance != nullptr;
}

rt::Transform* OrderCalls::HomeTransform() {
  const cityController* clock = cityController::instance;
  // The order of the tests matters: the list must be known to be non-empty before its first entry
  // is read, and that entry may itself be null.
  if (clock && !clock->homePos.empty() && clock->homePos[0]) return &clock->homePos[0]->transform();
  return nullptr;
}

void OrderCalls::TutShop() {
  if (TutControl::Instance) TutControl::Instance->TutShop();
}

void OrderCalls::ClickMidNight() {
  if (TutControl::Instance) TutControl::Instance->ClickMidNight();
}

void OrderCalls::OfferBike() {
  if (BikeChangeControl::Instance) BikeChangeControl::Instance->OfferBike();
}

void OrderCalls::PointDone(rt::Component* trigger) {
  // The cast gives null both for a null trigger and for a component that is not a collider, so the
  // test below covers the two cases.
  auto* collider = dynamic_cast<rt::Collider*>(trigger);
  UIManager* hud = UIManager::Instance;
  if (collider && hud && hud->playerControl) hud->playerControl->ForgetPoint(*collider);
}

}  // namespace game
