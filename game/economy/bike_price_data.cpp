/*
 * Lists the price table's fields for the inspector; parsing and pricing do not happen here.
 */
#include "game/economy/bike_price_data.h"
#include "engine/inspect/inspector.h"

namespace game {

RT_INSPECT(BikePrice) {
  RT_FIELDS(i, Name, Price);
}

RT_INSPECT(FoodPrice) {
  RT_FIELDS(i, Name, Cost);
}

RT_INSPECT(BikePriceData) {
  RT_FIELDS(i, BikeList, FoodList, startMoney);
}

}  // namespace game
