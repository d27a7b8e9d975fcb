/*
 * Keeps one bike in play and decides which, from the choice and ownership keys stored in the
 * preferences. Riding and buying write those keys first and then call ChangeBike, which reads them
 * back, checks them and swaps the bike. Renting swaps the bike without touching the keys, so the
 * ChangeBike at the end of the countdown brings the owned bike back. The ad-based paths pass their
 * work to the ads manager as a callback.
 */
#include "game/economy/bike_change_control.h"

#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "game/ads/ads_manager.h"
#include "game/economy/popup_shop.h"
#include "game/orders/order_manager.h"
#include "game/rider/bag.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/services/firebase_analytics_control.h"
#include "game/ui/audio_control.h"
#include "game/ui/tut_control.h"
#include "game/vehicle/current_bike.h"

namespace game {

BikeChangeControl* BikeChangeControl::Instance = nullptr;

RT_INSPECT(BikeChangeControl) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, popupShop, templateScale, startPos, popupRent, popupOutRent, curBikeObj, currentBike,
            currentBikeRent, itemInBag, rentStarted, riddenIsRent, spawns);
  RT_OPS(i, ChangeBike, Ride, Buy, BuyRW, OpenShop, OfferBike, RentBike, StopRent, RespawnBike);
}

namespace {

constexpr const char* kCurBikeKey = "CurBike";

std::string OwnedKey(int index) {
  return "Bike" + std::to_string(index);
}

void Click() {
  if (AudioControl::Instance) AudioControl::Instance->PlayButton();
}

}  // namespace

void BikeChangeControl::OnCreate() {
  Instance = this;
}

void BikeChangeControl::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void BikeChangeControl::OnStart() {
  // The starter must be marked as owned before ChangeBike checks ownership.
  rt::Prefs::SetInt(OwnedKey(0), 1);
  ChangeBike();
}

// The key's existence is what counts; its value is not read, so storing 0 would still mean owned.
bool BikeChangeControl::Owned(int index) {
  return rt::Prefs::HasKey(OwnedKey(index));
}

bool BikeChangeControl::ValidIndex(int index) const {
  return index >= 0 && static_cast<size_t>(index) < Bikes.size();
}

// The order matters: food is detached so that it is not destroyed with the bike, the rider is
// taken off, and the pose is copied while the old bike still exists. The caller must pass a valid
// index, as none is checked here.
bool BikeChangeControl::SwapBike(int index, float scale) {
  CurrentBike* old = CurrentBike::Instance;
  if (!old) return false;
  itemInBag = nullptr;
  if (old->bag && old->bag->item) {
    itemInBag = old->bag->item;
    itemInBag->transform().SetParent(nullptr);
    old->bag->item = nullptr;
  }
  if (old->grab) old->grab->UnmountChange();
  const rt::Vector3 position = old->transform().position();
  const rt::Quaternion rotation = old->transform().rotation();
  // A bike that was in the scene before this class spawned one has no curBikeObj, so its own
  // object is removed instead.
  rt::SceneObject* gone = curBikeObj ? curBikeObj.get() : &old->object();
  rt::Destroy(gone);
  // Cleared so that the check after the spawn cannot take the old bike for the new one.
  if (CurrentBike::Instance == old) CurrentBike::Instance = nullptr;
  rt::SceneObject& bike = rt::Spawn(Bikes[static_cast<size_t>(index)], position, rotation, nullptr,
                                    {scale, scale, scale});
  curBikeObj = &bike;
  ++spawns;
  if (itemInBag && CurrentBike::Instance && CurrentBike::Instance->bag) {
    CurrentBike::Instance->bag->PushItem(itemInBag.get());
  }
  return true;
}

// The choice comes from the preferences, not from currentBike, so callers have to store the key
// beforehand. A running rent countdown is stopped first, so it cannot swap the bike again later.
void BikeChangeControl::ChangeBike() {
  if (rentCor) StopRoutine(rentCor);
  currentBike = rt::Prefs::GetInt(kCurBikeKey, 0);
  // A stored choice that is no bike of the garage, or not owned, falls back to the starter.
  if (!ValidIndex(currentBike) || !Owned(currentBike)) {
    rt::Log::Error("stored 'CurBike' " + std::to_string(currentBike) +
                   " is not an owned bike; riding bike 0");
    currentBike = 0;
    rt::Prefs::SetInt(kCurBikeKey, 0);
  }
  // The fallback index 0 is itself out of range in an empty list, so this test has to come before
  // the indexing below.
  if (Bikes.empty()) {
    rt::Log::Error("BikeChangeControl: no bike templates; no bike is spawned");
    return;
  }
  riddenIsRent = false;
  // A bike already in the scene is replaced where it stands; without one, the new bike appears at
  // startPos, or at the origin if that is unset.
  if (!SwapBike(currentBike, kBikeScale)) {
    const rt::Vector3 position = startPos ? startPos->position() : rt::Vector3{};
    const rt::Quaternion rotation = startPos ? startPos->rotation() : rt::Quaternion::Identity();
    curBikeObj = &rt::Spawn(Bikes[static_cast<size_t>(currentBike)], position, rotation, nullptr,
                            {kBikeScale, kBikeScale, kBikeScale});
    ++spawns;
  }
  if (AudioControl::Instance) AudioControl::Instance->ChangeBike();
}

