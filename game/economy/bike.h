#pragma once
// The bikes sold in the garage: an authored list in garage order, whose prices the price table
// overwrites. Index 0 is the starter bike.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/inspect/inspectable.h"
#include "engine/render/texture.h"

namespace game {

/// One bike of the shop.
struct Bike {
  RT_INSPECTABLE(Bike)
 public:
  /// Name on the shop card.
  std::string Name;
  /// Speed figure printed on the shop card (display only; the bike's tuning sets its pace).
  float Speed = 0;
  /// Description on the shop card.
  std::string Des;
  /// Purchase price in currency units.
  float price = 0;
  /// Authored picture; not read by the game's logic.
  std::shared_ptr<rt::Sprite> thumb;
  /// Authored model; not read by the game's logic (the garage spawns from its own list).
  rt::Template Model;
};

/// The bike list (a data asset), in garage order.
struct BikeData {
  RT_INSPECTABLE(BikeData)
 public:
  std::vector<Bike> BikeList;
};

}  // namespace game
