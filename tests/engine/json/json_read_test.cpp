// Binding documents to records: case-insensitive member names, number mixing, containers,
// wrong types, and text that does not parse.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/json/document.h"

namespace {

// The defaults differ from the values in the test texts, so a field that was left alone can be
// told from one that was read.
struct Row {
  std::string Name = "authored";
  float Price = 1.5f;
};
struct PriceTable {
  std::vector<Row> BikeList;
  std::vector<Row> FoodList;
  float startMoney = 7;
};
struct Slot {
  bool isShow = false;
  float timeShow = 0;
};
// The optional around the map lets a caller tell a missing member from an empty object.
struct SlotTable {
  Slot configBanner;
  std::optional<std::map<std::string, Slot>> structAds;
};
enum class Kind : int { None = 0, Race = 1, List = 2 };
// Holds one member for each kind of target the reader is tested on. Defaults such as -1 and 9 show
// whether a refused value left the field as it was.
struct Scalars {
  int count = -1;
  unsigned char small = 9;
  double ratio = -1;
  bool flag = false;
  Kind kind = Kind::None;
  std::string text = "default";
  std::vector<int> numbers = {1, 2};
  std::vector<std::string> ids;
  std::optional<Slot> extra;
  rt::json::Value raw;
  long long renamed = 0;
};

}  // namespace

// The specialisations must be declared before any code that would instantiate Fields for these
// types, so they stand between the records and the tests.
template <>
struct rt::json::Fields<Row> {
  static constexpr auto list = fields(RT_JSON_FIELD(Row, Name), RT_JSON_FIELD(Row, Price));
};
template <>
struct rt::json::Fields<PriceTable> {
  static constexpr auto list =
      fields(RT_JSON_FIELD(PriceTable, BikeList), RT_JSON_FIELD(PriceTable, FoodList),
             RT_JSON_FIELD(PriceTable, startMoney));
};
template <>
struct rt::json::Fields<Slot> {
  static constexpr auto list = fields(RT_JSON_FIELD(Slot, isShow), RT_JSON_FIELD(Slot, timeShow));
};
template <>
struct rt::json::Fields<SlotTable> {
  static constexpr auto list =
      fields(RT_JSON_FIELD(SlotTable, configBanner), RT_JSON_FIELD(SlotTable, structAds));
};
template <>
struct rt::json::Fields<Scalars> {
  // The order of this list is also the order in which errors are reported, whatever the order in
  // the text. The last entry binds a JSON name with a space in it, which could not be a C++ member
  // name.
  static constexpr auto list = fields(
      RT_JSON_FIELD(Scalars, count), RT_JSON_FIELD(Scalars, small), RT_JSON_FIELD(Scalars, ratio),
      RT_JSON_FIELD(Scalars, flag), RT_JSON_FIELD(Scalars, kind), RT_JSON_FIELD(Scalars, text),
      RT_JSON_FIELD(Scalars, numbers), RT_JSON_FIELD(Scalars, ids), RT_JSON_FIELD(Scalars, extra),
      RT_JSON_FIELD(Scalars, raw), field("other name", &Scalars::renamed));
};

