/*
 * Tests how the back end plays a mediation service against a separate ad network: the revenue of a
 * mediation load sets a target, the target picks a floor unit from a sorted ladder, and the
 * network is asked for an ad at that floor. The static choice and back-off functions are checked
 * alone. The rest runs on hand-driven fakes, where a load, failure, fill or close happens when the
 * test says so. Start must come before those events, because it calls Init and lets the fakes
 * finish starting.
 */
#include "game/ads/admob_vs_max_mediation_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "game/ads/ads_control.h"
#include "tests/game/ads/fake_ad_services.h"
#include "tests/game/services/game_services_fixture.h"

namespace game::testing {
namespace {

// Out of order on purpose. The floor test sorts its own copy first, while Start passes the list as
// it stands, so there Init has to do the sorting.
const std::vector<StructID> kLadder = {{"f8", 8}, {"f1", 1}, {"f4", 4}, {"f2", 2}};

TEST(AdmobVsMaxFloorChoice, TheCheapestFloorThatBeatsTheTargetElseTheLast) {
  std::vector<StructID> ladder = kLadder;
  StructID::Sort(ladder);
  const StructID bench{"bench", 3};
  struct Case {
    double revenue;  // mediation revenue per impression
    double valueAdd;
    bool withBenchmark;
    StructID benchmark;
    const char* unit;
    double floor;
  } cases[] = {
      {0.0012, 0.5, false, {}, "f2", 2},  // target 1.7
      {0.009, 0.5, false, {}, "f8", 8},   // target 9.5 beats every floor: the last one
      {0.0, 0.5, false, {}, "f1", 1},
      {0.002, 0.5, true, bench, "bench", 3},   // after floor 2 was shown: 2.5, the benchmark
      {0.003, 0.5, true, bench, "f4", 4},      // after the benchmark: 3.5
      {0.003, 0.5, true, {"", 9}, "f4", 4},    // a benchmark without a unit is ignored
      {0.002, 0.5, true, {"b", -1}, "f4", 4},  // nor one marked unavailable (2.5 -> floor 4)
      {0.002, 0.0, false, {}, "f2", 2},        // a target equal to a floor takes that floor
  };
  for (const Case& c : cases) {
    // No case expects -5, so a pick that leaves the out parameter untouched fails the floor check.
    double floor = -5;
    // Revenue is per impression and floors are per thousand impressions, hence the factor. A
    // revenue of 0.003 gives 3 + 0.5 = 3.5, which passes the benchmark at 3 and lands on floor 4.
    const double target = c.revenue * 1000 + c.valueAdd;
    const std::string unit =
        c.withBenchmark
            ? AdmobVsMaxMediationManager::PickFloorWithBenchmark(ladder, c.benchmark, target, floor)
            : AdmobVsMaxMediationManager::PickFloor(ladder, target, floor);
    EXPECT_EQ(unit, c.unit) << "revenue " << c.revenue;
    EXPECT_EQ(floor, c.floor) << "revenue " << c.revenue;
  }
  // An empty ladder gives an empty unit and leaves the caller's floor as it was, so the unit has
  // to be checked before the floor is used.
  double floor = 7;
  EXPECT_EQ(AdmobVsMaxMediationManager::PickFloor({}, 1, floor), "");
  EXPECT_EQ(floor, 7);
}

TEST(AdmobVsMaxFloorChoice, RetriesBackOffAsTwoToTheMinOfSixAndN) {
  const float expected[] = {1, 2, 4, 8, 16, 32, 64, 64, 64};
  for (int n = 0; n < 9; ++n) {
    EXPECT_EQ(AdmobVsMaxMediationManager::RetryDelay(n), expected[n]) << n;
  }
  // Two to the power of 1000 does not fit a float; the exponent has to be capped before the power
  // is taken.
  EXPECT_EQ(AdmobVsMaxMediationManager::RetryDelay(1000), 64);
}

class AdmobVsMaxTest : public GameServicesTest {
 protected:
  // The manager gets plain pointers to the two fakes, which stay owned by the fixture.
  void SetUp() override {
    GameServicesTest::SetUp();
    rt::SceneObject& o = rt::CreateObject("Ads");
    ads = &o.Add<AdsControl>();
    m = &o.Add<AdmobVsMaxMediationManager>();
    m->mediationService = &mediation;
    m->networkService = &network;
    m->adsControl = ads;
    Frame();
  }
  // Runs Init and then completes the service starts by hand. With networkFirst false the network
  // stays unstarted until the test finishes it. The 0.5f is the step added to a target, and
  // {"bench", 3} is the interstitial benchmark that sits between floors 2 and 4.
  void Start(int typeOpenAds = 0, bool networkFirst = true) {
    m->Init("key", "fa", "rw", "bn", "open", "open-net", typeOpenAds, 0.5f, kLadder, kLadder, {},
            {"bench", 3}, {});
    if (networkFirst) network.FinishStart();
    mediation.FinishStart();
  }

