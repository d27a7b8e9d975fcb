/*
 * Tests the policy that decides when an ad may be shown: a JSON table gives a position its switch
 * and cool-down, and one shared clock holds the time of the last interstitial. A request that is
 * due opens the break overlay, and after it the ad facade, the back end and the fake mediation
 * take over; closing the ad produces the ads_status event. SetUp wires this chain, starts the
 * services and loads the table but no ad, so a test calls Ready when it needs an interstitial.
 */
#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/ads/admob_vs_max_mediation_manager.h"
#include "game/ads/ads_break.h"
#include "game/ads/ads_control.h"
#include "game/config/remote_config_controller.h"
#include "game/services/firebase_analytics_control.h"
#include "tests/game/ads/fake_ad_services.h"
#include "tests/game/services/game_services_fixture.h"

namespace game::testing {
namespace {

class AdsManagerTest : public GameServicesTest {
 protected:
  void SetUp() override {
    GameServicesTest::SetUp();
    rt::CreateObject("Analytics").Add<FirebaseAnalyticsControl>();
    rt::SceneObject& o = rt::CreateObject("Ads");
    ads = &o.Add<AdsControl>();
    auto& backEnd = o.Add<AdmobVsMaxMediationManager>();
    backEnd.mediationService = &mediation;
    backEnd.networkService = &network;
    backEnd.adsControl = ads;
    ads->admobVsMaxMediationManager = &backEnd;
    policy = &o.Add<AdsManager>();
    policy->adsControl = ads;
    rt::SceneObject& cutObject = rt::CreateObject("AdsBreak", &o.transform());
    cutObject.SetActive(false);
    // The overlay and the policy point at each other: the policy opens the break, and the break
    // needs the policy when its time is up.
    cut = &cutObject.Add<AdsBreak>();
    cut->adsManager = policy;
    policy->adsCutter = cut;
    rt::SceneObject& noAd = rt::CreateObject("noAdPanel", &o.transform());
    noAd.SetActive(false);
    policy->noAdPanel = &noAd;
    Frame();
    ads->Init(R"({"typeMediation": 0, "maxSDKKey": "k", "idFA": "fa", "idRW": "rw"})");
    mediation.FinishStart();
    network.FinishStart();
    // timeShow is a cool-down in seconds. btnComplete may show at once, btnShop and btnPlay have
    // to wait, and btnBuy is switched off even though its cool-down is 0.
    policy->InitDataStructAds(R"({"structAds": {
        "btnComplete": {"isShow": true, "timeShow": 0},
        "btnShop": {"isShow": true, "timeShow": 30},
        "btnPlay": {"isShow": true, "timeShow": 60},
        "btnBuy": {"isShow": false, "timeShow": 0}}})");
  }
  void Ready() { mediation.Loaded(rt::AdFormat::Interstitial, "fa", 0.001); }
  /// ads_status events for `label` so far, as their "ads_stat" texts.
  static std::vector<std::string> Status(const std::string& label) {
    std::vector<std::string> out;
    for (const auto& e : Events("ads_status")) {
      if (std::get<std::string>(e.params[0].value) == label) {
        out.push_back(std::get<std::string>(e.params[1].value));
      }
    }
    return out;
  }
  /// Closes the interstitial on screen, as the player would.
  void CloseAd() {
    mediation.Listener(rt::AdFormat::Interstitial).onDisplayed("fa", {});
    mediation.Listener(rt::AdFormat::Interstitial).onHidden("fa", {});
  }

  FakeMediation mediation;
  FakeNetwork network;
  AdsControl* ads = nullptr;
  AdsManager* policy = nullptr;
  AdsBreak* cut = nullptr;
};

TEST_F(AdsManagerTest, TheTableAndTheSharedClockDecideWhetherAnAdIsOffered) {
  // Moves game time off zero, so that a recorded show time can be told from the initial 0.
  Run(1.0);
  Ready();
  // Absent, switched off, or inside its own cool-down: no ad and no event.
  for (auto [pos, label] : {std::pair{AdsPos::btnRide, "btnRide"},
                            {AdsPos::btnBuy, "btnBuy"},
                            {AdsPos::btnPlay, "btnPlay"},
                            {static_cast<AdsPos>(99), "x"}}) {
    // An ad is ready, so it is the table that refuses. btnPlay fails because about 1 s has passed
    // and it needs 60; the value 99 lies outside the table and must be turned down like an absent
    // row.
    policy->ShowForceAds(pos, label);
    EXPECT_TRUE(Status(label).empty()) << label;
  }
  EXPECT_EQ(policy->lastTiemShowAds, 0.f);
  EXPECT_TRUE(Logged("Force Ads"));

  // Due: the break overlay for 1.3 s of real time, then the interstitial.
  const float decided = rt::Time::game();
  policy->ShowForceAds(AdsPos::btnComplete, "btnComplete");
  EXPECT_EQ(policy->lastTiemShowAds, decided);
  EXPECT_TRUE(cut->IsOpen());
  EXPECT_EQ(cut->adsString1, "btnComplete");
  // 1.2 s stops just short of the 1.3 s break, and the further 0.2 s goes just past it.
  Run(1.2);
  EXPECT_TRUE(cut->IsOpen());
  EXPECT_EQ(mediation.shows, 0);
  Run(0.2);
  EXPECT_FALSE(cut->IsOpen());
  EXPECT_EQ(mediation.shows, 1);
  EXPECT_TRUE(Status("btnComplete").empty()) << "reported when the ad ends";
  CloseAd();
  EXPECT_EQ(Status("btnComplete"), std::vector<std::string>{"True"});

  // One ad restarts the clock of every position: btnShop (30 s) waits 30 s from that ad.
  Ready();
  // 20 s is short of 30 even with the 1.4 s of the break added, and the 30.5 s reached below is
  // enough even without it.
  Run(20);
  policy->ShowForceAds(AdsPos::btnShop, "btnShop");
  EXPECT_TRUE(Status("btnShop").empty());
  Run(10.5);
  policy->ShowForceAds(AdsPos::btnShop, "btnShop");
  EXPECT_TRUE(cut->IsOpen());
  Run(1.4);
  CloseAd();
  EXPECT_EQ(Status("btnShop"), std::vector<std::string>{"True"});
}