namespace rt::json {
namespace {

// Parses `text` (which must be valid) and reads it into a T; returns the errors.
template <class T>
std::vector<std::string> ReadInto(std::string_view text, T& out) {
  const Result parsed = Parse(text);
  EXPECT_TRUE(parsed.ok()) << text << ": " << parsed.error;
  std::vector<std::string> errors;
  // Read appends to the list it is given, so its result can be compared with errors.empty() only
  // because the list starts out empty here.
  const bool clean = Read(parsed.value, out, errors);
  EXPECT_EQ(clean, errors.empty());
  return errors;
}

TEST(JsonRead, MemberNamesIgnoreCase) {
  const char* cases[] = {
      R"({"Name": "Soup", "Price": 3})",
      R"({"name": "Soup", "price": 3})",
      R"({"NAME": "Soup", "PRICE": 3})",
      R"({"nAmE": "Soup", "pRiCe": 3})",
  };
  for (const char* text : cases) {
    Row p;
    EXPECT_TRUE(ReadInto(text, p).empty()) << text;
    EXPECT_EQ(p.Name, "Soup") << text;
    EXPECT_EQ(p.Price, 3.f) << text;
  }
  Row p;
  // The exact spelling wins over the variants on both sides of it, so neither the first nor the
  // last match decides.
  ReadInto(R"({"name": "other spelling", "Name": "exact", "NAME": "another"})", p);
  EXPECT_EQ(p.Name, "exact");
  // The same Row is read into again. Nothing binds, so Name keeps "exact" from the call before and
  // does not fall back to "authored": reading does not reset a record first.
  ReadInto(R"({"Nam": "x", "Name ": "y", "Prices": 9})", p);  // near misses do not bind
  EXPECT_EQ(p.Name, "exact");
  EXPECT_EQ(p.Price, 1.5f);
}

TEST(JsonRead, NumbersMayBeIntegersOrDecimals) {
  struct Case {
    const char* json;
    int count;
    double ratio;
    std::size_t errors;
  };
  // 2147483647 is the largest int, and one more is refused, not wrapped. 18446744073709551615 is
  // 2^64 - 1, which a double can only hold rounded; the expected literal rounds the same way, so
  // the exact comparison holds.
  const Case cases[] = {
      {R"({"count": 12, "ratio": 2})", 12, 2.0, 0},
      {R"({"count": 12.9, "ratio": 2.5})", 12, 2.5, 0},  // ints truncate toward zero
      {R"({"count": -12.9, "ratio": -0.25})", -12, -0.25, 0},
      {R"({"count": 1e2, "ratio": 1e300})", 100, 1e300, 0},
      {R"({"count": 2147483647, "ratio": 18446744073709551615})", 2147483647,
       18446744073709551615.0, 0},
      {R"({"count": 2147483648})", -1, -1, 1},  // out of range: default kept
      {R"({"count": -3e9})", -1, -1, 1},
      {R"({"count": 1e300})", -1, -1, 1},
  };
  for (const Case& c : cases) {
    // A fresh record for each row makes -1 mean "never written", both for a refused count and for
    // a ratio that the text does not mention.
    Scalars s;
    EXPECT_EQ(ReadInto(c.json, s).size(), c.errors) << c.json;
    EXPECT_EQ(s.count, c.count) << c.json;
    EXPECT_EQ(s.ratio, c.ratio) << c.json;
  }

  Scalars s;
  EXPECT_EQ(ReadInto(R"({"small": 300})", s),
            std::vector<std::string>{"small: the number 300 is out of range (0 to 255)"});
  EXPECT_EQ(s.small, 9);
  // The range applies to the truncated number: 255.5 becomes 255 and fits, while 300 above does
  // not. The enum is read from its number, and 5000000000 needs more than 32 bits, so it would
  // show any narrowing on the way to a long long.
  EXPECT_TRUE(ReadInto(R"({"small": 255.5, "kind": 2, "other name": 5000000000})", s).empty());
  EXPECT_EQ(s.small, 255);
  EXPECT_EQ(s.kind, Kind::List);
  EXPECT_EQ(s.renamed, 5000000000);

  Row p;
  // 1e39 is a fine double but lies above the largest float, about 3.4e38. It is reported, not
  // turned into infinity, and the message gives no bounds as it does for integers.
  EXPECT_EQ(ReadInto(R"({"Price": 1e39})", p),
            std::vector<std::string>{"Price: the number 1e+39 is out of range"});
  EXPECT_EQ(p.Price, 1.5f);
  ReadInto(R"({"Price": 57.25})", p);
  // 57.25 has an exact binary form, so the float can be compared without a tolerance.
  EXPECT_EQ(p.Price, 57.25f);
}

TEST(JsonRead, NestedRecordsVectorsAndMaps) {
  PriceTable table;
  // Besides the odd spellings, the text has a member that no field claims; it is skipped without
  // an error.
  ASSERT_TRUE(ReadInto(R"({
      "bikelist": [{"name": "Scooter", "price": 250}, {"Name": "Racer", "Price": 1200.5}],
      "FOODLIST": [{"Name": "Pizza"}],
      "startMoney": 10,
      "unknown": {"ignored": [1, 2, 3]}})",
                       table)
                  .empty());
  ASSERT_EQ(table.BikeList.size(), 2u);
  EXPECT_EQ(table.BikeList[1].Name, "Racer");
  EXPECT_EQ(table.BikeList[1].Price, 1200.5f);
  ASSERT_EQ(table.FoodList.size(), 1u);
  EXPECT_EQ(table.FoodList[0].Price, 1.5f);  // absent member: the record's default
  EXPECT_EQ(table.startMoney, 10.f);

