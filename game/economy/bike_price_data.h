#pragma once
// The price table that arrives as JSON text in the remote value "dataPrice": row i prices
// goods i and bike i. Member names match without regard to letter case.

#include <string>
#include <vector>

#include "engine/core/scene_object.h"  // inspector.h needs the full SceneObject
#include "engine/inspect/inspectable.h"
#include "engine/json/json.h"

namespace game {

/// One bike row; `Name` is for people reading the table, matching is by position.
struct BikePrice {
  RT_INSPECTABLE(BikePrice)
 public:
  BikePrice() = default;
  BikePrice(std::string name, float price) : Name(std::move(name)), Price(price) {}
  std::string Name;
  /// Purchase price in currency units.
  float Price = 0;
};

/// One goods row; `Name` is informational, matching is by position.
struct FoodPrice {
  RT_INSPECTABLE(FoodPrice)
 public:
  FoodPrice() = default;
  FoodPrice(std::string name, float cost) : Name(std::move(name)), Cost(cost) {}
  std::string Name;
  /// Base pay of an order carrying the goods, in currency units.
  float Cost = 0;
};

/// The parsed table.
struct BikePriceData {
  RT_INSPECTABLE(BikePriceData)
 public:
  std::vector<BikePrice> BikeList;
  std::vector<FoodPrice> FoodList;
  /// Carried in the table; nothing reads it (a new wallet starts at 0).
  float startMoney = 0;
};

}  // namespace game

template <>
struct rt::json::Fields<game::BikePrice> {
  static constexpr auto list =
      rt::json::fields(RT_JSON_FIELD(game::BikePrice, Name), RT_JSON_FIELD(game::BikePrice, Price));
};
template <>
struct rt::json::Fields<game::FoodPrice> {
  static constexpr auto list =
      rt::json::fields(RT_JSON_FIELD(game::FoodPrice, Name), RT_JSON_FIELD(game::FoodPrice, Cost));
};
template <>
struct rt::json::Fields<game::BikePriceData> {
  static constexpr auto list = rt::json::fields(RT_JSON_FIELD(game::BikePriceData, BikeList),
                                                RT_JSON_FIELD(game::BikePriceData, FoodList),
                                                RT_JSON_FIELD(game::BikePriceData, startMoney));
};
