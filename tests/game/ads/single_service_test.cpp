// typeMediation 1 and 2: the mediation service on its own beside one of the ad network's
// loaders, compared by the facade; the loaders' walks and their pauses on game time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/ads/admob_auto_floor_manager.h"
#include "game/ads/admob_manual_manager.h"
#include "game/ads/ads_control.h"
#include "game/ads/ads_manager.h"
#include "game/ads/max_mediation.h"
#include "game/services/firebase_analytics_control.h"
#include "tests/game/ads/fake_ad_services.h"
#include "tests/game/services/game_services_fixture.h"

namespace game::testing {
namespace {

using rt::AdFormat;

class SingleServiceTest : public GameServicesTest {
 protected:
  void SetUp() override {
    GameServicesTest::SetUp();
    rt::SceneObject& o = rt::CreateObject("Ads");
    ads = &o.Add<AdsControl>();
    max = &o.Add<MaxMediation>();
    manual = &o.Add<AdmobManualManager>();
    floors = &o.Add<AdmobAutoFloorManager>();
    max->mediationService = &mediation;
    max->adsControl = ads;
    for (AdmobLoaderBase* l :
         {static_cast<AdmobLoaderBase*>(manual), static_cast<AdmobLoaderBase*>(floors)}) {
      l->networkService = &network;
      l->adsControl = ads;
    }
    ads->maxMediation = max;
    ads->admobManualManager = manual;
    ads->admobAutoFloorManager = floors;
    rt::SceneObject& blocker = rt::CreateObject("objBlockShowAds", &o.transform());
    blocker.SetActive(false);
    ads->objBlockShowAds = &blocker;
    Frame();
  }
  /// Settings of `type` with `extra` members (a JSON fragment starting with a comma).
  static std::string Settings(int type, const std::string& extra) {
    return "{\"typeMediation\": " + std::to_string(type) +
           ", \"maxSDKKey\": \"key\", \"idFA\": \"fa\", \"idRW\": \"rw\", \"idBN\": \"bn\", "
           "\"idOpenAds\": \"open\"" +
           extra + "}";
  }
  void Start(int type, const std::string& extra) {
    ads->Init(Settings(type, extra));
    mediation.FinishStart();
    network.FinishStart();
  }
  /// Runs game time until the loader has asked for `count` loads of `format`; returns the game
  /// times at which each new load was asked (failing each one as it comes).
  std::vector<double> FailEach(AdFormat format, int count, double limit = 400) {
    std::vector<double> times;
    while (static_cast<int>(times.size()) < count && rt::Time::gameAsDouble() < limit) {
      if (network.Pending(format) > 0) {
        times.push_back(rt::Time::gameAsDouble());
        network.Fail(format);
      }
      Frame();
    }
    return times;
  }
  bool Blocked() const { return ads->objBlockShowAds->IsSelfActive(); }

  FakeMediation mediation;
  FakeNetwork network;
  AdsControl* ads = nullptr;
  MaxMediation* max = nullptr;
  AdmobManualManager* manual = nullptr;
  AdmobAutoFloorManager* floors = nullptr;
};

const std::string kManualLists =
    ", \"timeDelayLoad\": 5, \"listManualIDFA\": [{\"id\": \"f3\", \"value\": 3}, {\"id\": "
    "\"f9\", \"value\": 9}, {\"id\": \"f1\", \"value\": 1}], \"listManualIDRW\": [{\"id\": "
    "\"r4\", \"value\": 4}]";

TEST_F(SingleServiceTest, TheManualListCyclesFromTheTopAndASuccessSendsTheNextLoadBack) {
  Start(1, kManualLists);
  EXPECT_EQ(ads->runningMediation, 1);
  EXPECT_TRUE(Logged("_idFaMax fa"));
  EXPECT_FALSE(LogContains("key")) << "the SDK key is never logged";
  // Floors 1, 3, 9: the walk asks 9, 3, 1, 9, ... with the delay between failures.
  FailEach(AdFormat::Interstitial, 4);
  std::vector<std::string> units = network.UnitsOf(AdFormat::Interstitial);
  EXPECT_EQ(units, (std::vector<std::string>{"f9", "f3", "f1", "f9"}));
  while (network.Pending(AdFormat::Interstitial) == 0) Frame();
  auto ad = network.Fill(AdFormat::Interstitial);
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->adUnitId(), "f3");
  EXPECT_DOUBLE_EQ(manual->GetFA(), 0.003);
  EXPECT_EQ(manual->indexInList, 0);

