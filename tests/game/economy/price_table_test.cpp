/*
 * Feeds JSON texts to PriceTable::Apply and checks which prices end up in a list of three goods
 * and a list of two bikes. Apply overwrites an entry when the row at the same position has a
 * usable number and otherwise leaves the authored price in place. Each case builds new lists and
 * captures the log around the call, because a price that could not be applied shows up as an error
 * line as well as an unchanged value.
 */
#include "game/economy/price_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace game {
namespace {

// The authored costs 10, 15 and 5 differ from the table values used in the tests, so a kept cost
// can be told from an applied one.
GoodsData ThreeGoods() {
  GoodsData g;
  for (float c : {10.f, 15.f, 5.f}) {
    Goods item;
    item.Cost = c;
    g.datas.push_back(item);
  }
  return g;
}

BikeData TwoBikes() {
  BikeData b;
  for (float p : {0.f, 300.f}) {
    Bike bike;
    bike.price = p;
    b.BikeList.push_back(bike);
  }
  return b;
}

// Looks at the lines captured so far, so a case must begin with none left over: the empty text
// expects no error right after two cases that log some.
bool LoggedError() {
  for (const rt::LogLine& l : rt::Log::Captured()) {
    if (l.level == rt::LogLevel::Error) return true;
  }
  return false;
}

TEST(PriceTableTest, CopiesRowsByPositionAndKeepsAuthoredValuesWhereTheTableFallsShort) {
  struct Case {
    const char* text;
    std::vector<float> costs;
    std::vector<float> prices;
    // Whether an error must be logged. Surplus rows and a blank text do not count as errors; a
    // short list, an unusable number or a text that is not a JSON object does.
    bool error;
  } cases[] = {
      // Names are for people: matching is by position; member names ignore letter case.
      {R"({"FoodList":[{"Name":"Pizza","Cost":12.5},{"name":"x","cost":1},{"NAME":"y","COST":2}],
           "BikeList":[{"Name":"a","Price":50},{"name":"b","price":60}],"startMoney":3})",
       {12.5f, 1, 2},
       {50, 60},
       false},
      // Extra rows are ignored.
      {R"({"FoodList":[{"Cost":1},{"Cost":2},{"Cost":3},{"Cost":4}],"BikeList":[{"Price":7},{"Price":8},{"Price":9}]})",
       {1, 2, 3},
       {7, 8},
       false},
      // A short list prices what it can.
      {R"({"FoodList":[{"Cost":1}],"BikeList":[]})", {1, 15, 5}, {0, 300}, true},
      // A row without a usable number keeps that one entry.
      {R"({"FoodList":[{"Cost":1},{"Name":"no cost"},{"Cost":"3"}],"BikeList":[{"Price":1e300},{"Price":2}]})",
       {1, 15, 5},
       {0, 2},
       true},
      // An empty text (the bundled default) means there is no table: no error.
      {"", {10, 15, 5}, {0, 300}, false},
      {" \n\t", {10, 15, 5}, {0, 300}, false},
      {"{not json", {10, 15, 5}, {0, 300}, true},
      {"null", {10, 15, 5}, {0, 300}, true},
      {"[1, 2]", {10, 15, 5}, {0, 300}, true},
      {R"({"FoodList":"nope"})", {10, 15, 5}, {0, 300}, true},
  };
  for (const Case& c : cases) {
    rt::Log::StartCapture();
    GoodsData goods = ThreeGoods();
    BikeData bikes = TwoBikes();
    BikePriceData data;
    PriceTable::Apply(c.text, data, goods, bikes);
    for (size_t i = 0; i < c.costs.size(); ++i)
      EXPECT_EQ(goods.datas[i].Cost, c.costs[i]) << c.text;
    for (size_t i = 0; i < c.prices.size(); ++i) {
      EXPECT_EQ(bikes.BikeList[i].price, c.prices[i]) << c.text;
    }
    EXPECT_EQ(LoggedError(), c.error) << c.text;
    rt::Log::StopCapture();
  }
}