  FakeMediation mediation;
  FakeNetwork network;
  AdsControl* ads = nullptr;
  AdmobVsMaxMediationManager* m = nullptr;
};

TEST_F(AdmobVsMaxTest, EachMediationLoadAsksTheNetworkForAnAdAboveIt) {
  Start();
  EXPECT_TRUE(m->InitSuccessMax);
  EXPECT_EQ(m->listManualIDFA.front().value, 1.f) << "ladders are sorted";
  mediation.Loaded(rt::AdFormat::Interstitial, "fa", 0.0012);
  EXPECT_EQ(network.UnitsOf(rt::AdFormat::Interstitial), std::vector<std::string>{"f2"});
  EXPECT_TRUE(Logged("Interstitial Call"));
  EXPECT_TRUE(Logged("Interstitial success"));

  // While that network load runs, another mediation load asks for nothing more.
  mediation.Loaded(rt::AdFormat::Interstitial, "fa", 0.009);
  EXPECT_EQ(network.UnitsOf(rt::AdFormat::Interstitial).size(), 1u);

  auto ad = network.Fill(rt::AdFormat::Interstitial);
  ASSERT_TRUE(ad);
  EXPECT_TRUE(Logged("Interstitial ad loaded with response : fake f2"));

  // Both loaded: the per-impression mediation value loses to the per-thousand floor.
  ASSERT_TRUE(m->ShowForceAds());
  EXPECT_TRUE(ad->shown);
  EXPECT_EQ(mediation.shows, 0);
  EXPECT_FALSE(m->ShowForceAds()) << "one full-screen ad at a time";

  // Closing it reloads one step up: floor 2 + 0.5 = 2.5 -> the benchmark (3), then 3.5 -> 4.
  ad->events.onClosed();
  Run(0.5);
  EXPECT_EQ(network.UnitsOf(rt::AdFormat::Interstitial).back(), "bench");
  EXPECT_TRUE(ad->destroyed);
  auto bench = network.Fill(rt::AdFormat::Interstitial);
  ASSERT_TRUE(m->ShowForceAds());
  bench->events.onClosed();
  Run(0.5);
  EXPECT_EQ(network.UnitsOf(rt::AdFormat::Interstitial).back(), "f4");

  // Only the mediation ad loaded: it is shown.
  network.Fill(rt::AdFormat::Interstitial);
  // The pending network load is filled first and its ad then dropped. Any request that the next
  // mediation load triggers stays unfilled, which leaves the mediation ad as the sole candidate.
  m->interstitialAd.reset();
  mediation.Loaded(rt::AdFormat::Interstitial, "fa", 0.0012);
  ASSERT_TRUE(m->ShowForceAds());
  EXPECT_EQ(mediation.shows, 1);
}

TEST_F(AdmobVsMaxTest, NoNetworkLoadBeforeTheNetworkHasStarted) {
  Start(0, false);
  mediation.Loaded(rt::AdFormat::Interstitial, "fa", 0.0012);
  EXPECT_TRUE(network.loads.empty());
  network.FinishStart();
  EXPECT_TRUE(network.loads.empty()) << "the next mediation load asks";
  mediation.Loaded(rt::AdFormat::Interstitial, "fa", 0.0012);
  EXPECT_EQ(network.loads.size(), 1u);
}

TEST_F(AdmobVsMaxTest, FailedMediationLoadsRetryWithBackOffInGameTime) {
  Start();
  const int first = mediation.LoadsOf(rt::AdFormat::Interstitial);
  for (int n = 1; n <= 3; ++n) {
    mediation.Failed(rt::AdFormat::Interstitial, "fa");
    // The count goes up before the delay is taken, so the first failure waits 2 s, not 1, and the
    // next two wait 4 s and 8 s. Each wait is probed 0.05 s before and 0.05 s after it ends.
    const double delay = std::ldexp(1.0, n);
    Run(delay - 0.05);
    EXPECT_EQ(mediation.LoadsOf(rt::AdFormat::Interstitial), first + n - 1) << n;
    Run(0.1);
    EXPECT_EQ(mediation.LoadsOf(rt::AdFormat::Interstitial), first + n) << n;
  }
  EXPECT_TRUE(Logged("Interstitial failed to load with error code: NoFill"));
  mediation.Loaded(rt::AdFormat::Interstitial, "fa", 0.001);
  EXPECT_EQ(m->interstitialRetryAttempt, 0) << "a success resets the count";

  // The app-open count never resets.
  mediation.Failed(rt::AdFormat::AppOpen, "open");
  mediation.Loaded(rt::AdFormat::AppOpen, "open", 0.001);
  mediation.Failed(rt::AdFormat::AppOpen, "open");
  // Two failures with a success between them still count as 2, where the interstitial count would
  // be back at 1.
  EXPECT_EQ(m->openAdsRetryAttempt, 2);
  EXPECT_TRUE(ads->isLoadOpenAdsDone);
}

TEST_F(AdmobVsMaxTest, AppOpenAdsComeFromTheChosenSourceOnly) {
  // Type 2 loads app-open ads from neither source, and the boot is not told that loading is done.
  Start(2);
  EXPECT_EQ(mediation.LoadsOf(rt::AdFormat::AppOpen), 0);
  EXPECT_TRUE(network.UnitsOf(rt::AdFormat::AppOpen).empty());
  EXPECT_FALSE(ads->isLoadOpenAdsDone) << "typeOpenAd 2: the boot waits its full time";
  EXPECT_FALSE(m->ShowOpenAdIfReady());
}

TEST_F(AdmobVsMaxTest, NetworkAppOpenAdsReportTheirPaidValue) {
  Start(1);
  EXPECT_TRUE(Logged("Loading the app open ad."));
  auto ad = network.Fill(rt::AdFormat::AppOpen);
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ads->isLoadOpenAdsDone);
  ASSERT_TRUE(m->ShowOpenAdIfReady());
  EXPECT_TRUE(ads->isShowingAds);
  rt::AdValue paid;
  paid.valueMicros = 1500;
  ad->events.onPaid(paid);
  EXPECT_TRUE(Logged("App open ad paid 1500 USD."));
  const auto impressions = Events("ad_impression");
  ASSERT_EQ(impressions.size(), 1u);
  const auto& p = impressions[0].params;
  // Parameters are read by position, so reordering them in the event breaks these checks even when
  // names and values stay the same.
  EXPECT_EQ(std::get<std::string>(p[0].value), "admob");
  // The value arrives in millionths: 1500 / 1,000,000 = 0.0015. The log line above keeps the raw
  // 1500.
  EXPECT_DOUBLE_EQ(std::get<double>(p[3].value), 0.0015);
  EXPECT_EQ(std::get<std::string>(p[5].value), "admob");
  ad->events.onClosed();
  EXPECT_FALSE(ads->isShowingAds);
  // No frame runs between the close and this check, so the new load has to be requested inside the
  // close callback itself.
  EXPECT_EQ(network.UnitsOf(rt::AdFormat::AppOpen).size(), 2u) << "closed: loaded again";
}

TEST_F(AdmobVsMaxTest, AStoppedBackEndNeverReachesTheFacadeAgain) {
  Start();
  mediation.Loaded(rt::AdFormat::Interstitial, "fa", 0.0012);
  // The completion is taken out of the fake so that it can be called after Stop, like a network
  // answer that was already on its way.
  auto pendingLoad = network.loads.back().done;
  network.loads.back().done = nullptr;
  m->Stop();
  rt::NetworkLoadResult late;
  late.ad = std::make_shared<FakeNetworkAd>(rt::AdFormat::Interstitial, "f2");
  pendingLoad(late);
  EXPECT_FALSE(m->interstitialAd);
  EXPECT_FALSE(m->GetFA());
  // 70 s is longer than the largest back-off of 64 s, so a retry timer that outlived Stop would
  // have fired by now.
  Run(70);
  EXPECT_TRUE(mediation.listeners[static_cast<int>(rt::AdFormat::Interstitial)].onLoaded ==
              nullptr);
}

}  // namespace
}  // namespace game::testing
