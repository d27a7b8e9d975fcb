// The first-time hints: which overlay each call shows or hides, the store keys that make each
// step once-only across restarts, and the analytics starts and ends.

#include "game/ui/tut_control.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/services/firebase_analytics_control.h"
#include "tests/game/services/game_services_fixture.h"

namespace game::testing {
namespace {

class TutControlTest : public GameServicesTest {
 protected:
  void SetUp() override {
    GameServicesTest::SetUp();
    rt::CreateObject("Analytics").Add<FirebaseAnalyticsControl>();
    Frame();
    Build();
  }
  // The tutorial with its overlays, as the city builds it (again for a "restart").
  void Build() {
    if (tut) rt::Destroy(&tut->object());
    for (auto* name : {"MoveToBike", "GetOnBike", "OpenPhone", "ClosePhone", "SwitchCam",
                       "InteractBtnShop", "midnightTut"}) {
      hints[name] = &rt::CreateObject(name);
    }
    rt::SceneObject& accept = rt::CreateObject("Accept");
    accept.Add<rt::UiGroup>();
    rt::BuildBatch([&] {
      tut = &rt::CreateObject("TutControl").Add<TutControl>();
      tut->MoveToBike = hints["MoveToBike"];
      tut->GetOnBike = hints["GetOnBike"];
      tut->OpenPhone = hints["OpenPhone"];
      tut->ClosePhone = hints["ClosePhone"];
      tut->SwitchCam = hints["SwitchCam"];
      tut->InteractBtnShop = hints["InteractBtnShop"];
      tut->midnightTut = hints["midnightTut"];
      tut->Accept = accept.Get<rt::UiGroup>();
    });
    Frame();
  }
  bool Shown(const char* name) { return hints[name]->IsSelfActive(); }
  bool AcceptShown() { return tut->Accept->object().IsSelfActive(); }
  // The tutorial events since the last call, as "step=value".
  std::vector<std::string> Logged() {
    std::vector<std::string> out;
    const auto events = Events("Tutorials");
    for (size_t k = seen_; k < events.size(); ++k) {
      const auto& p = events[k].params.at(0);
      out.push_back(p.name + "=" + std::get<std::string>(p.value));
    }
    seen_ = events.size();
    return out;
  }
  using Lines = std::vector<std::string>;

  TutControl* tut = nullptr;
  std::map<std::string, rt::SceneObject*> hints;