  // Map keys are data, not member names: they keep their case and never merge.
  SlotTable slots;
  ASSERT_TRUE(ReadInto(R"({
      "ConfigBanner": {"IsShow": true},
      "structads": {"Pause": {"isShow": true, "timeShow": 30},
                    "pause": {"ISSHOW": false, "timeshow": 5}}})",
                       slots)
                  .empty());
  EXPECT_TRUE(slots.configBanner.isShow);
  ASSERT_TRUE(slots.structAds.has_value());
  // "Pause" and "pause" would be one entry if keys were folded like member names.
  ASSERT_EQ(slots.structAds->size(), 2u);
  EXPECT_TRUE(slots.structAds->at("Pause").isShow);
  EXPECT_EQ(slots.structAds->at("Pause").timeShow, 30.f);
  EXPECT_EQ(slots.structAds->at("pause").timeShow, 5.f);
  EXPECT_EQ(slots.structAds->count("PAUSE"), 0u);

  Scalars s;
  ASSERT_TRUE(ReadInto(R"({"numbers": [3, 4.7, -1], "ids": ["a", "b"], "raw": {"any": [null]},
                           "extra": {"timeShow": 2}})",
                       s)
                  .empty());
  // The array replaces the default {1, 2} instead of adding to it, and its elements follow the
  // rule for single ints: 4.7 becomes 4.
  EXPECT_EQ(s.numbers, (std::vector<int>{3, 4, -1}));
  EXPECT_EQ(s.ids, (std::vector<std::string>{"a", "b"}));
  // A Value member takes its part of the document as it stands, with the null inside kept.
  EXPECT_EQ(s.raw, Value::parse(R"({"any": [null]})"));
  ASSERT_TRUE(s.extra.has_value());
  EXPECT_EQ(s.extra->timeShow, 2.f);
}

TEST(JsonRead, AbsentAndNull) {
  SlotTable slots;
  EXPECT_TRUE(ReadInto(R"({"other": 1})", slots).empty());
  EXPECT_FALSE(slots.structAds.has_value());  // absent stays absent: the caller sees it

  Scalars s;
  // The optional is filled first, so that the null in the text has something to clear. A missing
  // member would have left it alone, as numbers shows below.
  s.extra = Slot{true, 4};
  EXPECT_TRUE(ReadInto(R"({"extra": null})", s).empty());
  EXPECT_FALSE(s.extra.has_value());
  EXPECT_EQ(s.numbers, (std::vector<int>{1, 2}));

  // Null empties an optional, but for a plain field it is a wrong type: it is reported and the
  // default stays.
  EXPECT_EQ(ReadInto(R"({"count": null})", s),
            std::vector<std::string>{"count: expected a number, got null"});
  EXPECT_EQ(s.count, -1);
}

TEST(JsonRead, WrongTypesKeepDefaultsAndSayWhere) {
  PriceTable table;
  // Reading goes on after a fault, so one call reports all five. Each message starts with the path
  // to the value, with array positions counted from 0.
  EXPECT_EQ(ReadInto(R"({"BikeList": [{"Price": 1}, {"Price": 2}, {"Name": 3, "Price": "cheap"},
                                      {"Price": 4}, "not a record"],
                         "FoodList": {"Name": "x"}, "startMoney": "lots"})",
                     table),
            (std::vector<std::string>{
                "BikeList[2].Name: expected a string, got number",
                "BikeList[2].Price: expected a number, got string",
                "BikeList[4]: expected an object, got string",
                "FoodList: expected an array, got object",
                "startMoney: expected a number, got string",
            }));
  // Rows keep their positions: a bad row is a default row, not a missing one.
  ASSERT_EQ(table.BikeList.size(), 5u);
  // Only the faulty field falls back to its default; the row after it is read as usual.
  EXPECT_EQ(table.BikeList[2].Price, 1.5f);
  EXPECT_EQ(table.BikeList[3].Price, 4.f);
  EXPECT_EQ(table.BikeList[4].Name, "authored");
  EXPECT_TRUE(table.FoodList.empty());
  EXPECT_EQ(table.startMoney, 7.f);

  Scalars s;
  // The messages follow the Fields list and not the text: kind comes before text, and ids before
  // extra, though the text has them the other way round.
  EXPECT_EQ(ReadInto(R"({"flag": 1, "text": 5, "numbers": [1, "2", true], "kind": "List",
                         "extra": [], "ids": "a"})",
                     s),
            (std::vector<std::string>{
                "flag: expected true or false, got number",
                "kind: expected a number, got string",
                "text: expected a string, got number",
                "numbers[1]: expected a number, got string",
                "numbers[2]: expected a number, got boolean",
                "ids: expected an array, got string",
                "extra: expected an object, got array",
            }));
  EXPECT_FALSE(s.flag);
  EXPECT_EQ(s.text, "default");
  // A refused element keeps its place, like a bad row, but a bare int has no authored default, so
  // it holds 0.
  EXPECT_EQ(s.numbers, (std::vector<int>{1, 0, 0}));
  // A value of the wrong type leaves the optional empty; it does not become a default Slot.
  EXPECT_FALSE(s.extra.has_value());

  SlotTable slots;
  // Map keys appear in the path quoted and in brackets, which sets them apart from member names
  // and array positions.
  EXPECT_EQ(
      ReadInto(R"({"structAds": {"Pause": {"timeShow": "soon"}, "Shop": 5}})", slots),
      (std::vector<std::string>{"structAds[\"Pause\"].timeShow: expected a number, got string",
                                "structAds[\"Shop\"]: expected an object, got number"}));
  ASSERT_TRUE(slots.structAds.has_value());
  // A bad entry does not cost the map its other entries, and "Shop" itself stays in.
  EXPECT_EQ(slots.structAds->size(), 2u);

  std::vector<std::string> errors{"earlier"};
  Row p;
  // The list already holds a message, which must survive. The fault is in the root, whose path is
  // empty, so the new message has no name in front.
  EXPECT_FALSE(Read(Value::parse("[1]"), p, errors));
  EXPECT_EQ(errors, (std::vector<std::string>{"earlier", "expected an object, got array"}));
}

