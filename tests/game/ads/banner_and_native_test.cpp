// The ad network's banner and the native-ad loader with its view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/admob_banner.h"
#include "game/ads/ads_control.h"
#include "game/ads/native_admob_manager.h"
#include "game/ads/native_ui.h"
#include "game/config/remote_config_controller.h"
#include "tests/game/ads/fake_ad_services.h"
#include "tests/game/services/game_services_fixture.h"

namespace game::testing {
namespace {

// Runs the banner and the native loader against one FakeNetwork and checks what they request,
// when, and what the native view ends up with. SetUp puts both components and the facade on one
// object and points them at the same fake. The banner test answers its loads by raising the fake's
// events itself, while native loads are answered inside the call, so a test picks their outcome
// beforehand through network.nativeAd. Waits are measured or passed by running game time.
class BannerAndNativeTest : public GameServicesTest {
 protected:
  void SetUp() override {
    GameServicesTest::SetUp();
    rt::SceneObject& o = rt::CreateObject("Ads");
    ads = &o.Add<AdsControl>();
    banner = &o.Add<AdmobBanner>();
    native = &o.Add<NativeAdmobManager>();
    remote = &o.Add<RemoteConfigController>();
    banner->adsControl = ads;
    banner->networkService = &network;
    native->networkService = &network;
    ads->admobBanner = banner;
    ads->nativeAdmobManager = native;
    Frame();
  }
  void Native(const std::string& settings) {
    remote->ads_config_native = settings;
    native->InitNativeData();
  }

