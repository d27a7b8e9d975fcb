// The analytics vocabulary as the service receives it, the first-run play-time milestones,
// and the ad impression report with its hold-back while the remote configuration fetches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/config/remote_config_controller.h"
#include "game/services/firebase_analytics_control.h"
#include "game/services/firebase_event.h"
#include "tests/game/config/fake_remote_config.h"
#include "tests/game/services/game_services_fixture.h"

namespace game::testing {
namespace {

// An event as "name: p1=v1, p2=v2" with texts quoted and numbers bare.
std::string Describe(const rt::AnalyticsEvent& e) {
  std::string out = e.name + ":";
  for (const auto& p : e.params) {
    out += " " + p.name + "=";
    if (const auto* s = std::get_if<std::string>(&p.value)) {
      out += "'" + *s + "'";
    } else if (const auto* i = std::get_if<int64_t>(&p.value)) {
      out += std::to_string(*i);
    } else {
      // std::to_string prints a double with six decimals, so 0.002 would read 0.002000 and a value
      // under half a millionth reads 0.000000. Checks that need the exact number take it from the
      // variant instead.
      out += std::to_string(std::get<double>(p.value));
    }
  }
  return out;
}

class FirebaseAnalyticsTest : public GameServicesTest {
 protected:
  // The base SetUp has to come first because it creates the engine and starts the services that
  // the component logs to. The frame at the end takes the new component through the engine loop
  // once before a test body uses it.
  void SetUp() override {
    GameServicesTest::SetUp();
    analytics = &rt::CreateObject("Analytics").Add<FirebaseAnalyticsControl>();
    Frame();
  }
  // Reads the newest event, so something must have been logged before: back() on an empty list is
  // undefined.
  std::string Last() { return Describe(rt::Services::Analytics().Events().back()); }

