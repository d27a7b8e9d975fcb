/*
 * Tests the facade the game calls for ads, with a real back end on top of fake services. Settings
 * come from the remote text, the stored copy or the default and decide which back end runs. An
 * interstitial request raises a blocker and ends through the mediation listener or a timeout,
 * which runs the caller's completion. A reward takes one more step: the callback marks it and a
 * frame update runs the action. StartWithAdsReady keeps the order the show tests rely on: Init,
 * service starts, then loads.
 */
#include "game/ads/ads_control.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/ads/admob_vs_max_mediation_manager.h"
#include "tests/game/ads/fake_ad_services.h"
#include "tests/game/services/game_services_fixture.h"

namespace game::testing {
namespace {

// The cases write and read the stored copy under this key directly, so it has to match the one
// AdsControl uses.
constexpr const char* kStoreKey = "data_adsconfig_default";

class AdsControlTest : public GameServicesTest {
 protected:
  void SetUp() override {
    GameServicesTest::SetUp();
    rt::SceneObject& o = rt::CreateObject("Ads");
    ads = &o.Add<AdsControl>();
    backEnd = &o.Add<AdmobVsMaxMediationManager>();
    backEnd->mediationService = &mediation;
    backEnd->networkService = &network;
    backEnd->adsControl = ads;
    ads->admobVsMaxMediationManager = backEnd;
    rt::SceneObject& blocker = rt::CreateObject("objBlockShowAds", &o.transform());
    blocker.SetActive(false);
    ads->objBlockShowAds = &blocker;
    ads->defaultData = Settings("default");
    Frame();
  }
  // The key ends up in maxSDKKey, which lets a test tell which of several settings texts won. Type
  // 0 selects the back end wired in SetUp; type 3 selects none.
  static std::string Settings(const std::string& key, int type = 0) {
    return "{\"typeMediation\": " + std::to_string(type) + ", \"maxSDKKey\": \"" + key +
           "\", \"idFA\": \"fa\", \"idRW\": \"rw\", \"idOpenAds\": \"open\"}";
  }
  /// Starts both services of the back end with the interstitial and rewarded ads loaded.
  void StartWithAdsReady() {
    ads->Init(Settings("remote"));
    mediation.FinishStart();
    network.FinishStart();
    mediation.Loaded(rt::AdFormat::Interstitial, "fa", 0.001);
    mediation.Loaded(rt::AdFormat::Rewarded, "rw", 0.001);
  }
  bool Blocked() const { return ads->objBlockShowAds->IsSelfActive(); }

