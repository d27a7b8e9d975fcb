#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/json/document.h"
#include "engine/services/services.h"
#include "tests/engine/services/services_fixture.h"

namespace rt::testing {
namespace {

// Here __FILE__ ends in tests/engine/services/services_test.cpp: the first parent_path() drops the
// file name and the other three climb to the folder that holds tests. Moving this file to another
// depth means changing the number of steps.
const std::filesystem::path kContentData =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
    "content" / "data";

TEST_F(ServicesTest, ClockRunsWorkInDueOrderAndOnlyWhenDue) {
  std::string order;
  clock_.After(0.5, [&] { order += "b"; });
  clock_.After(0.2, [&] { order += "a"; });
  clock_.After(0.5, [&] { order += "c"; });  // equal due times keep their calling order
  // NaN and negative delays count as due at once, so both of these run during the first 0.1 s and
  // give "00", ahead of the work queued before them.
  clock_.After(std::numeric_limits<double>::quiet_NaN(), [&] { order += "0"; });
  clock_.After(-1, [&] { order += "0"; });
  clock_.After(std::numeric_limits<double>::infinity(), [&] { order += "never"; });
  EXPECT_EQ(order, "") << "nothing runs inside the call";
  Advance(0.1);
  EXPECT_EQ(order, "00");
  // Service time goes from 0.1 to 0.4, past the 0.2 of "a" but short of the 0.5 that "b" and "c"
  // share; the step after it reaches 0.7.
  Advance(0.3);
  EXPECT_EQ(order, "00a");
  Advance(0.3);
  EXPECT_EQ(order, "00abc");
  // The infinite delay never ran, yet nothing is pending, so such work must not be kept waiting in
  // the clock.
  EXPECT_EQ(clock_.Pending(), 0u);
  clock_.After(1, [&] { order += "x"; });
  clock_.Clear();
  // Two seconds is well past the one-second delay of "x", so only Clear() can explain its absence.
  Advance(2);
  EXPECT_EQ(order, "00abc");

  // Work already handed to the main-thread queue is skipped once its clock is gone, so a
  // finished run's completions never reach the next run.
  auto gone = std::make_unique<ServiceClock>([] { return 0.0; });
  gone->Post([&] { order += "late"; });
  // The clock must go before the drain. The other way round "late" would run while its clock still
  // exists, and the check would fail.
  gone.reset();
  MainThread::Drain();
  EXPECT_EQ(order, "00abc");
}

TEST_F(ServicesTest, BundledRemoteDocumentHoldsTheEighteenKeysWithUsableValues) {
  const std::string text = ReadFile(kContentData / "remote_config_defaults.json");
  json::Result doc = json::Parse(text);
  ASSERT_TRUE(doc.ok()) << doc.error;
  const char* ints[] = {"timeDelayBreak",
                        "timeCountBreak",
                        "isShowOA",
                        "isCheckInternet",
                        "isWaitOpen",
                        "isShowX2",
                        "isShowPath",
                        "isShowComplete",
                        "banner_collab",
                        "value_super_impression_ads",
                        "value_impress_ads",
                        "banner_type",
                        "gas",
                        "dayTime"};
  const char* texts[] = {"dataPrice", "my_mediation", "dataAdsConfig", "ads_config_native"};
  // The 14 integer keys and 4 text keys make 18. The loops below would not notice an additional
  // key, but this count does.
  EXPECT_EQ(doc.value.size(), 18u);
  for (const char* k : ints) EXPECT_TRUE(doc.value[k].is_number_integer()) << k;
  for (const char* k : texts) {
    // This has to be an ASSERT because the get<std::string>() below needs the value to be a
    // string.
    ASSERT_TRUE(doc.value[k].is_string()) << k;
    const std::string v = doc.value[k].get<std::string>();
    EXPECT_TRUE(v.empty() || json::Parse(v).ok()) << k << " must be empty or JSON";
  }
  EXPECT_GT(doc.value["gas"].get<int>(), 0);
  EXPECT_GT(doc.value["dayTime"].get<int>(), 0);
  json::Result inventory = json::Parse(ReadFile(kContentData / "ad_inventory.json"));
  EXPECT_TRUE(inventory.ok()) << inventory.error;
}

TEST_F(ServicesTest, LocatorServesARunsSetAndFallsBackOfflineAfterShutdown) {
  // An earlier test may have left a set running, so begin from the shut-down state.
  Services::Shutdown();
  EXPECT_FALSE(Services::IsStarted());
  Services::Analytics().LogEvent("before", {});  // offline: in memory, no crash

  ServicesConfig config;
  config.dataDir = dir() / "data";
  config.contentDataDir = kContentData;
  config.seed = 3;
  Services::Start(config);
  EXPECT_TRUE(Services::IsStarted());
  EXPECT_TRUE(std::filesystem::is_directory(config.dataDir));
  // Empty means that no answer has come yet, which keeps a callback that never ran apart from a
  // failed fetch.
  std::optional<FetchStatus> status;
  Services::RemoteConfig().Fetch(0, [&](FetchStatus s) { status = s; });
  MainThread::Drain();
  ASSERT_EQ(status, FetchStatus::Succeeded);
  Services::RemoteConfig().Activate();
  EXPECT_EQ(Services::RemoteConfig().GetValue("dayTime").text, "20");
  EXPECT_EQ(Services::Instance.RemoteText("gas"), "10");
  Services::Analytics().LogEvent("during", {{"n", 1}});
  // "before" went to the offline set, so only "during" counts here; a set carried over from before
  // Start() would give 2.
  EXPECT_EQ(Services::Instance.AnalyticsEventCount(), 1) << "a fresh set per run";
  EXPECT_TRUE(std::filesystem::exists(config.dataDir / "analytics.jsonl"));
  EXPECT_TRUE(std::filesystem::exists(config.dataDir / "notifications.db"));
  EXPECT_EQ(Services::Reachability().Current(), NetworkReachability::LocalNetwork);
  Services::Instance.SetReachability(0);
  EXPECT_FALSE(Services::Reachability().IsReachable());
  // The number has to appear in the log; the state that results from it is not checked.
  Services::Instance.SetReachability(7);
  EXPECT_TRUE(LogContains("reachability 7"));
  EXPECT_FALSE(Services::Instance.AdShowing());
  EXPECT_FALSE(Services::Instance.CloseShowingAd());

  Services::Shutdown();
  // Neither the 0 nor the 7 set above may carry over into the offline fallback.
  EXPECT_EQ(Services::Reachability().Current(), NetworkReachability::LocalNetwork);
  // Cleared so that a callback that never comes shows up as empty and not as the earlier
  // Succeeded.
  status.reset();
  Services::RemoteConfig().Fetch(0, [&](FetchStatus s) { status = s; });
  MainThread::Drain();
  EXPECT_EQ(status, FetchStatus::Failed) << "offline there is no document";
}

TEST_F(ServicesTest, PartnerStandInsReportTheirStartUp) {
  EmbeddedAdPlacement placement;
  std::vector<int> raised;
  AdPlacementHandlers h;
  h.onPlacementLoaded = [&](const std::string&) { raised.push_back(1); };
  h.onAudioAdFinished = [&](bool completed) { raised.push_back(completed ? 16 : -16); };
  placement.SetHandlers(h);
  // Only the two handlers given a function are counted, not all the members of
  // AdPlacementHandlers.
  EXPECT_EQ(placement.handlersRegistered, 2);
  bool ready = false;
  placement.Init([&] { ready = true; });
  EXPECT_TRUE(placement.IsInitialized());
  MainThread::Drain();
  EXPECT_TRUE(ready);
  placement.RaiseAllEvents();
  // No drain is needed here: RaiseAllEvents() calls the handlers before it returns. The audio ad
  // is reported as completed, hence 16 and not -16.
  EXPECT_EQ(raised, (std::vector<int>{1, 16}));

  for (bool fail : {false, true}) {
    EmbeddedSocial social;
    social.failInit = fail;
    int completions = 0;
    std::vector<bool> visibility;
    // Comes before Init(), so it must not count. The single activation expected below is from the
    // call made after the drain.
    social.ActivateApp();
    social.Init([&] { ++completions; }, [&](bool shown) { visibility.push_back(shown); });
    EXPECT_FALSE(social.IsInitialized()) << "the completion comes later";
    MainThread::Drain();
    // The completion runs once even when start-up fails, so a caller has to ask IsInitialized() to
    // learn the outcome.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(social.IsInitialized(), !fail);
    social.ActivateApp();
    EXPECT_EQ(social.activations, fail ? 0 : 1) << "activations count only once initialised";
    // Visibility changes arrive after a failed start-up too, and in the order they were made.
    social.SimulateVisibility(false);
    social.SimulateVisibility(true);
    MainThread::Drain();
    EXPECT_EQ(visibility, (std::vector<bool>{false, true}));
  }
}

}  // namespace
}  // namespace rt::testing