  FakeNetwork network;
  AdsControl* ads = nullptr;
  AdmobBanner* banner = nullptr;
  NativeAdmobManager* native = nullptr;
  RemoteConfigController* remote = nullptr;
};

TEST_F(BannerAndNativeTest, TheFirstBannerRequestIsCollapsibleAndFailuresRetryPlainWithBackOff) {
  banner->adUnitId = "bn";
  ads->banner_collab = 0;
  banner->LoadBannerAdMob();
  ASSERT_TRUE(network.banner);
  ASSERT_EQ(network.banner->requests.size(), 1u);
  EXPECT_EQ(network.banner->requests[0].extras.at("collapsible"), "bottom");
  EXPECT_FALSE(network.banner->showing) << "loaded hidden";

  std::vector<double> times;
  for (int k = 0; k < 7; ++k) {
    // The next failure is raised as soon as a retry has been recorded, so the gap between two
    // entries of times is exactly one back-off wait. After the second failure it is 4 s, then it
    // doubles to 64 s after the sixth and stays there after the seventh.
    const size_t before = network.banner->requests.size();
    network.banner->events.onLoadFailed(rt::AdError{});
    while (network.banner->requests.size() == before) Frame();
    times.push_back(rt::Time::gameAsDouble());
  }
  // times[k] follows the (k+1)-th failure in a row.
  const double expected[] = {0, 4, 8, 16, 32, 64, 64};
  // Starts at 1 because the wait after the first failure has no earlier entry to be measured from;
  // expected[0] only fills the slot.
  for (size_t k = 1; k < times.size(); ++k) {
    EXPECT_NEAR(times[k] - times[k - 1], expected[k], 0.05) << k;
  }
  EXPECT_TRUE(network.banner->requests.back().extras.empty()) << "a retry is a plain request";
  network.banner->events.onLoaded();
  EXPECT_EQ(banner->bannerRetryAttempt, 0);
  EXPECT_EQ(network.bannersCreated, 1) << "retries reuse the view";

  banner->ShowAdmobBanner();
  EXPECT_TRUE(banner->isShowing);
  EXPECT_TRUE(network.banner->showing);
  EXPECT_TRUE(Logged("_adUnitId bn"));
  banner->HiddenAdmobBanner();
  EXPECT_FALSE(network.banner->showing);

  // Settings with another unit: a new view replaces the old one.
  banner->adUnitId = "bn2";
  // CreateBanner overwrites network.banner, so the checks below read the new view and no longer
  // the one for "bn".
  banner->LoadBannerAdMob();
  EXPECT_EQ(network.bannersCreated, 2);
  EXPECT_EQ(network.banner->adUnitId(), "bn2");
  EXPECT_TRUE(Logged("Destroying banner view."));
}

TEST_F(BannerAndNativeTest, ABannerWithoutAUnitIsNeverCreated) {
  banner->LoadBannerAdMob();
  banner->ShowAdmobBanner();
  banner->HiddenAdmobBanner();
  EXPECT_EQ(network.bannersCreated, 0);
  EXPECT_FALSE(banner->isShowing);
  EXPECT_TRUE(Logged("_adUnitId "));
}

TEST_F(BannerAndNativeTest, FailingNativeUnitsArePassedFourTimesThenPausedBetweenPasses) {
  Native(R"({"isEnable": true, "timeDestroy": 10, "listId": ["n0", "n1"]})");
  EXPECT_FALSE(native->CheckNative());
  // With no ad set, the fake fails every unit within the call, so all four passes of two units,
  // eight requests, are over before CheckNative returns.
  EXPECT_EQ(network.nativeUnits,
            (std::vector<std::string>{"n0", "n1", "n0", "n1", "n0", "n1", "n0", "n1"}));
  EXPECT_TRUE(native->isWaitingLoad);
  EXPECT_FALSE(native->isLoadingNativeAds) << "every completion clears the request flag";
  native->RequestNativeAds();
  EXPECT_EQ(network.nativeUnits.size(), 8u) << "nothing is asked while pausing";
  Run(native->pauseSeconds - 1);
  EXPECT_EQ(network.nativeUnits.size(), 8u);
  // Together with the run above this ends 0.1 s past the pause. The pass after a pause is a single
  // one: 8 + 2 = 10 requests, not 16.
  Run(1.1);
  EXPECT_EQ(network.nativeUnits.size(), 10u) << "one more pass, then another pause";
  EXPECT_TRUE(native->isWaitingLoad);

  // The next pass fills: the loader holds the ad and the counters start over.
  network.nativeAd = std::make_shared<FakeNativeAd>();
  Run(native->pauseSeconds + 0.1);
  EXPECT_TRUE(native->HasNativeAd());
  EXPECT_EQ(native->indexContinue, 0);
  EXPECT_TRUE(native->CheckNative());
}

TEST_F(BannerAndNativeTest, EmptyNativeUnitsFailTheirStepSoTheLoaderNeverDies) {
  Native(R"({"isEnable": true, "listId": ["", "n1"]})");
  native->RequestNativeAds();
  EXPECT_FALSE(native->isLoadingNativeAds);
  EXPECT_TRUE(native->isWaitingLoad);
  for (const std::string& u : network.nativeUnits) EXPECT_EQ(u, "n1");
  // Four passes over two entries make eight steps, but the empty entry never reaches the network,
  // so just the four "n1" steps are recorded.
  EXPECT_EQ(network.nativeUnits.size(), 4u);

  // A valid configuration was read above, so this also checks that unusable settings clear it
  // instead of leaving the old one in force.
  Native("");
  EXPECT_FALSE(native->hasNativeConfig);
  EXPECT_FALSE(native->CheckNative());
  Native("not json");
  EXPECT_FALSE(native->hasNativeConfig);
}

TEST_F(BannerAndNativeTest, TheNativeViewFillsItsPartsAndReplacesAnOldAdWhenClosed) {
  Native(R"({"isEnable": true, "timeDestroy": 5, "listId": ["n0"]})");
  auto ad = std::make_shared<FakeNativeAd>();
  // The fake gives its pointer away with the first load; the test keeps its own to inspect the ad
  // afterwards.
  network.nativeAd = ad;
  ASSERT_FALSE(native->CheckNative());  // asks, and the fake answers at once
  ASSERT_TRUE(native->CheckNative());

  rt::SceneObject& view = rt::CreateObject("Card");
  auto label = [&view](const char* name) -> rt::SceneObject& {
    rt::SceneObject& o = rt::CreateObject(name, &view.transform());
    o.Add<rt::Text>();
    o.Add<rt::UiRect>();
    return o;
  };
  NativeUI& ui = view.Add<NativeUI>();
  ui.nativeAdmobManager = native;
  ui.txtTitle = &label("Title");
  ui.txtDes = &label("Body");
  ui.txtCallToAction = &label("Action");
  ui.adChoice = &label("Logo");
  ui.img = &label("Image");
  ui.Init(native->nativeAd);
  EXPECT_EQ(ui.TitleText(), "Title");
  EXPECT_EQ(ui.CallToActionText(), "GET IT!") << "no call to action in the ad";
  EXPECT_EQ(ui.adChoice->Get<rt::UiRect>()->sizeDelta.x, 80.f);
  const rt::Vector2 image = ui.img->Get<rt::UiRect>()->sizeDelta;
  // The fake's image is 1200 by 600. Filling the full height of 400 would make it 800 wide, over
  // the limit of 730, so the width is what bounds it: at most 730 by 365.
  EXPECT_NEAR(image.x / image.y, 2.0, 1e-4);
  EXPECT_LE(image.x, 730.f);
  EXPECT_LE(image.y, 400.f);
  EXPECT_EQ(ad->registered.size(), 5u);

  // Closed while the ad is young: it is kept. Closed later: replaced by a new request.
  ui.Deactive();
  EXPECT_FALSE(view.IsSelfActive());
  EXPECT_TRUE(native->HasNativeAd());
  // Passes the timeDestroy of 5 s; no game time was run before the first close. The fake has no
  // second ad to give, so the replacement request is recognised by the longer unit list and not by
  // a new ad.
  Run(5.1);
  ui.Init(native->nativeAd);
  ui.Deactive();
  EXPECT_TRUE(ad->destroyed);
  EXPECT_GT(network.nativeUnits.size(), 1u) << "a new ad is asked for";

  // No ad: the view closes at once.
  ui.Init(nullptr);
  EXPECT_FALSE(view.IsSelfActive());
}

}  // namespace
}  // namespace game::testing