  // The mediation interstitial pays less: the network ad is shown; its close asks from 9 again.
  mediation.Loaded(AdFormat::Interstitial, "fa", 0.002);
  int done = 0;
  ads->ShowFAAds([&done] { ++done; });
  EXPECT_TRUE(ad->shown);
  EXPECT_TRUE(ads->isShowingAds);
  EXPECT_TRUE(Logged("Showing interstitial ad."));
  ad->events.onClosed();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(ads->faShown);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(network.UnitsOf(AdFormat::Interstitial).back(), "f9");
  EXPECT_EQ(manual->GetFA(), -1);
}

TEST_F(SingleServiceTest, TheFacadePrefersTheHigherValueAndATieGoesToTheMediationService) {
  struct Case {
    double network;  // floor of the loaded network unit (per thousand)
    double mediation;
    bool mediationShown;
  } cases[] = {{4, 0.004, true}, {4, 0.003, false}, {4, 0.005, true}};
  bool first = true;
  for (const Case& c : cases) {
    if (!first) {
      TearDown();
      mediation = FakeMediation{};
      network = FakeNetwork{};
      SetUp();
    }
    first = false;
    const std::string floor = std::to_string(c.network);
    Start(1, ", \"listManualIDFA\": [{\"id\": \"f\", \"value\": " + floor +
                 "}], \"listManualIDRW\": [{\"id\": \"r\", \"value\": " + floor + "}]");
    auto fa = network.Fill(AdFormat::Interstitial);
    auto rw = network.Fill(AdFormat::Rewarded);
    mediation.Loaded(AdFormat::Interstitial, "fa", c.mediation);
    mediation.Loaded(AdFormat::Rewarded, "rw", c.mediation);
    ASSERT_TRUE(ads->CheckFA());
    ads->ShowFAAds([] {});
    EXPECT_EQ(fa->shown, !c.mediationShown) << c.mediation;
    EXPECT_EQ(mediation.shows, c.mediationShown ? 1 : 0) << c.mediation;
    if (c.mediationShown) {
      mediation.Listener(AdFormat::Interstitial).onHidden("fa", {});
    } else {
      fa->events.onClosed();
    }
    int rewards = 0;
    ASSERT_TRUE(ads->CheckRW());
    ASSERT_TRUE(ads->ShowReward([&rewards] { ++rewards; }));
    EXPECT_EQ(rw->shown, !c.mediationShown) << c.mediation;
    if (c.mediationShown) {
      mediation.Listener(AdFormat::Rewarded).onRewardReceived("rw", {}, {});
      mediation.Listener(AdFormat::Rewarded).onHidden("rw", {});
    } else {
      rw->reward(rt::AdReward{});
      rw->events.onClosed();
    }
    Frame();
    EXPECT_EQ(rewards, 1) << c.mediation;
  }
}

TEST_F(SingleServiceTest, TheFloorTiersWalkDownThenTheHighAndMediumUnitsThenPause) {
  Start(2,
        ", \"timeDelayLoad\": 3, \"timeDelayReload\": 30, \"dataAdmobAutoFloorFA\": "
        "{\"listManualID\": [{\"id\": \"f2\", \"value\": 2}, {\"id\": \"f6\", \"value\": 6}], "
        "\"idHi\": \"hi\", \"idMe\": \"me\"}");
  EXPECT_EQ(ads->runningMediation, 2);
  std::vector<double> t = FailEach(AdFormat::Interstitial, 5);
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(network.UnitsOf(AdFormat::Interstitial),
            (std::vector<std::string>{"f6", "f2", "hi", "me", "f6"}));
  // Each failure waits the configured 3 s until the back-off passes it (2, 4, 8, 16 ...); after
  // the medium unit's failure the walk then pauses the reload time before the top again.
  EXPECT_NEAR(t[1] - t[0], 3, 0.05);
  EXPECT_NEAR(t[2] - t[1], 4, 0.05);
  EXPECT_NEAR(t[3] - t[2], 8, 0.05);
  EXPECT_NEAR(t[4] - t[3], 16 + 30, 0.05);
  EXPECT_FALSE(floors->GetFA());
  EXPECT_FALSE(ads->CheckFA());
  // No rewarded ladder: nothing is ever asked for it, until a re-fetch brings one.
  EXPECT_TRUE(network.UnitsOf(AdFormat::Rewarded).empty());
  ads->ReInitAllData(Settings(2,
                              ", \"dataAdmobAutoFloorRW\": {\"listManualID\": [{\"id\": "
                              "\"r4\", \"value\": 4}]}"));
  EXPECT_EQ(network.UnitsOf(AdFormat::Rewarded), (std::vector<std::string>{"r4"}));
  EXPECT_EQ(network.Pending(AdFormat::Interstitial), 0) << "the running walk is left alone";
}

TEST_F(SingleServiceTest, MissingDelaysBackOffInsteadOfRetryingEveryFrame) {
  // No timeDelayLoad / timeDelayReload, an empty medium unit, a floor with an empty id.
  Start(2,
        ", \"dataAdmobAutoFloorRW\": {\"listManualID\": [{\"id\": \"\", \"value\": 5}], "
        "\"idHi\": \"hi\"}");
  std::vector<double> t;
  const double start = rt::Time::gameAsDouble();
  while (rt::Time::gameAsDouble() - start < 300) {
    if (network.Pending(AdFormat::Rewarded) > 0) {
      t.push_back(rt::Time::gameAsDouble());
      network.Fail(AdFormat::Rewarded);
    }
    Frame();
  }
  // Only "hi" is ever sent; the empty units fail their steps without a request.
  for (const std::string& u : network.UnitsOf(AdFormat::Rewarded)) EXPECT_EQ(u, "hi");
  ASSERT_GE(t.size(), 3u);
  for (size_t k = 1; k < t.size(); ++k) {
    EXPECT_GE(t[k] - t[k - 1], 2.0 - 1e-6) << k;
    EXPECT_LE(t[k] - t[k - 1], 4 * 64.0 + 0.1) << k;  // three failed steps and the pause
  }
  EXPECT_LT(t.size(), 20u) << "the walk backs off";
  EXPECT_TRUE(LogContains("rewarded ad unit of this step is empty"));
}

TEST_F(SingleServiceTest, TheManualRetriesDoubleUpTo64SecondsWithoutADelaySetting) {
  Start(1, ", \"listManualIDFA\": [{\"id\": \"f\", \"value\": 1}]");
  std::vector<double> t = FailEach(AdFormat::Interstitial, 9, 600);
  ASSERT_EQ(t.size(), 9u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (size_t k = 0; k < 8; ++k) EXPECT_NEAR(t[k + 1] - t[k], expected[k], 0.05) << k;
  // A fill resets the back-off.
  while (network.Pending(AdFormat::Interstitial) == 0) Frame();
  network.Fill(AdFormat::Interstitial);
  EXPECT_EQ(manual->retryAttemptFA, 0);
}

TEST_F(SingleServiceTest, MediationAdsServeAloneAndTheAppOpenWaitOutlastsItsFailures) {
  Start(2, "");
  EXPECT_EQ(mediation.LoadsOf(AdFormat::AppOpen), 1);
  mediation.Failed(AdFormat::AppOpen, "open");
  EXPECT_FALSE(ads->isLoadOpenAdsDone) << "a failed app-open load leaves the boot waiting";
  Run(2.05);
  EXPECT_EQ(mediation.LoadsOf(AdFormat::AppOpen), 2);
  mediation.Loaded(AdFormat::AppOpen, "open", 0.001);
  EXPECT_TRUE(ads->isLoadOpenAdsDone);
  ads->ShowOpenAds();
  EXPECT_TRUE(ads->isShowingAds);
  mediation.Listener(AdFormat::AppOpen).onHidden("open", {});
  EXPECT_FALSE(ads->isShowingAds);

  mediation.Loaded(AdFormat::Interstitial, "fa", 0.003);
  EXPECT_DOUBLE_EQ(max->GetFA(), 0.003);
  ASSERT_TRUE(ads->CheckFA());
  ads->ShowFAAds([] {});
  EXPECT_EQ(max->GetFA(), -1) << "shown: not ready until the next load";
  mediation.Listener(AdFormat::Interstitial).onHidden("fa", {});
  EXPECT_EQ(mediation.LoadsOf(AdFormat::Interstitial), 2);
  EXPECT_TRUE(ads->faShown);

  // Accepted, then it could not display: completed as not shown, and loaded again.
  mediation.Loaded(AdFormat::Interstitial, "fa", 0.003);
  int done = 0;
  ads->ShowFAAds([&done] { ++done; });
  mediation.Listener(AdFormat::Interstitial).onDisplayFailed("fa", {}, {});
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(ads->faShown);
  EXPECT_FALSE(ads->isShowingAds);
  EXPECT_EQ(mediation.LoadsOf(AdFormat::Interstitial), 3);

  // A second Init (a re-fetch) replaces the units but does not start the service again.
  ads->ReInitAllData(Settings(2, ""));
  EXPECT_EQ(mediation.starts, 1);
  EXPECT_EQ(ads->runningMediation, 2);
}

TEST_F(SingleServiceTest, ARefusedInterstitialIsReportedAsNotShown) {
  rt::SceneObject& policyObject = rt::CreateObject("Policy");
  policyObject.Add<FirebaseAnalyticsControl>();
  AdsManager& policy = policyObject.Add<AdsManager>();
  policy.adsControl = ads;
  policy.InitDataStructAds("{\"structAds\": {\"btnPlay\": {\"isShow\": true, \"timeShow\": 0}}}");
  Start(1, ", \"listManualIDFA\": [{\"id\": \"f\", \"value\": 1}]");
  mediation.Loaded(AdFormat::Interstitial, "fa", 0.001);
  Frame();
  ads->isShowingAds = true;  // an app-open ad is on screen meanwhile
  policy.ShowFAAfterCut(AdsPos::btnPlay, "btnPlay");
  EXPECT_FALSE(ads->faShown);
  EXPECT_FALSE(Blocked());
  std::vector<rt::AnalyticsEvent> events = Events("ads_status");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].ToJson()["params"]["ads_stat"], "False");
}

}  // namespace
}  // namespace game::testing
