#pragma once
// What the driver bot reads of the game: the rider, the bike, the order loop and the HUD,
// each looked up fresh (any of them may be missing, and then reads as absent).

#include "engine/math/vector.h"

namespace rt {
class Transform;
}

namespace game {

class ES_UniversalCharacterController;
class ESGrabVehicle;
class UL_MotorCycleController;
class Bag;
class OrderManager;

/// Distance over the ground between two points, heights ignored: what the bot's reaches mean.
inline float Flat(rt::Vector3 a, rt::Vector3 b) {
  const rt::Vector3 d = a - b;
  return rt::Vector2{d.x, d.z}.Magnitude();
}

/// One frame's view of the game for the bot.
struct AutopilotWorld {
  ES_UniversalCharacterController* walker = nullptr;
  ESGrabVehicle* grab = nullptr;
  UL_MotorCycleController* motor = nullptr;
  Bag* bag = nullptr;
  OrderManager* orders = nullptr;

  /// Looks everything up from the published instances.
  static AutopilotWorld Read();

  /// The rider sits on the bike (entry finished, no exit running).
  bool Seated() const;
  /// The rider stands on foot with working controls.
  bool OnFoot() const;
  /// The rider carries the food in the hand.
  bool FoodInHand() const;
  /// The bike's bag holds the food.
  bool FoodInBag() const;
  /// The restaurant's point / the customer's point of the running order is shown.
  bool PickupLeg() const;
  bool DeliveryLeg() const;
  /// The wallet's cash (0 without one).
  float Cash() const;
  /// Positions (the origin when missing).
  rt::Vector3 RiderPosition() const;
  rt::Vector3 BikePosition() const;
  /// The bike's transform, or null.
  rt::Transform* BikeTransform() const;
};

}  // namespace game