TEST(JsonRead, ReadTextLeavesTheRecordAloneUnlessTheTextIsARecord) {
  // Three kinds of refusal are mixed here: no value (blank text, null), text that does not parse
  // (a cut object, two objects in a row), and valid JSON whose root is not an object. "\"{}\"" is
  // of the last kind: a string that merely looks like an object inside.
  const char* untouched[] = {"",  "   ",    "null", "{\"Price\": 3", "[{\"Price\": 3}]",
                             "3", "\"{}\"", "{} {}"};
  for (const char* text : untouched) {
    // These values are neither Row's defaults nor the 3 in the texts, so a reset to defaults would
    // be caught as well as a partial read.
    Row p{"kept", 8};
    std::string error;
    EXPECT_FALSE(ReadText(text, p, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(p.Name, "kept") << text;
    EXPECT_EQ(p.Price, 8.f) << text;
  }

  Row p;
  // Success has to clear a message left over from an earlier call.
  std::string error = "stale";
  EXPECT_TRUE(ReadText(R"({"name": "Soup", "price": 2})", p, error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(p.Name, "Soup");

  PriceTable table;
  // True means that the root could be read, not that each field was. A wrong field still gives
  // true and is told through the error text, so a caller who cares must look at both.
  EXPECT_TRUE(
      ReadText(R"({"startMoney": 3, "FoodList": [{"Cost": 1}, {"Price": "x"}]})", table, error));
  EXPECT_EQ(error, "FoodList[1].Price: expected a number, got string");
  EXPECT_EQ(table.startMoney, 3.f);
  EXPECT_EQ(table.FoodList.size(), 2u);

  // The root need not be a record: for a vector target an array is the right kind, and it replaces
  // the 5.
  std::vector<int> numbers{5};
  EXPECT_TRUE(ReadText("[1, 2.5]", numbers, error));
  EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
}

// Every cut of a valid document, and random damage to it, gives an error value and never a
// crash; a cut document never touches the record.
TEST(JsonRead, TruncatedAndDamagedTextNeverCrashes) {
  const std::string doc = R"({"BikeList": [{"Name": "Scooter \u00e9\n", "Price": 250.75}],
      "FoodList": [{"name": "Pizza", "price": -1e3}], "startMoney": 0})";
  // The loop stops short of the full length, because the whole document is valid. Each shorter
  // piece lacks at least the closing brace.
  for (std::size_t cut = 0; cut < doc.size(); ++cut) {
    PriceTable table;
    // 99 is neither the default 7 nor the document's 0, so any write to the field would show.
    table.startMoney = 99;
    std::string error;
    EXPECT_FALSE(ReadText(std::string_view(doc).substr(0, cut), table, error)) << cut;
    EXPECT_EQ(table.startMoney, 99.f);
    EXPECT_TRUE(table.BikeList.empty());
  }
  // The fixed seed, with a generator whose output the standard defines, makes a failing round come
  // back on the next run.
  std::mt19937 rng(1234);
  for (int round = 0; round < 3000; ++round) {
    std::string text = doc;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = rng() % text.size();
      // One to four edits per round: overwrite a byte with any value, remove up to 8 bytes, or
      // insert a character that matters to JSON.
      switch (rng() % 3) {
        case 0:
          text[at] = static_cast<char>(rng());
          break;
        case 1:
          text.erase(at, 1 + rng() % 8);
          break;
        default:
          // The modulus must equal the number of characters in the literal, 13 here; a larger one
          // could pick the terminating zero or read past it.
          text.insert(at, 1, "{}[],:\"0-eE.\\"[rng() % 13]);
          break;
      }
      // The next edit takes a remainder by text.size(), which must not be zero.
      if (text.empty()) text = "x";
    }
    PriceTable table;
    std::string error;
    // The result is not checked, since an edit inside a name or number can leave a valid document.
    // The round passes if the call returns.
    ReadText(text, table, error);
  }
}

}  // namespace
}  // namespace rt::json
