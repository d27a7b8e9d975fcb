/*
 * Drives a simulated ad backend through its mediation and network services, and checks which
 * events reach the listeners, in what order and at what clock time. The fixture loads one
 * simulation with an inline inventory. A test then starts a service, loads an ad, moves the clock
 * with Advance and compares what the callbacks recorded. Loads succeed only after a finished
 * start, so a short Advance sits between Initialize and the first load meant to work. Both
 * services share one ad screen, so an ad showing from one blocks the other. A scenario set on the
 * simulation overrides the inventory's numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/inspect/json_value.h"
#include "engine/services/ad_simulation.h"
#include "tests/engine/services/services_fixture.h"

namespace rt::testing {
namespace {

// Records every mediation event of one format, with the service-clock time it arrived.
struct MediationRecorder {
  std::vector<std::string> events;
  // Runs parallel to events: times[i] belongs to events[i], because one lambda appends to both.
  std::vector<double> times;
  // Overwritten by "loaded" and again by "paid", so what a test reads here depends on how far the
  // ad has got.
  MediationAdInfo lastInfo;
  MediationError lastError;

  // The handlers keep this recorder's address and refer to the caller's clock variable, so both
  // must stay in place while events can arrive. The clock is read at each event, not when the
  // listener is built.
  MediationListener Listener(const double& now) {
    MediationListener l;
    // Capturing the reference parameter by reference binds to the caller's own variable, so the
    // copies of add held by the handlers stay valid after Listener returns.
    auto add = [this, &now](std::string e) {
      events.push_back(std::move(e));
      times.push_back(now);
    };
    l.onLoaded = [this, add](const std::string&, const MediationAdInfo& i) {
      lastInfo = i;
      add("loaded");
    };
    // The error's name becomes part of the recorded string, such as "load failed NoFill", so a
    // comparison of events alone also checks the reason.
    l.onLoadFailed = [this, add](const std::string&, const MediationError& e) {
      lastError = e;
      add("load failed " + e.CodeName());
    };
    l.onDisplayed = [add](const std::string&, const MediationAdInfo&) { add("displayed"); };
    l.onDisplayFailed = [add](const std::string&, const MediationError&, const MediationAdInfo&) {
      add("display failed");
    };
    l.onHidden = [add](const std::string&, const MediationAdInfo&) { add("hidden"); };
    l.onRewardReceived = [add](const std::string&, const AdReward&, const MediationAdInfo&) {
      add("reward");
    };
    l.onRevenuePaid = [this, add](const std::string&, const MediationAdInfo& i) {
      lastInfo = i;
      add("paid");
    };
    return l;
  }
};

class AdSimulationTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The second argument is the seed. Keeping it fixed makes fill decisions the same on every
    // run.
    sim_ = std::make_unique<AdSimulation>(clock_, 7);
    // Refreshes the screen of the fixture's own simulation. Tests that build a separate
    // AdSimulation clear this hook.
    perFrame = [this] { sim_->screen().Refresh(); };
    // Times are in seconds, and the Advance steps in the tests are sized around them: 0.45 stays
    // short of a 0.5 latency and 0.6 passes it. Changing a latency or close_after here means
    // checking those steps too.
    sim_->LoadInventoryText(R"({
      "close_after": 1.0,
      "mediation": { "kinds": { "interstitial": { "fill": 1, "latency": 0.5, "revenue": 0.0025,
                                                  "network": "AppLovin" },
                                "rewarded": { "fill": 1, "latency": 0.5, "revenue": 0.006 } } },
      "network": { "kinds": { "interstitial": { "fill": 1, "latency": 0.3, "revenue": 0.001 },
                              "native": { "call_to_action": "", "image": false } },
                   "units": { "floor-4": { "floor": 4 }, "empty-unit": { "fill": 0 } } }
    })");
  }

  // A started mediation service with `format`'s events going to `rec`.
  AdMediationService& Mediation(AdFormat format, MediationRecorder& rec) {
    AdMediationService& m = sim_->mediation();
    // The key must be in place before Initialize, as a start without one reports failure. The
    // listener is set before the clock moves, and the 0.02 s step lets the start complete.
    m.SetSdkKey("key");
    m.Initialize(nullptr);
    m.SetListener(format, rec.Listener(now_));
    Advance(0.02);
    return m;
  }

  std::unique_ptr<AdSimulation> sim_;
};

// Tries a load with no start, a start with no key, then a proper start. The early load fails
// through the listener, and the failed start does not prevent the later one from succeeding.
TEST_F(AdSimulationTest, MediationStartNeedsAKeyAndLoadsNeedAStart) {
  AdMediationService& m = sim_->mediation();
  MediationRecorder rec;
  m.SetListener(AdFormat::Interstitial, rec.Listener(now_));
  m.LoadAd(AdFormat::Interstitial, "fa");
  std::optional<MediationSdkConfiguration> config;
  m.Initialize([&](const MediationSdkConfiguration& c) { config = c; });
  Advance(0.02);
  ASSERT_TRUE(config);
  EXPECT_FALSE(config->success) << "no SDK key";
  EXPECT_FALSE(m.IsInitialized());
  EXPECT_EQ(rec.events, std::vector<std::string>{"load failed Unspecified"});
  m.SetSdkKey("key");
  m.Initialize([&](const MediationSdkConfiguration& c) { config = c; });
  Advance(0.02);
  // config still held the failed result from the first start, so a true here also proves that the
  // second callback ran.
  EXPECT_TRUE(config->success);
  EXPECT_EQ(m.GetConsentGeography(), ConsentGeography::Other);
  // The optional separates a callback that said false from one that never ran, since an empty
  // optional does not equal false.
  std::optional<bool> consentShown;
  m.ShowConsentFlowForExistingUser([&](bool shown) { consentShown = shown; });
  Advance(0.02);
  EXPECT_EQ(consentShown, false) << "outside the GDPR geography no consent flow shows";
}

TEST_F(AdSimulationTest, MediationInterstitialLoadsAfterItsLatencyAndPlaysForCloseAfter) {
  MediationRecorder rec;
  AdMediationService& m = Mediation(AdFormat::Interstitial, rec);
  const double start = now_;
  m.LoadAd(AdFormat::Interstitial, "fa");
  // The two steps bracket the 0.5 s latency: nothing at 0.45, loaded by 0.55.
  Advance(0.45);
  EXPECT_TRUE(rec.events.empty()) << "not before the latency";
  EXPECT_FALSE(m.IsAdReady(AdFormat::Interstitial, "fa"));
  Advance(0.1);
  ASSERT_EQ(rec.events, std::vector<std::string>{"loaded"});
  EXPECT_NEAR(rec.times[0] - start, 0.5, 0.02);
  EXPECT_DOUBLE_EQ(rec.lastInfo.revenue, 0.0025);
  EXPECT_EQ(rec.lastInfo.networkName, "AppLovin");
  EXPECT_EQ(rec.lastInfo.adFormat, "INTER");
  EXPECT_TRUE(m.IsAdReady(AdFormat::Interstitial, "fa"));

  EXPECT_FALSE(m.ShowAd(AdFormat::Interstitial, "other")) << "nothing loaded for that unit";
  EXPECT_TRUE(m.ShowAd(AdFormat::Interstitial, "fa", "Pause"));
  EXPECT_FALSE(m.IsAdReady(AdFormat::Interstitial, "fa")) << "an ad is shown once";
  // Read before the clock moves, so the full 1.0 s is left. After 0.5 s about half remains, and a
  // further 0.55 s reaches 1.05, past the end.
  AdOverlayState shown = sim_->screen().State();
  EXPECT_TRUE(shown.showing);
  EXPECT_EQ(shown.service, "mediation");
  EXPECT_EQ(shown.adUnitId, "fa");
  EXPECT_DOUBLE_EQ(shown.secondsLeft, 1.0);
  Advance(0.5);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "displayed", "paid"}));
  // The "paid" event has replaced the info stored at load time, which is how the placement given
  // to ShowAd gets here.
  EXPECT_EQ(rec.lastInfo.placement, "Pause");
  EXPECT_NEAR(sim_->screen().State().secondsLeft, 0.5, 0.02);
  Advance(0.55);
  EXPECT_EQ(rec.events.back(), "hidden");
  EXPECT_FALSE(sim_->screen().IsShowing());
}

TEST_F(AdSimulationTest, RewardOnlyWhenPlayedToTheEndWithTheRewardOn) {
  struct Case {
    const char* name;
    // Empty means the scenario does not decide, and the first case shows that the reward is then
    // granted.
    std::optional<bool> reward;
    bool closeEarly;
    bool rewarded;
  };
  const Case cases[] = {
      {"played out", std::nullopt, false, true},
      {"scenario reward false", false, false, false},
      {"closed early", true, true, false},
  };
  for (const Case& c : cases) {
    AdsScenario s;
    s.reward = c.reward;
    s.closeAfterSeconds = 2;
    sim_->SetScenario(s);
    // Lives for one round only. Mediation installs the new listener before it advances the clock.
    MediationRecorder rec;
    AdMediationService& m = Mediation(AdFormat::Rewarded, rec);
    m.LoadAd(AdFormat::Rewarded, "rw");
    Advance(0.6);
    ASSERT_TRUE(m.ShowAd(AdFormat::Rewarded, "rw")) << c.name;
    // With a close time of 2 s, 2.1 plays the ad out, while 1.0 stops halfway, before the reward
    // is earned.
    Advance(c.closeEarly ? 1.0 : 2.1);
    if (c.closeEarly) {
      EXPECT_FALSE(sim_->screen().State().rewardEarned);
      EXPECT_TRUE(sim_->screen().Close());
      Advance(0.05);
    }
    const bool gotReward =
        std::find(rec.events.begin(), rec.events.end(), "reward") != rec.events.end();
    EXPECT_EQ(gotReward, c.rewarded) << c.name;
    EXPECT_EQ(rec.events.back(), "hidden") << c.name << ": the reward comes before the close";
  }
}

TEST_F(AdSimulationTest, OneFullScreenAdAtATimeAcrossBothServices) {
  MediationRecorder rec;
  AdMediationService& m = Mediation(AdFormat::Interstitial, rec);
  AdNetworkService& n = sim_->network();
  n.Initialize(nullptr);
  m.LoadAd(AdFormat::Interstitial, "fa");
  std::shared_ptr<NetworkFullScreenAd> ad;
  // Completes the network start so that its load can succeed. The 0.6 s step after it then covers
  // both latencies, 0.5 and 0.3.
  Advance(0.02);
  n.LoadFullScreen(AdFormat::Interstitial, "na", {}, [&](NetworkLoadResult r) { ad = r.ad; });
  Advance(0.6);
  ASSERT_TRUE(ad);
  ASSERT_TRUE(m.ShowAd(AdFormat::Interstitial, "fa"));
  int opened = 0;
  NetworkAdEvents events;
  events.onOpened = [&] { ++opened; };
  // Set before the refused Show, so the final count of 1 also proves that the refusal sent no
  // opened event.
  ad->SetEvents(events);
  EXPECT_FALSE(ad->Show()) << "the mediation ad is on screen";
  EXPECT_TRUE(ad->CanShowAd()) << "a refused show leaves the ad usable";
  // Longer than the 1.0 s close time, so the mediation ad leaves the screen and the same network
  // ad can be shown.
  Advance(1.1);
  EXPECT_TRUE(ad->Show());
  Advance(0.02);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "displayed"), 1);
}

TEST_F(AdSimulationTest, NetworkAdEventsPaidInMicrosAndFloors) {
  AdNetworkService& n = sim_->network();
  std::optional<NetworkLoadResult> early;
  n.LoadFullScreen(AdFormat::Interstitial, "na", {}, [&](NetworkLoadResult r) { early = r; });
  n.Initialize(nullptr);
  Advance(0.02);
  ASSERT_TRUE(early);
  EXPECT_FALSE(early->ok()) << "loads before the start fail";

  struct Case {
    const char* unit;
    std::optional<double> scenarioRevenue;
    // Dollars times one million: the floor of 4 per thousand is 0.004 an impression, so 4000.
    int64_t micros;
  };
  const Case cases[] = {
      {"na", std::nullopt, 1000},       // the kind's revenue, 0.001
      {"floor-4", std::nullopt, 4000},  // a floor of 4 per thousand pays at least 0.004
      {"floor-4", 0.002, 2000},         // a scenario's revenue is what every impression pays
  };
  for (const Case& c : cases) {
    AdsScenario s;
    s.revenue = c.scenarioRevenue;
    // Replaces the previous round's scenario. Its default close time of 1 s is why advancing 1.1 s
    // below plays the ad to its end.
    sim_->SetScenario(s);
    std::shared_ptr<NetworkFullScreenAd> ad;
    n.LoadFullScreen(AdFormat::Rewarded, c.unit, {}, [&](NetworkLoadResult r) { ad = r.ad; });
    Advance(0.5);
    ASSERT_TRUE(ad) << c.unit;
    std::vector<std::string> seen;
    int64_t micros = 0;
    NetworkAdEvents e;
    e.onOpened = [&] { seen.push_back("opened"); };
    e.onImpression = [&] { seen.push_back("impression"); };
    e.onPaid = [&](const AdValue& v) {
      micros = v.valueMicros;
      EXPECT_EQ(v.currencyCode, "USD");
      seen.push_back("paid");
    };
    e.onClosed = [&] { seen.push_back("closed"); };
    ad->SetEvents(e);
    ad->SetEvents(e);  // replacing the handlers never doubles them
    ASSERT_TRUE(ad->Show([&](const AdReward&) { seen.push_back("reward"); }));
    EXPECT_FALSE(ad->Show()) << "shown once";
    Advance(1.1);
    // Comparing the whole list checks the order and also catches an event sent twice, as doubled
    // handlers would do.
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "paid", "reward", "closed"}))
        << c.unit;
    EXPECT_EQ(micros, c.micros) << c.unit;
    EXPECT_FALSE(ad->CanShowAd());
  }
}

TEST_F(AdSimulationTest, EmptyUnitsAndEmptyInventorySimplyFail) {
  AdNetworkService& n = sim_->network();
  n.Initialize(nullptr);
  Advance(0.02);
  std::vector<NetworkLoadResult> results;
  n.LoadFullScreen(AdFormat::Interstitial, "", {},
                   [&](NetworkLoadResult r) { results.push_back(r); });
  n.LoadFullScreen(AdFormat::Interstitial, "empty-unit", {},
                   [&](NetworkLoadResult r) { results.push_back(r); });
  // A banner is not a full-screen format, so this load fails as well, with an error other than "No
  // fill".
  n.LoadFullScreen(AdFormat::Banner, "x", {}, [&](NetworkLoadResult r) { results.push_back(r); });
  n.LoadNative("", {}, [&](NativeLoadResult r) { EXPECT_FALSE(r.ok()); });
  Advance(0.5);
  ASSERT_EQ(results.size(), 3u);
  for (const auto& r : results) {
    EXPECT_FALSE(r.ok());
    ASSERT_TRUE(r.error);
    EXPECT_FALSE(r.error->ToString().empty());
  }
  EXPECT_EQ(std::count_if(results.begin(), results.end(),
                          [](const NetworkLoadResult& r) {
                            return r.error->ToString() == "Code: 3, Message: No fill.";
                          }),
            1)
      << "the unit whose fill is 0 fails with the inventory's error";
}

TEST_F(AdSimulationTest, FillDecisionsRepeatPerSeedAndDifferAcrossSeeds) {
  // The simulations below are local, so the hook for the fixture's own one is dropped.
  perFrame = nullptr;
  // Returns one character per load, '1' for a fill, from a new simulation with the given seed.
  // Starting afresh each time is what lets run(1) be repeated exactly.
  auto run = [this](uint64_t seed) {
    AdSimulation sim(clock_, seed);
    sim.LoadInventoryText(
        R"({"network": {"kinds": {"interstitial": {"fill": 0.5, "latency": 0}}}})");
    sim.network().Initialize(nullptr);
    Advance(0.02);
    std::string fills;
    for (int i = 0; i < 48; ++i) {
      sim.network().LoadFullScreen(AdFormat::Interstitial, "u", {},
                                   [&](NetworkLoadResult r) { fills += r.ok() ? '1' : '0'; });
    }
    // With zero latency this step delivers all 48 answers. It must come before the return because
    // the callbacks write to the local fills.
    Advance(0.02);
    return fills;
  };
  const std::string a = run(1);
  EXPECT_EQ(a.size(), 48u);
  EXPECT_EQ(a, run(1));
  EXPECT_NE(a, run(2));
  EXPECT_NE(a.find('1'), std::string::npos);
  EXPECT_NE(a.find('0'), std::string::npos);
}

TEST_F(AdSimulationTest, ScenarioFillAndLatencyOverrideTheInventory) {
  MediationRecorder rec;
  AdMediationService& m = Mediation(AdFormat::Interstitial, rec);
  AdsScenario s;
  s.fill = false;
  s.latencySeconds = 2;
  sim_->SetScenario(s);
  m.LoadAd(AdFormat::Interstitial, "fa");
  m.LoadAd(AdFormat::Interstitial, "fa");  // a second load while one runs is not doubled
  // The inventory would have answered with a fill at 0.5 s. Silence at 1.9 and a failure by 2.1
  // show that the scenario's 2 s and its refusal were used.
  Advance(1.9);
  EXPECT_TRUE(rec.events.empty());
  Advance(0.2);
  EXPECT_EQ(rec.events, std::vector<std::string>{"load failed NoFill"});
  EXPECT_EQ(rec.lastError.code, MediationErrorCode::NoFill);
}

TEST_F(AdSimulationTest, BannersReportOneImpressionPerLoadWhileShown) {
  AdNetworkService& n = sim_->network();
  n.Initialize(nullptr);
  Advance(0.02);
  auto banner = n.CreateBanner("bn", BannerSize::Standard, BannerPosition::BottomCenter);
  int loaded = 0;
  int paid = 0;
  NetworkBannerEvents e;
  e.onLoaded = [&] { ++loaded; };
  e.onPaid = [&](const AdValue&) { ++paid; };
  banner->SetEvents(e);
  AdRequest collapsible;
  collapsible.extras["collapsible"] = "bottom";
  banner->Load(collapsible);
  EXPECT_TRUE(banner->IsCollapsible());
  Advance(0.5);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(paid, 0) << "hidden banners earn nothing";
  // Showing twice on one load pays once. The second load arrives while the banner is visible and
  // brings the total to 2.
  banner->Show();
  banner->Hide();
  banner->Show();
  Advance(0.05);
  EXPECT_EQ(paid, 1);
  banner->Load({});
  EXPECT_FALSE(banner->IsCollapsible()) << "a plain request is not collapsible";
  Advance(0.5);
  EXPECT_EQ(paid, 2);
  banner->Destroy();
  EXPECT_FALSE(banner->IsShowing());

  MediationRecorder rec;
  AdMediationService& m = Mediation(AdFormat::Banner, rec);
  // Creating the banner also starts its load: "loaded" is recorded below without a LoadAd call.
  m.CreateBanner("mbn", BannerPosition::BottomCenter);
  m.SetBannerExtraParameter("mbn", "adaptive_baner", "true");
  // Hidden while the load is still running, and it must stay hidden once loaded until ShowBanner
  // is called.
  m.HideBanner("mbn");
  Advance(0.5);
  EXPECT_EQ(m.BannerExtraParameter("mbn", "adaptive_baner"), "true");
  EXPECT_FALSE(m.IsBannerShowing("mbn"));
  m.ShowBanner("mbn");
  Advance(0.02);
  EXPECT_TRUE(m.IsBannerShowing("mbn"));
  EXPECT_TRUE(m.IsBannerLoaded("mbn"));
  EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "paid"}));
}

TEST_F(AdSimulationTest, NativeAdPartsRegistrationAndClicks) {
  AdNetworkService& n = sim_->network();
  n.Initialize(nullptr);
  Advance(0.02);
  std::shared_ptr<NativeAd> ad;
  n.LoadNative("nat", {}, [&](NativeLoadResult r) { ad = r.ad; });
  Advance(0.5);
  ASSERT_TRUE(ad);
  EXPECT_FALSE(ad->Headline().empty());
  EXPECT_EQ(ad->CallToAction(), "") << "the inventory gives this ad no call to action";
  EXPECT_TRUE(ad->Images().empty());
  // An assertion that stops the test, because the next line dereferences the logo.
  ASSERT_TRUE(ad->AdChoicesLogo());
  EXPECT_GT(ad->AdChoicesLogo()->width, 0);
  int impressions = 0;
  int clicks = 0;
  NativeAdEvents e;
  e.onImpression = [&] { ++impressions; };
  e.onClicked = [&] { ++clicks; };
  ad->SetEvents(e);
  EXPECT_FALSE(ad->Click(NativeAsset::Headline)) << "not registered yet";
  EXPECT_TRUE(ad->RegisterView(NativeAsset::Headline, "txtTitle"));
  EXPECT_TRUE(ad->RegisterView(NativeAsset::Body, "txtDes"));
  EXPECT_TRUE(ad->Click(NativeAsset::Headline));
  // Image was never registered, so its click is refused and the count below stays at 1. Two
  // registered views still make a single impression.
  EXPECT_FALSE(ad->Click(NativeAsset::Image));
  Advance(0.02);
  EXPECT_EQ(impressions, 1);
  EXPECT_EQ(clicks, 1);
  ad->Destroy();
  EXPECT_TRUE(ad->IsDestroyed());
  EXPECT_FALSE(ad->RegisterView(NativeAsset::Body, "txtDes"));
}

TEST_F(AdSimulationTest, MalformedInventoryKeepsBuiltInValuesWithALogLine) {
  perFrame = nullptr;
  AdSimulation sim(clock_, 1);
  EXPECT_FALSE(sim.LoadInventoryText("{broken"));
  EXPECT_TRUE(LogContains("ad inventory"));
  // A member of the wrong type does not fail the load. It is logged by its full path and the
  // built-in fill of 1.0 stays, whereas text that cannot be parsed returns false.
  EXPECT_TRUE(sim.LoadInventoryText(R"({"network": {"kinds": {"interstitial": {"fill": "x"}}}})"));
  EXPECT_TRUE(LogContains("network.kinds.interstitial.fill"));
  EXPECT_DOUBLE_EQ(sim.EntryFor(false, AdFormat::Interstitial, "u").fill, 1.0);
  EXPECT_FALSE(sim.LoadInventory(dir() / "missing.json"));
}

// The parser returns an empty string on success and otherwise a message naming the bad members.
TEST(AdsScenarioParseTest, ReadsMembersAndNamesTheBadOnes) {
  AdsScenario s;
  EXPECT_EQ(
      ParseAdsScenario(
          inspect::Json::parse(
              R"({"fill": true, "latency": 0.5, "revenue": 0.002, "close_after": 2, "reward": false})"),
          s),
      "");
  EXPECT_EQ(s.fill, true);
  EXPECT_EQ(s.latencySeconds, 0.5);
  EXPECT_EQ(s.revenue, 0.002);
  EXPECT_EQ(s.closeAfterSeconds, 2);
  EXPECT_EQ(s.reward, false);
  AdsScenario d;
  EXPECT_EQ(ParseAdsScenario(inspect::Json::object(), d), "");
  EXPECT_EQ(d.closeAfterSeconds, 1) << "close_after defaults to 1 s";
  // Each member is wrong in its own way: a number for a bool, a negative latency, text for a
  // number. All three must be named, so parsing cannot stop at the first.
  const std::string e =
      ParseAdsScenario(inspect::Json::parse(R"({"fill": 1, "latency": -2, "revenue": "x"})"), d);
  EXPECT_NE(e.find("fill"), std::string::npos);
  EXPECT_NE(e.find("latency"), std::string::npos);
  EXPECT_NE(e.find("revenue"), std::string::npos);
}

}  // namespace
}  // namespace rt::testing
