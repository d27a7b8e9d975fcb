/*
 * Takes an interstitial from load to close with the overlay view attached: a scripted scenario
 * fills the request after a short delay, the mediation service loads and shows the ad, and the
 * view's panel and countdown text are checked before the view itself closes the ad.
 */
#include "game/ads/ad_overlay_view.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "tests/game/services/game_services_fixture.h"

namespace game::testing {
namespace {

class AdOverlayViewTest : public GameServicesTest {};

TEST_F(AdOverlayViewTest, ShowsTheAdOnScreenWithItsCountdownAndClosesIt) {
  rt::AdsScenario scenario;
  scenario.fill = true;
  scenario.latencySeconds = 0.1;
  scenario.closeAfterSeconds = 5;
  rt::Services::Ads().SetScenario(scenario);
  rt::SceneObject& o = rt::CreateObject("AdOverlay");
  auto& view = o.Add<AdOverlayView>();
  rt::SceneObject& panel = rt::CreateObject("AdOverlayPanel", &o.transform());
  panel.SetActive(false);
  view.panel = &panel;

  rt::AdMediationService& mediation = rt::Services::AdMediation();
  mediation.SetSdkKey("key");
  mediation.Initialize([](const rt::MediationSdkConfiguration&) {});
  Run(0.2);
  mediation.LoadAd(rt::AdFormat::Interstitial, "inter");
  ASSERT_TRUE(
      RunUntil([&] { return mediation.IsAdReady(rt::AdFormat::Interstitial, "inter"); }, 2));
  // A loaded ad must not open the panel; that waits for the show call below.
  Frame();
  EXPECT_FALSE(panel.IsSelfActive());
  ASSERT_TRUE(mediation.ShowAd(rt::AdFormat::Interstitial, "inter"));
  // 1.5 s into an ad that closes after 5 leaves 3.5 s, and the countdown gives 4, not 3.
  Run(1.5);
  EXPECT_TRUE(panel.IsSelfActive());
  EXPECT_EQ(view.countdownText, "Ad - closes in 4");
  view.Close();
  Frame();
  Frame();
  EXPECT_FALSE(panel.IsSelfActive());
  EXPECT_FALSE(rt::Services::AdScreen().IsShowing());
}

}  // namespace
}  // namespace game::testing
