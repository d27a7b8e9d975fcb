/*
 * Exposes the shop's bike list and card values to the inspector.
 */
#include "game/economy/bike.h"
#include "engine/inspect/inspector.h"

namespace game {

RT_INSPECT(Bike) {
  RT_FIELDS(i, Name, Speed, Des, price);
}

RT_INSPECT(BikeData) {
  RT_FIELDS(i, BikeList);
}

}  // namespace game
