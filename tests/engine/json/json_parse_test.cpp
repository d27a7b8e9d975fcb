// Parsing: the four outcomes, error positions, and hostile input that must never crash.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/json/document.h"

namespace rt::json {
namespace {

using namespace std::string_literals;

// The text is a std::string so that a row can hold a zero byte. The raw nul row needs its s
// suffix: a plain literal would end at that byte and test an unclosed string instead.
struct StatusCase {
  std::string text;
  Status status;
};

TEST(JsonParse, Status) {
  const StatusCase cases[] = {
      {"", Status::Empty},
      {" \t\r\n ", Status::Empty},
      {"null", Status::Null},
      {"  null\n", Status::Null},
      {"{}", Status::Ok},
      {"[]", Status::Ok},
      {"0", Status::Ok},
      {"\"text\"", Status::Ok},
      {"false", Status::Ok},
      {"\xEF\xBB\xBF{}", Status::Ok},  // a UTF-8 byte-order mark is skipped
      {"{", Status::Invalid},
      {"nul", Status::Invalid},
      {"NULL", Status::Invalid},
      {"{\"a\": 1} trailing", Status::Invalid},
      {"{\"a\": 1,}", Status::Invalid},
      {"// comment\n{}", Status::Invalid},
      {"{'a': 1}", Status::Invalid},
      {"\"bad utf-8 \xC3\"", Status::Invalid},
      {"{\"a\": \"raw nul \0\"}"s, Status::Invalid},
      {"\xFF\xFE", Status::Invalid},
  };
  for (const StatusCase& c : cases) {
    const Result r = Parse(c.text);
    EXPECT_EQ(r.status, c.status) << "text: " << c.text << "\nerror: " << r.error;
    EXPECT_EQ(r.ok(), c.status == Status::Ok);
    // Empty and null text leave the error blank although ok() is false, so a blank error does not
    // mean that there is a value to read.
    EXPECT_EQ(r.error.empty(), c.status != Status::Invalid) << c.text;
    if (c.status != Status::Ok) {
      EXPECT_TRUE(r.value.is_null()) << c.text;
    }
  }
}

TEST(JsonParse, ValueAndErrorPosition) {
  const Result ok =
      Parse(R"({"BikeList": [{"Name": "Scooter", "Price": 250}], "startMoney": 0.5})");
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok.value["BikeList"][0]["Price"], 250);
  EXPECT_EQ(ok.value["startMoney"], 0.5);

  const Result bad = Parse("{\n  \"a\": 1,\n}");
  ASSERT_EQ(bad.status, Status::Invalid);
  EXPECT_NE(bad.error.find("line 3, column 1"), std::string::npos) << bad.error;
  EXPECT_EQ(bad.error.find("[json.exception"), std::string::npos) << bad.error;
}

TEST(JsonParse, ErrorTextIsPrintable) {
  // The bad bytes follow straight after "tru", where an error message that quotes the input would
  // pick them up.
  const Result r = Parse("{\"a\": tru\xC3\xA9\x01}");
  ASSERT_EQ(r.status, Status::Invalid);
  for (char c : r.error) {
    // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where
    // it is unsigned, they fail the second.
    EXPECT_TRUE(c >= 0x20 && c < 0x7f)
        << "byte " << static_cast<int>(static_cast<unsigned char>(c));
  }
}

TEST(JsonParse, NestingLimit) {
  const auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
  };
  // The limit is inclusive: kMaxDepth levels parse and one more is refused. The message test below
  // spells out 256, so it has to change together with kMaxDepth.
  EXPECT_EQ(Parse(nested(kMaxDepth)).status, Status::Ok);
  const Result deep = Parse(nested(kMaxDepth + 1));
  EXPECT_EQ(deep.status, Status::Invalid);
  EXPECT_NE(deep.error.find("nested deeper than 256"), std::string::npos) << deep.error;

  // Far past the limit, unclosed, and mixing objects and arrays: still a plain error.
  std::string hostile;
  // Even rounds open an object and odd ones an array, giving 200000 open levels.
  for (int i = 0; i < 200000; ++i) hostile += i % 2 ? "[" : "{\"a\":";
  EXPECT_EQ(Parse(hostile).status, Status::Invalid);
}

}  // namespace
}  // namespace rt::json
