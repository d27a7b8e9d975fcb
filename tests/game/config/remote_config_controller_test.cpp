#include "game/config/remote_config_controller.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/ads/ads_control.h"
#include "tests/game/config/fake_remote_config.h"
#include "tests/game/services/game_services_fixture.h"

namespace game::testing {
namespace {

class RemoteConfigControllerTest : public GameServicesTest {
 protected:
  void SetUp() override {
    GameServicesTest::SetUp();
    rt::SceneObject& o = rt::CreateObject("RemoteConfig");
    remote = &o.Add<RemoteConfigController>();
    remote->service = &fake;
    remote->gas = 10;
    remote->dayTime = 20;
    remote->dataAdsConfig = "authored table";
    Frame();  // start
  }
  /// Runs the start-up until the controller reports ready (bounded).
  void Boot() {
    remote->Init();
    ASSERT_TRUE(RunUntil([this] { return remote->isInit && !remote->isFetching; }, 5));
  }

  FakeRemoteConfig fake;
  RemoteConfigController* remote = nullptr;
};

TEST_F(RemoteConfigControllerTest, CopiesEachKeyByTheNetRule) {
  fake.remote = {
      {"gas", "12.9"},    // truncated toward zero
      {"isShowOA", "2"},  // kept as 2: only 1 enables app-open ads
      {"value_impress_ads", "-3.7"},
      {"dayTime", ""},            // empty: keeps the field
      {"timeCountBreak", "abc"},  // not a number: keeps the field, with a log line
      {"banner_type", "1e300"},   // out of range for a whole number: keeps the field
      {"isWaitOpen", "12abc"},    // partly numeric: keeps the field
      {"dataAdsConfig", ""},      // empty text keeps the authored table
      {"my_mediation", "{\"typeMediation\": 0}"},
  };
  remote->timeCountBreak = 90;
  remote->banner_type = 0;
  remote->isWaitOpen = 0;
  Boot();
  EXPECT_TRUE(Logged("Init RemoteConfig"));
  EXPECT_TRUE(Logged("Fetch completed"));
  EXPECT_TRUE(remote->IsFetch);
  EXPECT_EQ(remote->gas, 12);
  EXPECT_EQ(remote->isShowOA, 2);
  EXPECT_EQ(remote->value_impress_ads, -3);
  EXPECT_EQ(remote->dayTime, 20);
  EXPECT_EQ(remote->timeCountBreak, 90);
  EXPECT_EQ(remote->banner_type, 0);
  EXPECT_EQ(remote->isWaitOpen, 0);
  EXPECT_EQ(remote->dataAdsConfig, "authored table");
  EXPECT_EQ(remote->my_mediation, "{\"typeMediation\": 0}");
  EXPECT_EQ(remote->value_super_impression_ads, 1);  // absent on the server
  EXPECT_TRUE(LogContains("'timeCountBreak' = 'abc' is not a number; keeping 90"));
  EXPECT_TRUE(LogContains("'banner_type' = '1e300' is out of range"));
}

TEST_F(RemoteConfigControllerTest, EveryFailedOutcomeStillReportsReadyWithTheDefaults) {
  struct Case {
    rt::DependencyStatus dependency;
    rt::FetchStatus fetch;
    const char* line;
  } cases[] = {
      {rt::DependencyStatus::Unavailable, rt::FetchStatus::Succeeded, "Remote load failed"},
      {rt::DependencyStatus::Available, rt::FetchStatus::Failed, "Fetch failed"},
      {rt::DependencyStatus::Available, rt::FetchStatus::Cancelled, "Fetch failed"},
  };
  for (const Case& c : cases) {
    rt::Log::StartCapture();
    fake.dependency = c.dependency;
    fake.fetchResult = c.fetch;
    fake.remote = {{"gas", "99"}};
    remote->isInit = false;
    Boot();
    EXPECT_TRUE(Logged(c.line)) << c.line;
    EXPECT_FALSE(remote->IsFetch) << c.line;
    EXPECT_EQ(remote->gas, 10) << c.line;
  }
}

TEST_F(RemoteConfigControllerTest, WaitsForTheActivationBeforeCopying) {
  fake.remote = {{"dayTime", "7"}};
  fake.activation = FakeRemoteConfig::Activation::WhenReported;
  Boot();
  EXPECT_EQ(remote->dayTime, 7);

  // An activation that never reports: the values are copied after the bounded wait.
  rt::Log::StartCapture();
  fake.remote = {{"dayTime", "8"}};
  fake.activation = FakeRemoteConfig::Activation::Never;
  remote->isInit = false;
  remote->Init();
  Run(1.0);
  EXPECT_TRUE(remote->isFetching);
  EXPECT_FALSE(remote->isInit);
  ASSERT_TRUE(RunUntil([this] { return remote->isInit; }, 3));
  EXPECT_TRUE(LogContains("activation did not report in time"));
  EXPECT_FALSE(remote->isFetching);
}

TEST_F(RemoteConfigControllerTest, AnAnswerAfterTheBootGaveUpChangesNothing) {
  fake.answer = false;
  fake.remote = {{"dayTime", "7"}};
  remote->Init();
  Run(0.5);
  ASSERT_TRUE(fake.heldCheck);
  EXPECT_FALSE(remote->isInit);
  remote->GiveUpFetch();
  EXPECT_TRUE(remote->isInit);
  EXPECT_FALSE(remote->isFetching);
  EXPECT_TRUE(Logged("Fetch failed"));

  fake.answer = true;
  fake.heldCheck();  // the service answers late: available, then a good fetch
  Run(0.5);
  EXPECT_EQ(fake.fetches, 0);
  EXPECT_EQ(remote->dayTime, 20);
  EXPECT_FALSE(remote->IsFetch);
  EXPECT_TRUE(LogContains("the answer is ignored"));
}

TEST_F(RemoteConfigControllerTest, RegainedFocusRetriesOnlyAfterAFailedStart) {
  rt::SceneObject& adsObject = rt::CreateObject("Ads");
  AdsControl& ads = adsObject.Add<AdsControl>();
  Frame();

  // Focus during the start-up does nothing.
  fake.answer = false;
  remote->Init();
  engine().SendApplicationFocus(true);
  EXPECT_EQ(fake.checks, 1);

  fake.answer = true;
  fake.fetchResult = rt::FetchStatus::Failed;
  fake.heldCheck();
  Run(0.2);
  fake.heldCheck = nullptr;
  ASSERT_TRUE(remote->isInit);
  ASSERT_FALSE(remote->IsFetch);

  // Failed start + focus: Reinit, and on success the ads facade reads the new settings.
  fake.fetchResult = rt::FetchStatus::Succeeded;
  fake.remote = {{"dayTime", "9"}, {"my_mediation", "{\"typeMediation\": 3}"}};
  engine().SendApplicationFocus(false);
  EXPECT_EQ(fake.checks, 1) << "losing focus does nothing";
  engine().SendApplicationFocus(true);
  ASSERT_TRUE(RunUntil([this] { return !remote->isFetching; }, 3));
  EXPECT_TRUE(Logged("Reinit RemoteConfig"));
  EXPECT_TRUE(Logged("Remote Reload true"));
  EXPECT_TRUE(Logged("ReFetch completed"));
  EXPECT_EQ(remote->dayTime, 9);
  EXPECT_TRUE(ads.isInit);
  EXPECT_EQ(ads.dataAdsMediationConfig.typeMediation, 3);
  EXPECT_EQ(rt::Prefs::GetString("data_adsconfig_default"), "{\"typeMediation\": 3}");

  // After a good fetch, focus no longer fetches.
  const int fetches = fake.fetches;
  engine().SendApplicationFocus(true);
  Run(0.2);
  EXPECT_EQ(fake.fetches, fetches);
}

}  // namespace
}  // namespace game::testing
