#pragma once
// The shop: one card per bike of the catalogue, bought with cash or, on marked cards, for a
// rewarded ad; owned bikes can be ridden.

#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/ui/button.h"
#include "game/economy/bike.h"

namespace game {

class BikeShopItem : public rt::Component {
  RT_INSPECTABLE(BikeShopItem)
 public:
  /// Labels.
  rt::Ref<rt::SceneObject> speed;
  rt::Ref<rt::SceneObject> des;
  rt::Ref<rt::SceneObject> nameTxt;
  rt::Ref<rt::SceneObject> price;
  rt::Ref<rt::Button> buyBtn;
  rt::Ref<rt::Button> rideBtn;
  /// Owned mark, price tag, riding mark, ad badge.
  rt::Ref<rt::SceneObject> ownedObj;
  rt::Ref<rt::SceneObject> priceObj;
  rt::Ref<rt::SceneObject> ridingObj;
  rt::Ref<rt::SceneObject> adsImage;
  int index = 0;
  float cost = 0;
  /// Authored: this card is bought with a rewarded ad instead of cash.
  bool isRW = false;
  /// The price label's text ("300$", "FREE").
  std::string priceText;

  void OnEnabled() override;
  void OnDisabled() override;
  void Init(const Bike& data, bool isOwned, bool isRiding, int index);
  void Buy();
  void BuyRW();
  void Ride();

 private:
  rt::Ref<rt::Button> boundBuy_;
  rt::Ref<rt::Button> boundRide_;
  rt::ListenerId buyListener_ = 0;
  rt::ListenerId rideListener_ = 0;
};

class PopupShop : public rt::Component {
  RT_INSPECTABLE(PopupShop)
 public:
  /// The catalogue's bikes (the order loop's copy, priced from the price table, when null).
  const BikeData* bikeData = nullptr;
  std::vector<rt::Ref<BikeShopItem>> bikeShopItems;

  void Init(int currentBike);
};

}  // namespace game
