// The JSON records of the ads: the per-position table, the mediation settings with their floor
// entries, and the native-ad settings, fed garbage of every kind.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/ads/data_ads_mediation_config.h"
#include "game/ads/native_config_remote.h"
#include "game/ads/struct_ads_config.h"

namespace game {
namespace {

// Captures the log of each test without echoing it, because the parsers report some dropped
// content there and the tests check for it.
class AdsRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Log::SetEcho(false, false);
    rt::Log::StartCapture();
  }
  void TearDown() override { rt::Log::StopCapture(); }
  // Looks for error lines alone; a warning or plain message does not count as a report.
  static bool AnyError() {
    for (const auto& l : rt::Log::Captured()) {
      if (l.level == rt::LogLevel::Error) return true;
    }
    return false;
  }
};

TEST_F(AdsRecordsTest, AdTableReadsRowsWholeOrNotAtAll) {
  struct Case {
    const char* text;
    bool banner;
    // Counts broken rows as well: a row with a bad member stays in the table with its switch off,
    // so "timeShow": "soon" still gives 1 row.
    int rows;
    bool playShows;  // row "btnPlay" exists and shows
    float playTime;
    // Empty text, null and absent members are normal and stay silent. Text that cannot be read, or
    // a member of the wrong kind, leaves an error line.
    bool logged;  // an error line explains what was dropped
  } cases[] = {
      {"", false, 0, false, 0, false},
      {"null", false, 0, false, 0, false},
      {"{not json", false, 0, false, 0, true},
      {"[1, 2]", false, 0, false, 0, true},
      {"42", false, 0, false, 0, true},
      {"\"text\"", false, 0, false, 0, true},
      {"{}", false, 0, false, 0, false},
      {R"({"structAds": 5})", false, 0, false, 0, true},
      {R"({"configBanner": null, "structAds": null})", false, 0, false, 0, false},
      {R"({"configBanner": {"isShow": true}, "structAds": {"btnPlay": {"isShow": true,
          "timeShow": 30}}})",
       true, 1, true, 30, false},
      // Member names ignore letter case; the position names do not.
      {R"({"CONFIGBANNER": {"ISSHOW": true}, "StructAds": {"btnPlay": {"IsShow": true,
          "TIMESHOW": 2.5}, "btnplay": {"isShow": true}}})",
       true, 2, true, 2.5f, false},
      // A row with a bad member is switched off rather than shown without its cool-down.
      {R"({"structAds": {"btnPlay": {"isShow": true, "timeShow": "soon"}}})", false, 1, false, 0,
       true},
      {R"({"structAds": {"btnPlay": {"isShow": "yes", "timeShow": 3}}})", false, 1, false, 0, true},
      {R"({"structAds": {"btnPlay": {"isShow": true, "timeShow": 1e300}}})", false, 1, false, 0,
       true},
      {R"({"structAds": {"btnPlay": [true, 3]}})", false, 1, false, 0, true},
      {R"({"configBanner": {"isShow": 1}})", false, 0, false, 0, true},
  };
  for (const Case& c : cases) {
    // Starts a fresh capture for each case; an error from an earlier text would otherwise count
    // against a silent one such as "{}".
    rt::Log::StartCapture();
    const StructAdsConfig t = StructAdsConfig::Parse(c.text);
    EXPECT_EQ(t.configBanner.isShow, c.banner) << c.text;
    EXPECT_EQ(static_cast<int>(t.structAds.size()), c.rows) << c.text;
    auto row = t.structAds.find("btnPlay");
    // A missing row and a switched-off row look the same here, as they do to a caller; the row
    // count above tells them apart.
    const bool shows = row != t.structAds.end() && row->second.isShow;
    EXPECT_EQ(shows, c.playShows) << c.text;
    if (shows) {
      EXPECT_EQ(row->second.timeShow, c.playTime) << c.text;
    }
    EXPECT_EQ(AnyError(), c.logged) << c.text;
  }
}