void BikeChangeControl::OpenShop() {
  if (rt::Prefs::GetInt("TutShop", 0) == 1 && AdsManager::instance) {
    AdsManager::instance->ShowForceAds(AdsPos::btnShop, "btnShop");
  }
  if (TutControl::Instance) TutControl::Instance->ClickShop();
  if (FirebaseAnalyticsControl::Instance) {
    FirebaseAnalyticsControl::Instance->LogEventBike(Bike_status::click_shop, "1");
  }
  Click();
  if (popupShop) popupShop->Init(currentBike);
}

// Does not check ownership itself: Ride(3) without a "Bike3" key stores 3, and ChangeBike then
// resets the choice to 0.
void BikeChangeControl::Ride(int index) {
  if (AdsManager::instance) AdsManager::instance->ShowForceAds(AdsPos::btnRide, "btnRide");
  Click();
  rt::Prefs::SetInt(kCurBikeKey, index);
  currentBike = index;
  if (popupShop) popupShop->object().SetActive(false);
  ChangeBike();
}

void BikeChangeControl::Buy(int index, float price) {
  if (AdsManager::instance) AdsManager::instance->ShowForceAds(AdsPos::btnBuy, "btnBuy");
  Click();
  // A refused payment ends here, with no key written and the shop still open.
  if (!OrderManager::Instance || !OrderManager::Instance->SpendMoney(price)) return;
  Bought(index);
}

// The bike is granted inside the reward callback; without an ads manager the click grants nothing.
void BikeChangeControl::BuyRW(int index) {
  Click();
  rt::Ref<BikeChangeControl> self(this);
  if (AdsManager::instance) {
    AdsManager::instance->ShowRewaredAds(
        [self, index] {
          if (self) self->Bought(index);
        },
        AdsPos::rwBike);
  }
}

void BikeChangeControl::Bought(int index) {
  if (FirebaseAnalyticsControl::Instance) {
    // Analytics counts bikes from 1, so index 2 is logged as "3".
    FirebaseAnalyticsControl::Instance->LogEventBike(Bike_status::buy_bike,
                                                     std::to_string(index + 1));
  }
  // Both keys must be written before ChangeBike, which would otherwise put the rider back on bike
  // 0.
  rt::Prefs::SetInt(OwnedKey(index), 1);
  rt::Prefs::SetInt(kCurBikeKey, index);
  currentBike = index;
  if (popupShop) popupShop->object().SetActive(false);
  ChangeBike();
}

void BikeChangeControl::OfferBike() {
  // A garage without the rent bike has nothing to offer.
  if (!ValidIndex(currentBikeRent)) return;
  if (!Owned(currentBikeRent) && !rentStarted && popupRent) popupRent->SetActive(true);
}

void BikeChangeControl::RentBike() {
  rt::Ref<BikeChangeControl> self(this);
  auto rent = [self] {
    // Checked again here because the callback runs on the ad's schedule, when this component may
    // be gone.
    if (!self || !self->ValidIndex(self->currentBikeRent)) return;
    Click();
    // A rented bike keeps templateScale instead of kBikeScale. currentBike stays on the owned
    // bike, which is also what OpenShop passes to the shop.
    if (self->SwapBike(self->currentBikeRent, self->templateScale)) {
      self->riddenIsRent = true;
      if (self->popupRent) self->popupRent->SetActive(false);
    }
    self->rentStarted = true;
    self->rentCor = self->StartRoutine(self->CountRent());
  };
  if (AdsManager::instance) AdsManager::instance->ShowRewaredAds(rent, AdsPos::rwRent);
}

// The wait is 600 game seconds; the notice is shown before the swap back to the owned bike.
rt::Routine BikeChangeControl::CountRent() {
  co_await rt::WaitSeconds(kRentSeconds);
  rt::Log::Info("the rented bike goes back");
  if (popupOutRent) popupOutRent->SetActive(true);
  ChangeBike();
}

void BikeChangeControl::StopRent() {
  if (rentCor) StopRoutine(rentCor);
}

// Moves the existing bike to its parking place instead of spawning one, and ends a running rent
// countdown. Without a bike or startPos nothing is moved.
void BikeChangeControl::RespawnBike() {
  if (rentCor) StopRoutine(rentCor);
  rt::SceneObject* bike = curBikeObj              ? curBikeObj.get()
                          : CurrentBike::Instance ? &CurrentBike::Instance->object()
                                                  : nullptr;
  if (!bike || !startPos) return;
  bike->transform().SetRotation(startPos->rotation());
  rt::Engine::Current().Teleport(*bike, startPos->position());
}

}  // namespace game
