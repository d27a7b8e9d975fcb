/*
 * Turns the table's text into catalogue prices. The text is parsed once and read twice: into the
 * caller's BikePriceData, whose plain numbers cannot tell a missing value from 0, and into private
 * rows with optional numbers, which can. CopyRows then goes through the catalogue by position,
 * checks each number and writes the accepted ones through a callback, so goods and bikes follow
 * the same rules. A blank or unusable text returns before anything is written.
 */
#include "game/economy/price_table.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/json/document.h"

namespace game {
namespace {

// A row reduced to what matching needs: whether it carries a usable number.
struct CostRow {
  std::optional<double> Cost;
};
struct PriceRow {
  std::optional<double> Price;
};
// The lists are optional too, so an absent list counts as 0 rows and is reported like a short one.
struct Rows {
  std::optional<std::vector<CostRow>> FoodList;
  std::optional<std::vector<PriceRow>> BikeList;
};

}  // namespace
}  // namespace game

template <>
struct rt::json::Fields<game::CostRow> {
  static constexpr auto list = rt::json::fields(RT_JSON_FIELD(game::CostRow, Cost));
};
template <>
struct rt::json::Fields<game::PriceRow> {
  static constexpr auto list = rt::json::fields(RT_JSON_FIELD(game::PriceRow, Price));
};
template <>
struct rt::json::Fields<game::Rows> {
  static constexpr auto list =
      rt::json::fields(RT_JSON_FIELD(game::Rows, FoodList), RT_JSON_FIELD(game::Rows, BikeList));
};

namespace game {
namespace {

constexpr const char* kTable = "price table 'dataPrice'";
// A remote table feeds the wallet: a negative cost would drain it, a huge one overflow it.
constexpr double kMaxPrice = 1000000.0;

// Both ends are allowed: 0 and 1,000,000 pass, while -1 and 1,000,001 do not.
bool SanePrice(double v) {
  return std::isfinite(v) && v >= 0 && v <= kMaxPrice;
}

// Copies the usable rows of one list; `assign(i, v)` writes entry i.
template <class Row, class Assign>
int CopyRows(const std::optional<std::vector<Row>>& rows, std::optional<double> Row::*number,
             size_t entries, const char* list, const char* member, const char* what,
             Assign assign) {
  if (entries == 0) return 0;
  size_t have = rows ? rows->size() : 0;
  // With 3 rows for 5 bikes, have is 3 and the message names bikes 3..4, the positions past the
  // last row.
  if (have < entries) {
    rt::Log::Error(std::string(kTable) + ": " + list + " has " + std::to_string(have) +
                   " rows for " + std::to_string(entries) + " " + what + "; " + what + " " +
                   std::to_string(have) + ".." + std::to_string(entries - 1) +
                   " keep their authored values");
  }
  int copied = 0;
  for (size_t i = 0; i < entries && i < have; ++i) {
    const std::optional<double>& v = (*rows)[i].*number;
    // Tested as a float because that is the type stored. 1e39 is finite as a double but infinite
    // as a float, so it is reported here as unusable and not below as out of range.
    if (!v || !std::isfinite(static_cast<float>(*v))) {
      rt::Log::Error(std::string(kTable) + ": " + list + "[" + std::to_string(i) +
                     "] has no usable number '" + member + "'; entry " + std::to_string(i) +
                     " keeps its authored value");
      continue;
    }
    if (!SanePrice(*v)) {
      rt::Log::Error(std::string(kTable) + ": " + list + "[" + std::to_string(i) + "] '" + member +
                     "' " + rt::DoubleText(*v) + " is outside 0.." + rt::DoubleText(kMaxPrice) +
                     "; entry " + std::to_string(i) + " keeps its authored value");
      continue;
    }
    assign(i, static_cast<float>(*v));
    // Counts entries written, even when the table's number equals the authored one.
    ++copied;
  }
  return copied;
}

}  // namespace

PriceTable::Outcome PriceTable::Apply(std::string_view text, BikePriceData& data, GoodsData& goods,
                                      BikeData& bikes) {
  Outcome out;
  // The bundled default is an empty text: no table was published, the authored prices stand.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return out;
  rt::json::Result doc = rt::json::Parse(text);
  if (!doc.ok() || !doc.value.is_object()) {
    // Invalid JSON gives the parser's own message, a well-formed text such as [1, 2] gives "not a
    // JSON object", and other failures give the name of the status.
    std::string why = doc.status == rt::json::Status::Invalid ? doc.error
                      : doc.ok()                              ? "not a JSON object"
                                                              : rt::json::ToString(doc.status);
    rt::Log::Error(std::string(kTable) + " is unusable (" + why + "); keeping the authored prices");
    return out;
  }
  // Says nothing about prices: the text {} sets parsed but leaves both counts at 0.
  out.parsed = true;
  std::vector<std::string> ignored;  // per-row problems are reported below, by position
  // This read comes before the range checks, so data can hold a price such as -5 that is never
  // copied into the catalogue.
  rt::json::Read(doc.value, data, ignored);
  Rows rows;
  rt::json::Read(doc.value, rows, ignored);

  // The catalogue's size is the entry count, which keeps i within goods.datas when the callback
  // writes.
  out.goodsPriced = CopyRows(rows.FoodList, &CostRow::Cost, goods.datas.size(), "FoodList", "Cost",
                             "goods", [&](size_t i, float v) { goods.datas[i].Cost = v; });
  out.bikesPriced =
      CopyRows(rows.BikeList, &PriceRow::Price, bikes.BikeList.size(), "BikeList", "Price", "bikes",
               [&](size_t i, float v) { bikes.BikeList[i].price = v; });
  return out;
}

}  // namespace game
