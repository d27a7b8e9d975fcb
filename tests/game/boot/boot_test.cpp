// The loading scene's start-up end to end: the real scene, the real services (bundled
// document, a dead server, a garbage file) or a remote service that never answers.

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "content/scenes/scenes.h"
#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/ads/ads_control.h"
#include "game/ads/ads_manager.h"
#include "game/boot/data_manager.h"
#include "game/boot/init_remote_plus_ads.h"
#include "game/config/remote_config_controller.h"
#include "game/services/firebase_analytics_control.h"
#include "tests/game/config/fake_remote_config.h"
#include "tests/game/services/game_services_fixture.h"

namespace game::testing {
namespace {

// Each test calls LoadBoot first: it fills screen and init, which stay null until then, and
// UntilPlayPanel needs the loading scene in place. UntilPlayPanel and PlayToCity then carry the
// run through the Play panel into the city. The tests read the two pointers only before the switch
// to the city, and a new LoadBoot looks them up again.
class BootTest : public GameServicesTest {
 protected:
  void SetUp() override {
    GameServicesTest::SetUp();
    content::RegisterScenes();
    // The city of this test is a bare placeholder: only the switch to it matters here.
    rt::SceneManager::Register(content::kCityScene, "City",
                               [](rt::Scene&) { rt::CreateObject("TestCity"); });
  }
  void LoadBoot() {
    engine().LoadSceneNow(content::kLoadingScene);
    screen = rt::FindFirst<DataManager>();
    init = rt::FindFirst<InitRemotePlusAds>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(init, nullptr);
  }
  /// Runs frames until the Play panel shows; a little wall time passes per frame so that real
  /// service threads get to answer. Returns the real seconds (game clock) it took.
  double UntilPlayPanel(double wallSeconds) {
    // Two clocks run here: the steady clock bounds the loop, so a boot that never finishes still
    // ends the test, while the game clock gives the returned duration that callers compare with
    // limits such as remoteWaitLimit.
    const double start = rt::Time::realAsDouble();
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!content::LoadingPlayControl().ready() && std::chrono::steady_clock::now() < deadline) {
      Frame();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // A fatal assertion needs a function returning void, so running out of time is recorded as a
    // failure and the elapsed time is still returned.
    EXPECT_TRUE(content::LoadingPlayControl().ready()) << "no Play panel";
    return rt::Time::realAsDouble() - start;
  }
  void PlayToCity() {
    ASSERT_TRUE(content::LoadingPlayControl().press());
    ASSERT_TRUE(RunUntil([] { return rt::SceneManager::GetActiveScene()->buildIndex() == 1; }, 5));
    EXPECT_NE(rt::FindObject("TestCity"), nullptr);
    // What the rest of the run reaches through the global instances survived the switch.
    EXPECT_NE(RemoteConfigController::instance, nullptr);
    EXPECT_NE(AdsControl::Instance, nullptr);
    EXPECT_NE(AdsManager::instance, nullptr);
    EXPECT_NE(FirebaseAnalyticsControl::Instance, nullptr);
  }