TEST_F(AdsManagerTest, NoInterstitialReadyIsReportedAndLeavesTheClockAlone) {
  Run(0.5);
  policy->ShowForceAds(AdsPos::btnComplete, "btnComplete");
  // A refusal is reported at once, with no break and no close to wait for.
  EXPECT_EQ(Status("btnComplete"), std::vector<std::string>{"False"});
  EXPECT_EQ(policy->lastTiemShowAds, 0.f);
  EXPECT_FALSE(cut->IsOpen());
  const auto e = Events("ads_status").back();
  ASSERT_EQ(e.params.size(), 4u);
  EXPECT_EQ(e.params[2].name, "ads_type");
  EXPECT_EQ(std::get<std::string>(e.params[2].value), "fa");

  Ready();  // the next press may show one at once
  policy->ShowForceAds(AdsPos::btnComplete, "btnComplete");
  EXPECT_TRUE(cut->IsOpen());
}

TEST_F(AdsManagerTest, RewardedAdsReportByPositionNameAndShowTheNoAdPanelWhenNoneIsReady) {
  int rewards = 0;
  policy->ShowRewaredAds([&rewards] { ++rewards; }, AdsPos::rwRent);
  // No label is passed for a rewarded ad, so the text in the event has to come from the position
  // itself.
  EXPECT_EQ(Status("rwRent"), std::vector<std::string>{"False"});
  EXPECT_TRUE(policy->noAdPanel->IsSelfActive());

  mediation.Loaded(rt::AdFormat::Rewarded, "rw", 0.002);
  policy->ShowRewaredAds([&rewards] { ++rewards; }, AdsPos::rwMoney);
  // The report is sent as soon as the show is accepted, before the ad has opened. An interstitial
  // is reported when it ends.
  EXPECT_EQ(Status("rwMoney"), std::vector<std::string>{"True"});
  const rt::MediationListener& l = mediation.Listener(rt::AdFormat::Rewarded);
  l.onDisplayed("rw", {});
  l.onRewardReceived("rw", {}, {});
  l.onHidden("rw", {});
  // The reward is handed out in a frame update, so the count is still 0 until this runs.
  Frame();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(policy->lastTiemShowAds, 0.f) << "rewarded ads have no cool-down";
}

TEST_F(AdsManagerTest, ResumingOffersTheAppOpenAdUnlessTheGamesOwnAdCausedThePause) {
  rt::SceneObject& r = rt::CreateObject("RemoteConfig");
  RemoteConfigController& remote = r.Add<RemoteConfigController>();
  remote.isShowOA = 1;
  mediation.Loaded(rt::AdFormat::AppOpen, "", 0.001);  // app-open unit of these settings is ""

  // The flag is up at the pause and down again before the resume. The policy therefore has to
  // remember what it saw when pausing; looking at the flag on resume would offer an ad here.
  ads->isShowingAds = true;  // the pause comes from the game's own interstitial
  engine().SendApplicationPause(true);
  ads->isShowingAds = false;
  engine().SendApplicationPause(false);
  EXPECT_EQ(mediation.shows, 0);
  EXPECT_TRUE(Logged("Pause"));

  engine().SendApplicationPause(true);
  engine().SendApplicationPause(false);
  EXPECT_EQ(mediation.shows, 1);

  // "isShowOA" 2 means never.
  remote.isShowOA = 2;
  // The app-open ad above was shown but not closed. Clearing the flag and loading another ad
  // leaves isShowOA as the one reason for the count to stay at 1.
  ads->isShowingAds = false;
  mediation.Loaded(rt::AdFormat::AppOpen, "", 0.001);
  engine().SendApplicationPause(true);
  engine().SendApplicationPause(false);
  EXPECT_EQ(mediation.shows, 1);
}

TEST_F(AdsManagerTest, BannersFollowTheBannerRow) {
  policy->InitDataStructAds(R"({"structAds": {}})");
  EXPECT_FALSE(policy->structAds.configBanner.isShow);
  const size_t before = engine().routines().Count();
  policy->ShowFirstBanner();
  // The routine count is the evidence: a banner that is switched off must not leave a routine
  // waiting for it.
  EXPECT_EQ(engine().routines().Count(), before) << "no banner row: no banner in the run";
  // Unreadable text gives an empty table, which turns interstitials off for the positions instead
  // of keeping the earlier rows.
  policy->InitDataStructAds("definitely not json");
  EXPECT_TRUE(policy->structAds.structAds.empty());
}

}  // namespace
}  // namespace game::testing