// Unlike a row of the ad table, this record survives a bad member. That member falls back to its
// default, the others are kept and the error text says what was dropped: type 1 with a valueAdd of
// 1e300 still parses as Ok with type 1.
TEST_F(AdsRecordsTest, MediationSettingsReadEveryMemberAndSayWhatTheyDropped) {
  DataAdsMediationConfig s;
  std::string error;
  // The sample mixes the letter case of its member names ("TypeMediation", "typeopenads", "ID")
  // and carries an unknown member; neither may produce an error.
  ASSERT_EQ(DataAdsMediationConfig::Parse(R"({
      "TypeMediation": 1, "typeopenads": 1, "maxSDKKey": "key", "idFA": "fa", "idRW": "rw",
      "valueAdd": 0.5, "timeDelayLoad": 2,
      "listIDAddValueFA": [{"id": "a", "value": 8}, {"ID": "b", "Value": 2}, {"id": "c", "value": 5}],
      "dataAdmobAutoFloorFA": {"listManualID": [{"id": "x", "value": 1}], "idHi": "hi", "idMe": "me"},
      "benchmarkFA": {"id": "bench", "value": 3},
      "unknownMember": {"ignored": true}})",
                                          s, error),
            DataAdsMediationConfig::Parsed::Ok);
  EXPECT_EQ(error, "");
  EXPECT_EQ(s.typeMediation, 1);
  EXPECT_EQ(s.typeOpenAds, 1);
  EXPECT_EQ(s.maxSDKKey, "key");
  EXPECT_EQ(s.valueAdd, 0.5f);
  ASSERT_EQ(s.listIDAddValueFA.size(), 3u);
  // The entries keep the order of the text, with values 8, 2 and 5. Parsing does not sort, so a
  // user that needs a ladder has to call Sort.
  EXPECT_EQ(s.listIDAddValueFA[1].id, "b");
  EXPECT_EQ(s.dataAdmobAutoFloorFA.idMe, "me");
  EXPECT_EQ(s.dataAdmobAutoFloorFA.listManualID[0].value, 1.f);
  EXPECT_TRUE(s.benchmarkFA.isAvalible());
  EXPECT_TRUE(s.listManualIDRW.empty()) << "an absent list is empty";

  struct Case {
    const char* text;
    // Nothing covers empty text, null and valid JSON that is not an object; Malformed is text that
    // is not valid JSON. An empty object is Ok and gives the defaults.
    DataAdsMediationConfig::Parsed parsed;
    // A fraction is cut, so 2.9 becomes 2. A number too large for an int, such as 1e20, and a
    // number written as text both fall back to 0 and are reported.
    int typeMediation;
    bool memberError;
  } cases[] = {
      {"", DataAdsMediationConfig::Parsed::Nothing, 0, false},
      {"   \n", DataAdsMediationConfig::Parsed::Nothing, 0, false},
      {"null", DataAdsMediationConfig::Parsed::Nothing, 0, false},
      {"[]", DataAdsMediationConfig::Parsed::Nothing, 0, false},
      {"7", DataAdsMediationConfig::Parsed::Nothing, 0, false},
      {"{\"typeMediation\": 2", DataAdsMediationConfig::Parsed::Malformed, 0, false},
      {"typeMediation=2", DataAdsMediationConfig::Parsed::Malformed, 0, false},
      {"{}", DataAdsMediationConfig::Parsed::Ok, 0, false},
      {R"({"typeMediation": 2.9})", DataAdsMediationConfig::Parsed::Ok, 2, false},
      {R"({"typeMediation": 1e20})", DataAdsMediationConfig::Parsed::Ok, 0, true},
      {R"({"typeMediation": "1"})", DataAdsMediationConfig::Parsed::Ok, 0, true},
      {R"({"typeMediation": 3, "listIDAddValueRW": {"id": "x"}})",
       DataAdsMediationConfig::Parsed::Ok, 3, true},
      {R"({"typeMediation": 1, "valueAdd": 1e300})", DataAdsMediationConfig::Parsed::Ok, 1, true},
      {R"({"typeMediation": 0, "maxSDKKey": 5, "idFA": null})", DataAdsMediationConfig::Parsed::Ok,
       0, true},
  };
  for (const Case& c : cases) {
    DataAdsMediationConfig out;
    // With 9 in place beforehand, the expected 0 proves that the record is reset even when the
    // text is rejected.
    out.typeMediation = 9;  // a parse always starts from a new record
    EXPECT_EQ(DataAdsMediationConfig::Parse(c.text, out, error), c.parsed) << c.text;
    EXPECT_EQ(out.typeMediation, c.typeMediation) << c.text;
    // The error text has two uses: with Ok it tells of dropped members and is empty if there were
    // none, and with the other results it must say why nothing was read.
    if (c.parsed == DataAdsMediationConfig::Parsed::Ok) {
      EXPECT_EQ(!error.empty(), c.memberError) << c.text << ": " << error;
    } else {
      EXPECT_FALSE(error.empty()) << c.text;
    }
  }
}

TEST_F(AdsRecordsTest, FloorEntriesSortByValueAndKnowWhenTheyAreUnavailable) {
  std::vector<StructID> list = {{"a", 8}, {"b", 2}, {"c", 5}, {"d", -1}};
  StructID::Sort(list);
  std::vector<float> values;
  for (const StructID& e : list) values.push_back(e.value);
  // An entry marked with -1 sorts to the front, ahead of the usable floors, so code that takes the
  // first entry has to check isAvalible.
  EXPECT_EQ(values, (std::vector<float>{-1, 2, 5, 8}));
  // The comparison looks at the value and ignores the id, so two different units with the same
  // floor count as equal.
  EXPECT_EQ(StructID({"x", 2}).CompareTo({"y", 2}), 0);
  EXPECT_LT(StructID({"x", 1}).CompareTo({"y", 2}), 0);

  struct Case {
    StructID entry;
    bool available;
  } cases[] = {{{"unit", 3}, true}, {{"unit", 0}, true}, {{"", 3}, false}, {{"unit", -1}, false}};
  // An entry needs both a unit id and a value that is not negative; a floor of 0 is still
  // available.
  for (const Case& c : cases) EXPECT_EQ(c.entry.isAvalible(), c.available) << c.entry.id;
}

TEST_F(AdsRecordsTest, NativeSettingsNeedAnObject) {
  struct Case {
    const char* text;
    bool accepted;
    bool enabled;
    // A list entry of the wrong kind keeps its place, so ["a", 7, "c"] gives 3 units. A listId
    // that is not a list gives none.
    size_t units;
  } cases[] = {
      {"", false, false, 0},
      {"null", false, false, 0},
      {"{oops", false, false, 0},
      {"[\"a\"]", false, false, 0},
      {R"({"isEnable": true, "timeDestroy": 30, "listId": ["a", "b"]})", true, true, 2},
      {R"({"ISENABLE": true, "listId": ["a", 7, "c"]})", true, true, 3},
      {R"({"isEnable": "true", "listId": "a"})", true, false, 0},
  };
  for (const Case& c : cases) {
    NativeConfigRemote out;
    // Acceptance depends on the text being an object and not on its members: "isEnable": "true" is
    // text rather than a boolean, so the settings are accepted but stay disabled.
    EXPECT_EQ(NativeConfigRemote::Parse(c.text, out), c.accepted) << c.text;
    EXPECT_EQ(out.isEnable, c.enabled) << c.text;
    EXPECT_EQ(out.listId.size(), c.units) << c.text;
  }
}

}  // namespace
}  // namespace game