  FakeMediation mediation;
  FakeNetwork network;
  AdsControl* ads = nullptr;
  AdmobVsMaxMediationManager* backEnd = nullptr;
};

TEST_F(AdsControlTest, SettingsFallBackFromRemoteToTheStoredCopyToTheAuthoredDefault) {
  struct Case {
    const char* name;
    std::string remote;
    std::string stored;  // "" = nothing stored
    std::string defaultData;
    bool settings;
    std::string used;         // maxSDKKey of the settings in force
    std::string storedAfter;  // what the store holds afterwards
  } cases[] = {
      {"first run, remote empty", "", "", Settings("default"), true, "default", ""},
      {"remote good", Settings("remote"), "", Settings("default"), true, "remote",
       Settings("remote")},
      {"remote empty, stored copy", "", Settings("stored"), Settings("default"), true, "stored",
       Settings("stored")},
      {"remote null", "null", Settings("stored"), Settings("default"), true, "stored",
       Settings("stored")},
      {"remote malformed keeps the stored copy", "{\"typeMediation\": ", Settings("stored"),
       Settings("default"), true, "stored", Settings("stored")},
      {"remote an array", "[1]", "", Settings("default"), true, "default", ""},
      {"stored copy damaged", "", "garbage{", Settings("default"), true, "default", "garbage{"},
      {"nothing readable", "garbage", "", "also garbage", false, "", ""},
  };
  for (const Case& c : cases) {
    // The store outlives the AdsControl of a case, so it is emptied first; otherwise the "remote
    // good" copy would serve the later cases that expect the default.
    rt::Prefs::DeleteAll();
    if (!c.stored.empty()) rt::Prefs::SetString(kStoreKey, c.stored);
    rt::SceneObject& o = rt::CreateObject(c.name);
    AdsControl& a = o.Add<AdsControl>();
    a.defaultData = c.defaultData;
    a.Init(c.remote);
    EXPECT_TRUE(a.isInit) << c.name;
    EXPECT_EQ(a.hasSettings, c.settings) << c.name;
    if (c.settings) {
      EXPECT_EQ(a.dataAdsMediationConfig.maxSDKKey, c.used) << c.name;
    }
    // A remote text replaces the stored copy once it has been read as settings. Empty, null and
    // malformed ones leave the store alone, and a damaged copy such as "garbage{" is not erased
    // either.
    EXPECT_EQ(rt::Prefs::GetString(kStoreKey), c.storedAfter) << c.name;
    if (!c.settings) {
      EXPECT_TRUE(a.isLoadOpenAdsDone) << "the boot must not wait for an app-open ad";
      EXPECT_FALSE(a.CheckFA());
      EXPECT_FALSE(a.CheckRW());
      bool ran = false;
      a.ShowFAAds([&ran] { ran = true; });
      EXPECT_TRUE(ran) << "no settings: the completion runs at once";
    }
    a.Init(Settings("second"));
    EXPECT_NE(a.dataAdsMediationConfig.maxSDKKey, "second") << "Init reads once only";
    rt::Destroy(&o);
    Frame();
  }
}

TEST_F(AdsControlTest, AnUnknownBackEndRunsWithoutAds) {
  // This goes straight to ReInitAllData, past the stored copy and the default, so type 3 is
  // certain to be the one in force.
  ads->ReInitAllData(Settings("k", 3));
  EXPECT_TRUE(Logged("typeMediation 3: no ads this run"));
  EXPECT_TRUE(ads->isLoadOpenAdsDone);
  EXPECT_FALSE(ads->CheckFA());
  EXPECT_FALSE(ads->CheckRW());
  EXPECT_FALSE(ads->ShowReward([] {}));
  // With no back end these two calls have to return quietly; the start count below confirms that
  // they did not wake the mediation service.
  ads->ShowOpenAds();
  ads->ShowBanner();
  EXPECT_EQ(mediation.starts, 0);
}

TEST_F(AdsControlTest, TheBlockerComesDownWhenNothingShows) {
  StartWithAdsReady();
  int done = 0;
  // The back end accepts nothing: blocker down and the completion at once.
  mediation.showAccepted = false;
  ads->ShowFAAds([&done] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Blocked());
  EXPECT_FALSE(ads->isShowingAds);

  // Accepted, but the ad never opens: the safety net lowers the blocker in real time.
  mediation.showAccepted = true;
  ads->ShowFAAds([&done] { ++done; });
  EXPECT_TRUE(Blocked());
  EXPECT_EQ(done, 1);
  // The timeout also counts as the end of the request: done goes from 1 to 2 without any callback
  // from the ad, so the game is not left waiting.
  Run(ads->blockerSafetySeconds + 0.1);
  EXPECT_FALSE(Blocked());
  EXPECT_FALSE(ads->isShowingAds);
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(LogContains("no ad opened after the show request"));

  // An ad that opens and closes normally is left to its own close.
  mediation.Loaded(rt::AdFormat::Interstitial, "fa", 0.001);
  ads->ShowFAAds([&done] { ++done; });
  // Being displayed disarms the timeout. The blocker then stays up past blockerSafetySeconds, and
  // onHidden is what lowers it and takes done from 2 to 3.
  mediation.Listener(rt::AdFormat::Interstitial).onDisplayed("fa", {});
  Run(ads->blockerSafetySeconds + 0.1);
  EXPECT_TRUE(Blocked());
  EXPECT_EQ(done, 2);
  mediation.Listener(rt::AdFormat::Interstitial).onHidden("fa", {});
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(done, 3);
  EXPECT_TRUE(Logged("Interstitial dismissed"));
}

TEST_F(AdsControlTest, AnInterstitialRequestWithNothingReadyCompletesAsNotShown) {
  ads->Init(Settings("remote"));
  mediation.FinishStart();
  network.FinishStart();
  int done = 0;
  ads->ShowFAAds([&done] { ++done; });
  EXPECT_EQ(done, 1) << "the request is not left pending";
  // The completion runs whether or not an ad was seen; faShown is what tells the two apart.
  EXPECT_FALSE(ads->faShown);
  EXPECT_FALSE(Blocked());
}

TEST_F(AdsControlTest, ARewardRunsOnceInAFrameUpdateAndOnlyForItsOwnAd) {
  StartWithAdsReady();
  int first = 0, second = 0;
  ASSERT_TRUE(ads->CheckRW());
  ASSERT_TRUE(ads->ShowReward([&first] { ++first; }));
  EXPECT_TRUE(ads->isShowingAds);

  // While it is on screen a second request is refused and the first action stays.
  EXPECT_FALSE(ads->CheckRW());
  EXPECT_FALSE(ads->ShowReward([&second] { ++second; }));
  EXPECT_TRUE(LogContains("the rewarded ad request is refused"));

  const rt::MediationListener& l = mediation.Listener(rt::AdFormat::Rewarded);
  l.onDisplayed("rw", {});
  l.onRewardReceived("rw", {}, {});
  EXPECT_EQ(first, 0) << "the reward waits for the frame update";
  // The ad closes after the reward was marked but before a frame has run it. Closing must keep an
  // earned action, while the early close further down drops an unearned one.
  l.onHidden("rw", {});
  Frame();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // A second frame shows that the mark was cleared along with the action; if it stayed set, the
  // player would be paid again.
  Frame();
  EXPECT_EQ(first, 1);

  // Closed early: no reward, and the action is dropped with its ad.
  mediation.Loaded(rt::AdFormat::Rewarded, "rw", 0.001);
  ASSERT_TRUE(ads->ShowReward([&second] { ++second; }));
  l.onHidden("rw", {});
  ads->isGetReward = true;  // a stray reward later must not run it
  Frame();
  EXPECT_EQ(second, 0);
}

TEST_F(AdsControlTest, ReInitialisingIsIdempotentAndAReplacedBackEndIsStopped) {
  StartWithAdsReady();
  // Two more rounds on top of the first: handlers that piled up instead of being replaced would
  // report a single payment several times.
  ads->ReInitAllData(Settings("remote"));
  ads->ReInitAllData(Settings("remote"));
  mediation.FinishStart();
  network.FinishStart();
  // One paid impression: one report, however often the ads were re-initialised.
  rt::MediationAdInfo info;
  info.adUnitIdentifier = "fa";
  info.adFormat = "INTER";
  info.revenue = 0.002;
  mediation.Listener(rt::AdFormat::Interstitial).onRevenuePaid("fa", info);
  EXPECT_EQ(Events("ad_impression").size(), 1u);

  // New settings name another back end: the old one lets go of every handler.
  ads->ReInitAllData(Settings("remote", 3));
  // -1 stands for no running back end.
  EXPECT_EQ(ads->runningMediation, -1);
  EXPECT_FALSE(mediation.Listener(rt::AdFormat::Interstitial).onRevenuePaid);
  EXPECT_FALSE(backEnd->initMax);
  EXPECT_FALSE(ads->CheckFA());
}

TEST_F(AdsControlTest, TheFirstBannerRoutineEndsWhenNoServiceCanServeOne) {
  struct Case {
    int bannerType;
    // Whether the routine is gone two frames after it was started.
    bool ends;
  } cases[] = {{0, false}, {2, true}, {-1, true}};
  for (const Case& c : cases) {
    // The flags are set by hand instead of through Init, so the cases differ in banner_type alone.
    // With isCanShowBanner false, type 0 keeps its routine waiting, while 2 and -1 have nothing to
    // wait for.
    ads->isInit = true;
    ads->hasSettings = true;
    ads->isCanShowBanner = false;
    ads->banner_type = c.bannerType;
    // Compared with the count just before the call, since other routines may be running in the
    // engine.
    const size_t before = engine().routines().Count();
    ads->ShowBannerFirstGame();
    Frame();
    Frame();
    EXPECT_EQ(engine().routines().Count() == before, c.ends) << c.bannerType;
    // Ends the routine that type 0 leaves behind, so that it cannot drop out during the next case
    // and upset its count.
    ads->StopRoutines();
  }
}

}  // namespace
}  // namespace game::testing