  DataManager* screen = nullptr;
  InitRemotePlusAds* init = nullptr;
};

TEST_F(BootTest, TheBundledConfigurationLeadsToPlayAndTheCity) {
  LoadBoot();
  EXPECT_FALSE(rt::FindObjectIncludingInactive("objChooseMap")->IsSelfActive());
  const double took = UntilPlayPanel(10);
  // The 10 passed above is only the wall-clock cut-off; the boot itself must take under 2 seconds
  // on the game clock.
  EXPECT_LT(took, 2.0);
  EXPECT_TRUE(Logged("Fetch completed"));
  EXPECT_TRUE(init->isInitRemote && init->isInitAds && init->isLoadedDone);
  EXPECT_FALSE(rt::FindObjectIncludingInactive("objLoading")->IsSelfActive());
  EXPECT_EQ(screen->target, 100.f);
  EXPECT_EQ(rt::Prefs::GetInt("FIRST_PLAY"), 1);
  EXPECT_TRUE(AdsControl::Instance->hasSettings);
  Run(1.0);
  EXPECT_FALSE(screen->currentTip.empty()) << "the first tip follows the first fade";

  PlayToCity();
  // PlayGoesThroughOnce counts this same line to tell how often Play went through.
  EXPECT_TRUE(Logged("Test"));
  EXPECT_EQ(Events("Screen_Lobby").size(), 1u);
}

TEST_F(BootTest, ADeadServerOrAGarbageFileEndsAsAFailedFetch) {
  // The process id in the name keeps test processes running at the same time from sharing one
  // file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("boot_garbage_" + std::to_string(::getpid()) + ".json");
  { std::ofstream(file) << "{\"gas\": 12, oops"; }
  for (const std::string& source : {std::string("http://127.0.0.1:9/"), file.string()}) {
    rt::Log::StartCapture();
    // The round before ended in the city with its global instances alive, so the engine is emptied
    // before services start on the next source.
    engine().Clear();
    StartServices(source);
    LoadBoot();
    UntilPlayPanel(15);
    EXPECT_TRUE(Logged("Fetch failed")) << source;
    // The garbage file holds a readable "gas": 12 before it breaks off, so 10 also shows that
    // nothing from a half-parsed document is applied.
    EXPECT_EQ(RemoteConfigController::instance->gas, 10) << "the authored value stays";
    PlayToCity();
  }
  std::filesystem::remove(file);
}

TEST_F(BootTest, ARemoteServiceThatNeverAnswersCannotHangTheBoot) {
  FakeRemoteConfig fake;
  fake.answer = false;
  LoadBoot();
  // The controller is reached through its global instance, so the fake goes in after LoadBoot, and
  // before UntilPlayPanel runs the first frames.
  RemoteConfigController::instance->service = &fake;
  init->remoteWaitLimit = 0.3f;
  const double took = UntilPlayPanel(5);
  // The lower bound shows that the boot really waited out the 0.3 second limit instead of skipping
  // the fetch; the upper bound is the 5 second cut-off inside UntilPlayPanel.
  EXPECT_GE(took, 0.3);
  EXPECT_TRUE(Logged("Fetch failed"));
  EXPECT_TRUE(LogContains("did not answer in time"));
  PlayToCity();
}

TEST_F(BootTest, WaitingForTheAppOpenAdCountsRealTimeEvenWhenGameTimeStands) {
  FakeRemoteConfig fake;
  fake.remote = {{"isWaitOpen", "1"}};
  LoadBoot();
  RemoteConfigController::instance->service = &fake;
  // App-open ads from nowhere: the first app-open load never ends.
  AdsControl::Instance->defaultData = R"({"typeMediation": 0, "typeOpenAds": 2,
      "maxSDKKey": "k", "idFA": "fa", "idRW": "rw"})";
  // With scaled time at a standstill, only a wait on real time can end. After 9 seconds the ads
  // are initialised but the boot still holds; the Play panel must then come within 2 more, so the
  // wait ends between about 9 and 11 seconds.
  rt::Time::SetScale(0.f);
  Run(9.0);
  EXPECT_TRUE(init->isInitAds);
  EXPECT_FALSE(init->isLoadedDone);
  EXPECT_FALSE(content::LoadingPlayControl().ready());
  ASSERT_TRUE(RunUntil([] { return content::LoadingPlayControl().ready(); }, 2.0));
  rt::Time::SetScale(1.f);
}

TEST_F(BootTest, PlayGoesThroughOnce) {
  LoadBoot();
  UntilPlayPanel(10);
  ASSERT_TRUE(content::LoadingPlayControl().press());
  EXPECT_FALSE(content::LoadingPlayControl().press()) << "the button no longer takes presses";
  // Calls the method directly, past the button that already refuses presses, so Play itself has to
  // ignore a repeat.
  screen->Play();
  int tests = 0;
  for (const auto& l : rt::Log::Captured()) tests += l.text == "Test";
  EXPECT_EQ(tests, 1);
  EXPECT_TRUE(rt::FindObjectIncludingInactive("loadingMap")->IsSelfActive());
  EXPECT_EQ(screen->count, 0.f);
  ASSERT_TRUE(RunUntil([] { return rt::SceneManager::GetActiveScene()->buildIndex() == 1; }, 5));
}

TEST_F(BootTest, TipsRotateWithoutAHoldAndAnEmptyListIsReported) {
  LoadBoot();
  screen->transDuration = 0.5f;  // below 1: the next fade starts at once
  screen->tips = {"a", "b"};
  Run(0.6);
  int changes = 0;
  // The baseline is taken after 0.6 seconds, longer than one 0.5 second transition. The loop then
  // samples every 0.25 seconds for 10 seconds, so changes counts differences between samples, and
  // a tip that changes and returns within one step goes unseen.
  std::string last = screen->currentTip;
  for (int i = 0; i < 40; ++i) {
    Run(0.25);
    if (screen->currentTip != last) ++changes;
    last = screen->currentTip;
    EXPECT_GE(screen->tipAlpha, 0.f);
    EXPECT_LE(screen->tipAlpha, 1.f);
  }
  EXPECT_GT(changes, 0);

  // This second component is given no tips, and the single frame below must be enough for it to
  // report that.
  auto& empty = rt::CreateObject("EmptyTips").Add<DataManager>();
  (void)empty;
  Frame();
  EXPECT_TRUE(Logged("the loading screen has no tips; the tip label stays empty"));
}

}  // namespace
}  // namespace game::testing
