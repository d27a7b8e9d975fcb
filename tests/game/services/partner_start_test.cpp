// The start-up of the in-game ad placement SDK and of the social SDK.

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/services/facebook.h"
#include "game/services/gadsme_manager.h"
#include "tests/game/services/game_services_fixture.h"

namespace game::testing {
namespace {

class PartnerStartTest : public GameServicesTest {};

TEST_F(PartnerStartTest, ThePlacementSdkGetsAllSixteenHandlersBeforeItStarts) {
  rt::SceneObject& o = rt::CreateObject("Partners");
  auto& gadsme = o.Add<GadsmeManager>();
  // Instance is already set when Add returns, before a frame has run.
  EXPECT_EQ(GadsmeManager::Instance, &gadsme);
  Frame();
  auto& sdk = dynamic_cast<rt::EmbeddedAdPlacement&>(rt::Services::AdPlacement());
  EXPECT_EQ(sdk.handlersRegistered, 16);
  EXPECT_TRUE(sdk.initialized);
  EXPECT_TRUE(Logged("Gadsme init done"));
  sdk.RaiseAllEvents();  // every handler is there and does nothing
  rt::Destroy(&o);
  // The frame after Destroy carries out the removal, and with it Instance is cleared.
  Frame();
  EXPECT_EQ(GadsmeManager::Instance, nullptr);
}

TEST_F(PartnerStartTest, TheSocialSdkReportsActivationAndStopsTimeWhileItCoversTheGame) {
  rt::EmbeddedSocial& social = rt::Services::EmbeddedSocialSdk();
  // Set before the component exists, because the component starts the SDK during the frames that
  // follow.
  social.failInit = true;
  rt::CreateObject("Failing").Add<facebook>();
  Frame();
  // The fixture hands service work to the main-thread queue at the end of a frame, so the SDK's
  // answer needs a second frame to be handled.
  Frame();
  EXPECT_TRUE(Logged("Failed to Initialize the social SDK"));
  EXPECT_EQ(social.activations, 0);
  EXPECT_EQ(rt::Time::scale(), 1.f) << "the game runs on normally";

  social.failInit = false;
  rt::CreateObject("Working").Add<facebook>();
  Frame();
  Frame();
  EXPECT_EQ(social.activations, 1);
  rt::Time::SetScale(0.5f);  // slowed by something else before
  social.SimulateVisibility(false);
  Frame();
  EXPECT_EQ(rt::Time::scale(), 0.f);
  social.SimulateVisibility(true);
  Frame();
  // Showing the game again sets the scale to 1 and does not bring back the 0.5 from before, so a
  // slowdown active at that moment is lost.
  EXPECT_EQ(rt::Time::scale(), 1.f);
  EXPECT_TRUE(Logged("Social SDK: game hidden, time stopped"));
}

}  // namespace
}  // namespace game::testing
