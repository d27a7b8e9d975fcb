/*
 * Checks how config values read as numbers, how a remote config client loads local documents, and
 * how scripted scenarios set its status, delay and values. Fetch only starts the work: the status
 * stays empty until Advance moves the fixture's clock and the completion runs, and fetched values
 * become readable only after Activate. The tests therefore go through Fetch, Advance, Activate and
 * GetValue in that order. Scenario parsing is tested by itself, without a client or a clock.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/inspect/json_value.h"
#include "engine/services/remote_config.h"
#include "tests/engine/services/services_fixture.h"

namespace rt::testing {
namespace {

TEST(ConfigValueTest, NumbersReadOnlyFromWholeNumericText) {
  struct Case {
    const char* text;
    // Empty when the text must be refused.
    std::optional<double> number;
  };
  // Spaces around a number are allowed, but trailing letters are not. Hex, "inf" and "nan" are
  // refused although strtod would take them, and "1e999" is refused because it overflows a double.
  const Case cases[] = {
      {"12", 12},  {"12.9", 12.9}, {"-3.5", -3.5}, {" 7 ", 7},        {"+4", 4},    {"1e3", 1000},
      {"", {}},    {"   ", {}},    {"abc", {}},    {"12abc", {}},     {"0x10", {}}, {"inf", {}},
      {"nan", {}}, {"1e999", {}},  {"true", {}},   {"{\"a\":1}", {}}, {"1,5", {}},
  };
  for (const Case& c : cases) {
    ConfigValue v;
    v.text = c.text;
    // A marker that no case contains. For "12abc" the call must return false and leave -77 in
    // place, so a caller's default survives bad text.
    double out = -77;
    const bool ok = v.TryNumber(out);
    EXPECT_EQ(ok, c.number.has_value()) << "'" << c.text << "'";
    EXPECT_DOUBLE_EQ(out, c.number.value_or(-77)) << "'" << c.text << "' must keep the old value";
  }
}

class RemoteConfigTest : public ServicesTest {
 protected:
  // Each call writes the same file, so a second call in one test would replace the document of the
  // first.
  std::filesystem::path Bundled(std::string_view text) {
    auto p = dir() / "bundled.json";
    WriteFile(p, text);
    return p;
  }

  std::unique_ptr<EmbeddedRemoteConfig> Make(std::string source, std::filesystem::path bundled,
                                             double timeout = 5) {
    RemoteConfigSettings s;
    s.source = std::move(source);
    s.bundledDocument = std::move(bundled);
    s.timeoutSeconds = timeout;
    return std::make_unique<EmbeddedRemoteConfig>(s, clock_);
  }

  // Starts a fetch; `status` is filled when its completion runs.
  void Fetch(RemoteConfigService& rc, std::optional<FetchStatus>& status) {
    // The status is captured by reference, so it has to outlive the pending fetch.
    rc.Fetch(0, [&status](FetchStatus s) { status = s; });
  }
};

TEST_F(RemoteConfigTest, BundledDocumentValuesAfterActivateAsTheGameReadsThem) {
  // One member of each JSON type. Values that are not strings are read back as their JSON text:
  // 12.9 as "12.9", true as "true", and the object in compact form without spaces.
  auto rc = Make("", Bundled(R"({"gas": 12.9, "dayTime": 20, "name": "x", "flag": true,
      "doc": {"a": [1, 2]}, "none": null, "empty": ""})"));
  std::optional<FetchStatus> status;
  Fetch(*rc, status);
  EXPECT_FALSE(status) << "completions never run inside the call";
  EXPECT_EQ(rc->GetValue("gas").text, "") << "nothing is readable before activation";
  Advance(0.05);
  ASSERT_EQ(status, FetchStatus::Succeeded);
  rc->Activate();
  // Readable right after the call, without waiting for the activation's completion.
  EXPECT_EQ(rc->GetValue("gas").text, "12.9");
  EXPECT_EQ(rc->GetValue("dayTime").text, "20");
  EXPECT_EQ(rc->GetValue("name").text, "x");
  EXPECT_EQ(rc->GetValue("flag").text, "true");
  EXPECT_EQ(rc->GetValue("doc").text, R"({"a":[1,2]})");
  EXPECT_EQ(rc->GetValue("none").text, "");
  // A key that is present but empty still counts as remote, whereas a missing key is static. The
  // text is empty in both cases, so only the source tells them apart.
  EXPECT_EQ(rc->GetValue("empty").source, ConfigValueSource::Remote);
  EXPECT_EQ(rc->GetValue("missing").source, ConfigValueSource::Static);
  // A failed read must leave the caller's 5 untouched.
  double n = 5;
  EXPECT_FALSE(rc->GetValue("missing").TryNumber(n));
  EXPECT_EQ(n, 5);
}

TEST_F(RemoteConfigTest, ActivateReportsWhetherAFetchedDocumentWasNew) {
  auto rc = Make("", Bundled(R"({"a": 1})"));
  std::optional<FetchStatus> status;
  Fetch(*rc, status);
  Advance(0.05);
  std::optional<bool> first;
  std::optional<bool> second;
  // Both calls are made before the clock moves. The first takes up the fetched document and
  // reports true; the second finds nothing new and reports false.
  rc->Activate([&](bool a) { first = a; });
  rc->Activate([&](bool a) { second = a; });
  Advance(0.05);
  EXPECT_EQ(first, true);
  EXPECT_EQ(second, false);
  EXPECT_EQ(rc->GetValue("a").text, "1") << "a second activation keeps the values";
}

TEST_F(RemoteConfigTest, UnusableDocumentsFailTheFetchWithALogLineAndKeepOldValues) {
  auto good = dir() / "good.json";
  WriteFile(good, R"({"gas": 3})");
  // Three of these are valid JSON but not objects: the array, the number and null. They must fail
  // just like text that does not parse.
  const std::pair<const char*, const char*> cases[] = {
      {"garbage", "{not json"}, {"array", "[1, 2, 3]"}, {"number", "42"}, {"empty", ""},
      {"nul", "null"},
  };
  // Here the source is a plain file path and there is no bundled document to fall back on.
  auto rc = Make(good.string(), {});
  std::optional<FetchStatus> status;
  Fetch(*rc, status);
  Advance(0.05);
  rc->Activate();
  for (const auto& [name, text] : cases) {
    auto bad = dir() / (std::string(name) + ".json");
    WriteFile(bad, text);
    // Each bad document gets its own client, so an empty "gas" shows that nothing was activated,
    // while the first client must still hold its 3 at the end.
    auto other = Make(bad.string(), {});
    status.reset();
    Fetch(*other, status);
    Advance(0.05);
    EXPECT_EQ(status, FetchStatus::Failed) << name;
    EXPECT_TRUE(LogContains(bad.string())) << name << ": the log names the source";
    other->Activate();
    EXPECT_EQ(other->GetValue("gas").text, "") << name;
  }
  EXPECT_EQ(rc->GetValue("gas").text, "3");
}

TEST_F(RemoteConfigTest, MissingFileAndRefusedSchemesFail) {
  // In turn: a path that does not exist, an unsupported scheme, a file URL, and an HTTP URL
  // without a host.
  for (const char* source : {"/no/such/file.json", "ftp://x/y", "file:///etc/passwd", "http://"}) {
    auto rc = Make(source, {});
    std::optional<FetchStatus> status;
    Fetch(*rc, status);
    Advance(0.05);
    EXPECT_EQ(status, FetchStatus::Failed) << source;
  }
}

TEST_F(RemoteConfigTest, ANewerFetchCancelsTheOlderOne) {
  auto rc = Make("", Bundled(R"({"a": 1})"));
  RemoteScenario s;
  // The first fetch starts at 0 and is due at 1.0; the second starts at 0.5 and is due at 1.5. At
  // 0.6 the first is already cancelled, at 1.1 the second is still waiting, which it would not be
  // had it taken over the first one's due time, and at 1.6 it succeeds.
  s.latencySeconds = 1;
  rc->SetScenario(s);
  std::optional<FetchStatus> first;
  std::optional<FetchStatus> second;
  Fetch(*rc, first);
  Advance(0.5);
  Fetch(*rc, second);
  Advance(0.1);
  EXPECT_EQ(first, FetchStatus::Cancelled);
  EXPECT_FALSE(second);
  Advance(0.5);
  EXPECT_FALSE(second) << "the newer fetch has its own full latency";
  Advance(0.5);
  EXPECT_EQ(second, FetchStatus::Succeeded);
  EXPECT_EQ(first, FetchStatus::Cancelled) << "the older completion runs once";
}

TEST_F(RemoteConfigTest, ScenarioStatusLatencyAndValuesOnTheServiceClock) {
  struct Case {
    const char* name;
    RemoteScenario::Status status;
    double latency;
    DependencyStatus deps;
    FetchStatus fetch;
    // Counted from the start of the fetch. The unavailable case expects 0 despite its latency of
    // 3, since it fails at once, and the 30 s case expects the client's 5 s timeout.
    double completesAt;  // service-clock seconds
  };
  const Case cases[] = {
      {"ok", RemoteScenario::Status::Ok, 0.2, DependencyStatus::Available, FetchStatus::Succeeded,
       0.2},
      {"fail", RemoteScenario::Status::Fail, 0.5, DependencyStatus::Available, FetchStatus::Failed,
       0.5},
      {"unavailable", RemoteScenario::Status::Unavailable, 3, DependencyStatus::Unavailable,
       FetchStatus::Failed, 0},
      // Past the client's timeout the fetch fails when the timeout runs out, as for a slow server.
      {"30 s latency", RemoteScenario::Status::Ok, 30, DependencyStatus::Available,
       FetchStatus::Failed, 5},
  };
  for (const Case& c : cases) {
    now_ = 100;
    auto rc = Make("", Bundled(R"({"gas": 10, "dayTime": 20})"), 5);
    RemoteScenario s;
    s.status = c.status;
    s.latencySeconds = c.latency;
    // One key that the bundled document also has and one that is new, to show that scenario values
    // are laid over the bundled ones and do not replace the whole set.
    s.values = {{"dayTime", "2"}, {"extra", "x"}};
    rc->SetScenario(s);
    std::optional<DependencyStatus> deps;
    rc->CheckDependencies([&](DependencyStatus d) { deps = d; });
    Advance(0.02);
    EXPECT_EQ(deps, c.deps) << c.name;
    // The dependency check moved the clock by 0.02, so it is set back to make doneAt count from
    // exactly 100.
    now_ = 100;
    std::optional<FetchStatus> status;
    Fetch(*rc, status);
    // Stays -1 if the fetch never completes, which then fails the time check too.
    double doneAt = -1;
    // 3600 frames at 90 per second cover 40 s, more than the longest latency of 30 s, so a client
    // that ignored its timeout would still finish and be caught by the time check.
    for (int frame = 0; frame < 90 * 40 && !status; ++frame) {
      Advance(1.0 / 90.0);
      if (status) doneAt = now_ - 100;
    }
    EXPECT_EQ(status, c.fetch) << c.name;
    // The tolerance of 0.03 s is a little under three frames, since completion can only be noticed
    // on a frame boundary.
    EXPECT_NEAR(doneAt, c.completesAt, 0.03) << c.name;
    rc->Activate();
    if (c.fetch == FetchStatus::Succeeded) {
      EXPECT_EQ(rc->GetValue("gas").text, "10") << "keys not given keep the bundled values";
      EXPECT_EQ(rc->GetValue("dayTime").text, "2") << "scenario values win";
      EXPECT_EQ(rc->GetValue("extra").text, "x");
    } else {
      EXPECT_EQ(rc->GetValue("dayTime").text, "") << c.name;
    }
  }
}

TEST(RemoteScenarioParseTest, ReadsMembersAndNamesTheBadOnes) {
  RemoteScenario s;
  auto j = inspect::Json::parse(
      R"({"status": "fail", "latency": 1.5, "values": {"dayTime": 2, "gas": 12.9, "t": "x", "b": true}})");
  // An empty result means that the whole scenario was accepted.
  EXPECT_EQ(ParseRemoteScenario(j, s), "");
  EXPECT_EQ(s.status, RemoteScenario::Status::Fail);
  EXPECT_DOUBLE_EQ(s.latencySeconds, 1.5);
  // Values are stored as text whatever their JSON type, so the number 2 becomes "2".
  EXPECT_EQ(s.values.at("dayTime"), "2");
  EXPECT_EQ(s.values.at("gas"), "12.9");
  EXPECT_EQ(s.values.at("t"), "x");
  EXPECT_EQ(s.values.at("b"), "true");

  RemoteScenario bad;
  // All three members are wrong, and the message must name each of them, so parsing cannot stop at
  // the first problem. A bad value is named by its path, here "values.k".
  const std::string e = ParseRemoteScenario(
      inspect::Json::parse(R"({"status": "maybe", "latency": -1, "values": {"k": null}})"), bad);
  EXPECT_NE(e.find("status"), std::string::npos);
  EXPECT_NE(e.find("latency"), std::string::npos);
  EXPECT_NE(e.find("values.k"), std::string::npos);
  // The top level must be an object; even an empty array is refused.
  EXPECT_NE(ParseRemoteScenario(inspect::Json::array(), bad), "");
}

}  // namespace
}  // namespace rt::testing