 private:
  size_t seen_ = 0;
};

TEST_F(TutControlTest, AFirstGameWalksFromTheBikeToTheCamera) {
  for (auto& [name, hint] : hints) EXPECT_FALSE(hint->IsSelfActive()) << name;
  tut->Tut1();
  EXPECT_TRUE(Shown("MoveToBike"));
  EXPECT_EQ(Logged(), Lines{"tutShowBike=start"});

  tut->Tut2();
  EXPECT_FALSE(Shown("MoveToBike"));
  EXPECT_TRUE(Shown("GetOnBike"));
  EXPECT_EQ(Logged(), (Lines{"tutShowBike=end", "tutGetOnBike=start"}));
  // Walking away and back shows the get-on hint again, until the first grab.
  tut->HideTut2();
  EXPECT_FALSE(Shown("GetOnBike"));
  tut->Tut2();
  EXPECT_TRUE(Shown("GetOnBike"));
  EXPECT_EQ(Logged(), (Lines{"tutGetOnBike=end", "tutShowBike=end", "tutGetOnBike=start"}));

  tut->Tut3();
  EXPECT_TRUE(rt::Prefs::HasKey("Tut2"));
  EXPECT_FALSE(Shown("GetOnBike"));
  EXPECT_TRUE(Shown("OpenPhone"));
  EXPECT_EQ(Logged(), (Lines{"tutGetOnBike=end", "tutOpenPhone=start"}));
  tut->Tut2();
  EXPECT_FALSE(Shown("GetOnBike"));
  EXPECT_TRUE(Logged().empty());

  tut->AcceptAndStart();
  EXPECT_TRUE(rt::Prefs::HasKey("Tut3"));
  EXPECT_FALSE(Shown("OpenPhone"));
  EXPECT_TRUE(AcceptShown());
  EXPECT_EQ(tut->Accept->alpha, 0.f);
  EXPECT_EQ(Logged(), (Lines{"tutOpenPhone=end", "tutAcceptPhone=start"}));
  Run(0.6);
  EXPECT_EQ(tut->Accept->alpha, 1.f);

  tut->ClickAccept();
  EXPECT_FALSE(AcceptShown());
  EXPECT_TRUE(Shown("ClosePhone"));
  EXPECT_EQ(Logged(), (Lines{"tutAcceptPhone=end", "tutTurnOffPhone=start"}));
  // The accept hint's own timer finds it gone and logs nothing more.
  Run(3.0);
  EXPECT_TRUE(Logged().empty());
  EXPECT_TRUE(Shown("ClosePhone"));

  tut->ClickClosePhone();
  EXPECT_TRUE(rt::Prefs::HasKey("Tut5"));
  EXPECT_TRUE(Shown("SwitchCam"));
  tut->ClickSwitchCam();
  EXPECT_TRUE(rt::Prefs::HasKey("Tut6"));
  EXPECT_FALSE(Shown("SwitchCam"));
}

TEST_F(TutControlTest, TimedOutHintsComeBackButStoredStepsStayAwayAfterARestart) {
  tut->ClickAccept();
  EXPECT_TRUE(Shown("ClosePhone"));
  Logged();
  Run(5.1);
  EXPECT_FALSE(Shown("ClosePhone"));
  EXPECT_EQ(Logged(), Lines{"tutTurnOffPhone=end"});
  EXPECT_FALSE(rt::Prefs::HasKey("Tut5"));
  // Not stored: the next accept shows it again.
  tut->ClickAccept();
  EXPECT_TRUE(Shown("ClosePhone"));

  tut->Tut1();
  tut->ClickClosePhone();
  tut->ClickSwitchCam();
  Build();
  Logged();
  tut->Tut1();
  tut->ClickAccept();
  tut->ClickClosePhone();
  EXPECT_FALSE(Shown("MoveToBike"));
  EXPECT_FALSE(Shown("ClosePhone"));
  EXPECT_FALSE(Shown("SwitchCam"));
  // Every accept, close and camera press still reports its end.
  tut->ClickSwitchCam();
  EXPECT_EQ(Logged(), (Lines{"tutAcceptPhone=end", "tutTurnOffPhone=end", "tutSwitchCam=end"}));
}

TEST_F(TutControlTest, OpeningThePhoneWithoutItsHintOnlyMarksTheStep) {
  tut->AcceptAndStart();
  EXPECT_TRUE(rt::Prefs::HasKey("Tut3"));
  EXPECT_FALSE(AcceptShown());
  EXPECT_TRUE(Logged().empty());

  // After the first accept ("Tut4") the accept hint never comes, even with the phone hint up.
  rt::Prefs::DeleteKey("Tut3");
  tut->Tut3();
  rt::Prefs::SetInt("Tut4", 1);
  tut->AcceptAndStart();
  EXPECT_FALSE(AcceptShown());
  EXPECT_TRUE(Shown("OpenPhone"));
}

TEST_F(TutControlTest, TheNightHintEndsTwiceWhenThePlayerHeadsHomeAtOnce) {
  tut->TutMidNight();
  EXPECT_TRUE(Shown("midnightTut"));
  tut->ClickMidNight();
  EXPECT_FALSE(Shown("midnightTut"));
  EXPECT_TRUE(rt::Prefs::HasKey("TutMidNight"));
  Run(5.1);
  EXPECT_EQ(Logged(), (Lines{"tutNight=start", "tutNight=end", "tutNight=end"}));
  tut->TutMidNight();
  EXPECT_FALSE(Shown("midnightTut"));

  // The shop hint waits for the shop button to grow (no HUD: at once), once.
  tut->TutShop();
  EXPECT_TRUE(Shown("InteractBtnShop"));
  tut->ClickShop();
  EXPECT_FALSE(Shown("InteractBtnShop"));
  tut->TutShop();
  EXPECT_FALSE(Shown("InteractBtnShop"));
  EXPECT_EQ(Logged(), (Lines{"tutShop=start", "tutShop=end"}));
}

}  // namespace
}  // namespace game::testing