  FirebaseAnalyticsControl* analytics = nullptr;
};

// The rows share one component and one event list, and each is judged by the newest event alone.
// Neighbouring rows expect different texts, so a row that logged nothing would be compared with
// its predecessor's event and fail.
TEST_F(FirebaseAnalyticsTest, EventsCarryTheExactNamesAndValues) {
  struct Case {
    std::function<void(FirebaseAnalyticsControl&)> log;
    const char* expected;
  } cases[] = {
      {[](auto& a) { a.LogEventName(FireBaseEventName::Screen_Lobby); },
       "Screen_Lobby: Screen_Lobby='Screen_Lobby'"},
      {[](auto& a) { a.LogEventOrder(Order_status::accept, "1"); }, "Order_status: accept='1'"},
      {[](auto& a) { a.LogEventOrder(Order_status::pick, "false"); }, "Order_status: pick='false'"},
      {[](auto& a) { a.LogEventBike(Bike_status::buy_bike, "3"); }, "Bike_status: buy_bike='3'"},
      {[](auto& a) { a.LogEventTut(Tutorials::tutTurnOffPhone, "end"); },
       "Tutorials: tutTurnOffPhone='end'"},
      {[](auto& a) { a.LogEventTime(TE_status::Played_600s); }, "TE_status: Played_600s=1"},
      {[](auto& a) { a.LogEventAds(adType::fa, "close objShop", true); },
       "ads_status: ads_pos='close objShop' ads_stat='True' ads_type='fa' internets='true'"},
      {[](auto& a) {
         // The connection is changed around the call because the event records the state at the
         // moment of logging. Setting LocalNetwork again afterwards keeps the lost connection from
         // reaching a later row.
         rt::Services::EmbeddedReach().Set(rt::NetworkReachability::NotReachable);
         a.LogEventAds(adType::rw, "rwRent", false);
         rt::Services::EmbeddedReach().Set(rt::NetworkReachability::LocalNetwork);
       },
       "ads_status: ads_pos='rwRent' ads_stat='False' ads_type='rw' internets='false'"},
      {[](auto& a) {
         // Mobile data counts as being online just like the local network, hence internets='true'
         // in this row.
         rt::Services::EmbeddedReach().Set(rt::NetworkReachability::MobileData);
         a.LogEventAds(adType::rw, "rwCash", true);
         rt::Services::EmbeddedReach().Set(rt::NetworkReachability::LocalNetwork);
       },
       "ads_status: ads_pos='rwCash' ads_stat='True' ads_type='rw' internets='true'"},
  };
  for (const Case& c : cases) {
    c.log(*analytics);
    EXPECT_EQ(Last(), c.expected);
  }
}

TEST_F(FirebaseAnalyticsTest, PlayTimeMilestonesRunOnTheFirstRunOnly) {
  // No frame runs between this call and the check of the key, so the key has to be written before
  // the routine's first wait. A first run that ends before 10 s has therefore already used up its
  // milestones.
  analytics->LogTimePlay();
  EXPECT_EQ(rt::Prefs::GetInt("FIRST_PLAY"), 1) << "stored when the routine starts";
  // Fifty seconds pass the 45 s milestone with some margin, and the list below expects nothing
  // after it.
  Run(50);
  std::vector<std::string> sent;
  for (const auto& e : Events("TE_status")) sent.push_back(e.params[0].name);
  EXPECT_EQ(sent,
            (std::vector<std::string>{"Played_10s", "Played_20s", "Played_30s", "Played_45s"}));

  // A later launch (the key is there) starts nothing.
  rt::Destroy(&analytics->object());
  Frame();
  auto& again = rt::CreateObject("Analytics").Add<FirebaseAnalyticsControl>();
  again.LogTimePlay();
  // 700 s reach beyond even the Played_600s milestone, so a routine started by mistake would show
  // up in the count. The 4 events are those of the first component.
  Run(700);
  EXPECT_EQ(Events("TE_status").size(), 4u);
  EXPECT_EQ(again.milestonesSent, 0);
}

TEST_F(FirebaseAnalyticsTest, ImpressionsWaitForTheRemoteMultipliersAndAreNeverLost) {
  FakeRemoteConfig fake;
  // With no answer the fake keeps the check in heldCheck, so the fetch stays open until the test
  // calls it. That gives a moment in which an impression has to be queued.
  fake.answer = false;
  fake.remote = {{"value_impress_ads", "0"}, {"value_super_impression_ads", "3"}};
  auto& remote = rt::CreateObject("RemoteConfig").Add<RemoteConfigController>();
  // The fake is put in before the first frame and before Init, so that the fetch runs against it.
  remote.service = &fake;
  Frame();
  remote.Init();
  FirebaseEvent::LogEventAdsImpresstion("max", "unit-1", "ignored", "INTER", 0.002, "Sim");
  EXPECT_TRUE(Events("ad_impression").empty());
  EXPECT_EQ(FirebaseEvent::QueuedCount(), 1);

  fake.answer = true;
  // Letting the held check go finishes the fetch over the next frames. The queue is then emptied
  // using the fetched multipliers, and the single queued impression yields one event of either
  // kind and one attribution record.
  fake.heldCheck();
  ASSERT_TRUE(RunUntil([&remote] { return !remote.isFetching; }, 3));
  EXPECT_EQ(FirebaseEvent::QueuedCount(), 0);
  const auto impressions = Events("ad_impression");
  const auto supers = Events("super_impression_ads");
  ASSERT_EQ(impressions.size(), 1u);
  ASSERT_EQ(supers.size(), 1u);
  EXPECT_EQ(Describe(impressions[0]),
            "ad_impression: ad_platform='max' ad_unit_name='unit-1' ad_format='INTER' "
            "value=0.000000 currency='USD' ad_source='Sim'");
  // Index 3 is the value parameter. The revenue of 0.002 times the multiplier 3 gives 0.006, while
  // ad_impression above shows 0.002 times 0.
  EXPECT_DOUBLE_EQ(std::get<double>(supers[0].params[3].value), 0.006);
  const auto records = rt::Services::Attribution().Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].source, "max");
  EXPECT_DOUBLE_EQ(records[0].revenue, 0.002) << "the attribution gets the full revenue";
  EXPECT_EQ(records[0].currency, "USD");
}

TEST_F(FirebaseAnalyticsTest, ANegativeImpressionMultiplierReportsNoRevenue) {
  FakeRemoteConfig fake;
  fake.remote = {{"value_impress_ads", "-5"}};
  auto& remote = rt::CreateObject("RemoteConfig").Add<RemoteConfigController>();
  remote.service = &fake;
  Frame();
  remote.Init();
  // The fetch must be over before the impression is logged; it then goes out at once, without the
  // queue, and can be checked with no further frame.
  ASSERT_TRUE(RunUntil([&remote] { return !remote.isFetching; }, 3));
  FirebaseEvent::LogEventAdsImpresstion("max", "unit-1", "ignored", "INTER", 0.002, "Sim");
  const auto impressions = Events("ad_impression");
  ASSERT_EQ(impressions.size(), 1u);
  // A plain product would be 0.002 times -5, or -0.01. The event is still sent, but its value is
  // held at zero.
  EXPECT_EQ(std::get<double>(impressions[0].params[3].value), 0.0);
}

}  // namespace
}  // namespace game::testing