// Both ends of 0..1000000 are accepted: 1000000 is taken and 1000000.5 is refused.
TEST(PriceTableTest, RowsOutsideASaneRangeKeepTheirAuthoredValue) {
  // JSON has no NaN or infinity: a table that spells them is not JSON and prices nothing.
  struct Case {
    const char* number;
    bool taken;
    // False where the number spoils the whole text, so that even the good rows around it keep
    // their authored prices.
    bool json = true;
  } cases[] = {
      {"-500", false},       {"-0.01", false},          {"0", true},       {"12.5", true},
      {"1000000", true},     {"1000000.5", false},      {"3.4e38", false}, {"1e400", false, false},
      {"NaN", false, false}, {"Infinity", false, false}};
  for (const Case& c : cases) {
    rt::Log::StartCapture();
    GoodsData goods = ThreeGoods();
    BikeData bikes = TwoBikes();
    BikePriceData data;
    const std::string n = c.number;
    // The number is used twice, as the first cost and as the second bike price. With -500 the
    // goods end as 10, 2, 3 and the bikes as 1, 300.
    PriceTable::Outcome out =
        PriceTable::Apply(R"({"FoodList":[{"Cost":)" + n + R"(},{"Cost":2},{"Cost":3}],
                             "BikeList":[{"Price":1},{"Price":)" +
                              n + "}]}",
                          data, goods, bikes);
    // Converts accepted numbers only: std::stof throws std::out_of_range for 1e400.
    const float value = c.taken ? std::stof(n) : 0.f;
    EXPECT_EQ(goods.datas[0].Cost, c.taken ? value : 10.f) << n;
    EXPECT_EQ(bikes.BikeList[1].price, c.taken ? value : 300.f) << n;
    EXPECT_EQ(goods.datas[1].Cost, c.json ? 2.f : 15.f) << "the other rows still apply: " << n;
    // Three goods are priced when the number is taken, two when only its own row is refused, and
    // none when the text cannot be parsed.
    EXPECT_EQ(out.goodsPriced, c.taken ? 3 : c.json ? 2 : 0) << n;
    EXPECT_TRUE(std::isfinite(goods.datas[0].Cost) && std::isfinite(bikes.BikeList[1].price));
    EXPECT_EQ(LoggedError(), !c.taken) << n;
    rt::Log::StopCapture();
  }
  rt::Log::StartCapture();
  GoodsData goods = ThreeGoods();
  BikeData bikes = TwoBikes();
  BikePriceData data;
  PriceTable::Apply(R"({"FoodList":[{"Cost":-500},{"Cost":2},{"Cost":3}]})", data, goods, bikes);
  EXPECT_TRUE(rt::Log::WasWritten(
      "price table 'dataPrice': FoodList[0] 'Cost' -500 is outside 0..1000000; entry 0 keeps its "
      "authored value"));
  rt::Log::StopCapture();
}

TEST(PriceTableTest, KeepsTheParsedTableAndNamesTheBadRow) {
  rt::Log::StartCapture();
  GoodsData goods = ThreeGoods();
  BikeData bikes = TwoBikes();
  BikePriceData data;
  PriceTable::Apply(R"({"FoodList":[{"Cost":1},{"Name":"Soup"},{"Cost":3}],"startMoney":40})", data,
                    goods, bikes);
  // The caller's table keeps all three parsed rows, including the one without a cost that priced
  // nothing, so its name can still be read.
  EXPECT_EQ(data.FoodList.size(), 3u);
  EXPECT_EQ(data.FoodList[1].Name, "Soup");
  EXPECT_EQ(data.startMoney, 40.f);
  EXPECT_TRUE(rt::Log::WasWritten(
      "price table 'dataPrice': FoodList[1] has no usable number 'Cost'; entry 1 keeps its "
      "authored value"));
  // A BikeList that is absent is reported like an empty one: 0 rows for the 2 bikes.
  EXPECT_TRUE(rt::Log::WasWritten(
      "price table 'dataPrice': BikeList has 0 rows for 2 bikes; bikes 0..1 keep their authored "
      "values"));
  rt::Log::StopCapture();
}

}  // namespace
}  // namespace game
