#pragma once
// The garage: keeps the ridden bike in the scene (spawns it, swaps it in place carrying the
// bag's food across, parks it at the house), runs the shop's purchases and the ten-minute rent
// bike.

#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace game {

class PopupShop;

class BikeChangeControl : public rt::Component {
  RT_INSPECTABLE(BikeChangeControl)
 public:
  static BikeChangeControl* Instance;

  /// Game seconds a rented bike may be ridden.
  static constexpr float kRentSeconds = 600.f;
  /// Uniform scale of a spawned owned bike.
  static constexpr float kBikeScale = 1.4f;

  // --- authored ---
  rt::Ref<PopupShop> popupShop;
  /// Bike templates, index-aligned with the catalogue's bike list.
  std::vector<rt::Template> Bikes;
  /// Uniform scale the templates are built for (what a rented bike keeps).
  float templateScale = 1.f;
  /// Parking place in front of the house.
  rt::Ref<rt::Transform> startPos;
  /// The rent offer (its button calls RentBike) and the rent-is-over popup.
  rt::Ref<rt::SceneObject> popupRent;
  rt::Ref<rt::SceneObject> popupOutRent;

  // --- state ---
  rt::Ref<rt::SceneObject> curBikeObj;
  /// Index of the owned bike being ridden.
  int currentBike = 0;
  /// Index of the bike offered for rent.
  int currentBikeRent = 4;
  /// Food carried across during a swap.
  rt::Ref<rt::SceneObject> itemInBag;
  /// The rent countdown; stays set after it ends or is stopped (so the rent is offered once
  /// per launch).
  rt::RoutineHandle rentCor;
  /// A rent countdown has been started since launch (mirror of rentCor for the inspector).
  bool rentStarted = false;
  /// The bike in the scene is the rented one.
  bool riddenIsRent = false;
  /// Bikes spawned since launch.
  int spawns = 0;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;
  /// Before the other components' start work: they find the bike already in the scene.
  int RunOrder() const override { return -100; }

  void ChangeBike();
  void Ride(int index);
  void Buy(int index, float price);
  void BuyRW(int index);
  void OpenShop();
  void OfferBike();
  void RentBike();
  rt::Routine CountRent();
  void StopRent();
  void RespawnBike();

  /// True when bike `index` is owned (its "Bike<index>" key exists).
  static bool Owned(int index);

 private:
  /// What a successful purchase does after the payment.
  void Bought(int index);
  /// Swaps the bike in the scene for template `index` at its pose (food in the bag carried
  /// across); false without a bike in the scene.
  bool SwapBike(int index, float scale);
  bool ValidIndex(int index) const;
};

}  // namespace game
