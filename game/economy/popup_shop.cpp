/*
 * Fills the shop's cards and passes their clicks on. PopupShop::Init walks the catalogue, gives
 * card i the data of bike i with its owned and riding state, then shows the popup. A card keeps
 * the index and cost it was given, and its buttons send them to BikeChangeControl. The click
 * handlers do not redraw the card, so it keeps the look of its last Init until Init runs again.
 */
#include "game/economy/popup_shop.h"

#include "engine/core/log.h"
#include "engine/format/format.h"
#include "game/economy/bike_change_control.h"
#include "game/orders/order_manager.h"
#include "game/ui/ui_fields.h"

namespace game {

RT_INSPECT(BikeShopItem) {
  RT_FIELDS(i, speed, des, nameTxt, price, buyBtn, rideBtn, ownedObj, priceObj, ridingObj, adsImage,
            index, cost, isRW, priceText);
  RT_OPS(i, Buy, BuyRW, Ride);
}

RT_INSPECT(PopupShop) {
  RT_FIELDS(i, bikeShopItems);
  RT_OPS(i, Init);
}

namespace {

void Show(const rt::Ref<rt::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void Show(const rt::Ref<rt::Button>& b, bool on) {
  if (b) b->object().SetActive(on);
}

}  // namespace

void BikeShopItem::OnEnabled() {
  rt::Ref<BikeShopItem> self(this);
  if (buyBtn) {
    buyListener_ = buyBtn->onClick.AddListener([self] {
      if (!self) return;
      self->isRW ? self->BuyRW() : self->Buy();
    });
    // Remembers which button got the listener, so OnDisabled removes it from that one even if
    // buyBtn points to another by then.
    boundBuy_ = buyBtn;
  }
  if (rideBtn) {
    rideListener_ = rideBtn->onClick.AddListener([self] {
      if (self) self->Ride();
    });
    boundRide_ = rideBtn;
  }
}

void BikeShopItem::OnDisabled() {
  if (boundBuy_) boundBuy_->onClick.RemoveListener(buyListener_);
  if (boundRide_) boundRide_->onClick.RemoveListener(rideListener_);
  boundBuy_.Reset();
  boundRide_.Reset();
}

void BikeShopItem::Init(const Bike& data, bool isOwned, bool isRiding, int i) {
  index = i;
  UiFields::SetText(speed.get(), rt::FloatText(data.Speed));
  UiFields::SetText(des.get(), data.Des);
  UiFields::SetText(nameTxt.get(), data.Name);
  // Buy passes on this copy, so the amount matches the card's last Init even if the catalogue's
  // price changes afterwards.
  cost = data.price;
  if (isOwned) {
    Show(ownedObj, true);
    Show(priceObj, false);
    Show(buyBtn, false);
    // An owned bike shows either the ride button or the riding mark, depending on isRiding.
    Show(rideBtn, !isRiding);
    Show(ridingObj, isRiding);
  } else {
    if (isRW) {
      Show(adsImage, true);
      priceText = "FREE";
    } else {
      priceText = rt::FloatText(data.price) + "$";
    }
    UiFields::SetText(price.get(), priceText);
    Show(ridingObj, false);
    Show(ownedObj, false);
    Show(priceObj, true);
    Show(buyBtn, true);
    Show(rideBtn, false);
  }
}

void BikeShopItem::Buy() {
  if (BikeChangeControl::Instance) BikeChangeControl::Instance->Buy(index, cost);
}

void BikeShopItem::BuyRW() {
  if (BikeChangeControl::Instance) BikeChangeControl::Instance->BuyRW(index);
}

void BikeShopItem::Ride() {
  if (BikeChangeControl::Instance) BikeChangeControl::Instance->Ride(index);
}

void PopupShop::Init(int currentBike) {
  const BikeData* data = bikeData;
  if (!data && OrderManager::Instance) data = &OrderManager::Instance->bikes;
  if (!data) {
    rt::Log::Error("PopupShop: no bike catalogue; the shop stays closed");
    return;
  }
  for (size_t i = 0; i < data->BikeList.size(); ++i) {
    // A missing card skips just its own bike, and the loop goes on. Cards beyond the end of the
    // catalogue are left as they were.
    if (i >= bikeShopItems.size() || !bikeShopItems[i]) {
      rt::Log::Error("PopupShop: no card for bike " + std::to_string(i));
      continue;
    }
    const int index = static_cast<int>(i);
    bikeShopItems[i]->Init(data->BikeList[i], BikeChangeControl::Owned(index), index == currentBike,
                           index);
  }
  // Comes last so that the cards are filled before the popup is switched on.
  object().SetActive(true);
}

}  // namespace game
