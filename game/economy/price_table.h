#pragma once
// Applies the remote price table to the catalogue, row by row.

#include <string_view>

#include "game/economy/bike.h"
#include "game/economy/bike_price_data.h"
#include "game/economy/goods.h"

namespace game {

class PriceTable {
 public:
  /// What Apply changed.
  struct Outcome {
    /// The text was a JSON object (even if some rows were unusable).
    bool parsed = false;
    /// Goods whose cost now comes from the table.
    int goodsPriced = 0;
    /// Bikes whose price now comes from the table.
    int bikesPriced = 0;
  };

  /// Parses `text` into `data` and copies "FoodList"[i].Cost into goods i and "BikeList"[i].Price
  /// into bike i, matching by position. Never fails the caller: an empty text (no table was
  /// published, the bundled default) keeps every authored value without a word; an unparsable
  /// text keeps them with an error line; a short list, a row without a usable number or a number
  /// outside 0..1,000,000 keeps the authored value of just those entries. Each problem is one
  /// error line naming the table, the row and what is kept. Extra rows are ignored.
  static Outcome Apply(std::string_view text, BikePriceData& data, GoodsData& goods,
                       BikeData& bikes);
};

}  // namespace game
