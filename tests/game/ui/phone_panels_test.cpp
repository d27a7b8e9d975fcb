// Both phones, the on-screen one and the handlebar one, through the HUD hub and the bike's
// button handlers.

#include <gtest/gtest.h>

#include "game/ads/ads_manager.h"
#include "game/daycycle/city_controller.h"
#include "game/ui/phone_clock.h"
#include "game/ui/phone_fit.h"
#include "tests/game/rider/rider_fixture.h"

namespace game {
namespace {

using testing::RiderFixture;

// The first accept comes from the handlebar phone and stores "Tut4". Each answer after that, a
// decline as well as an accept, adds one "Force Ads" line to the log, which is what the counts
// follow.
TEST(BikePhone, OnlyTheFirstAcceptGoesWithoutAnAd) {
  RiderFixture f;
  rt::CreateObject("AdsManager").Add<AdsManager>();
  ASSERT_TRUE(f.RunUntilOffer());
  f.bike->Accept->onClick.Raise();
  EXPECT_TRUE(f.om->accept);
  EXPECT_EQ(f.LogCount("Force Ads"), 0);
  EXPECT_EQ(rt::Prefs::GetInt("Tut4"), 1);

  // Later answers, through the on-screen phone's route, each ask for one.
  f.om->Fail();
  // The accepted order has to end first, hence the Fail above; then the wait for a new offer
  // starts over.
  ASSERT_TRUE(f.RunUntilOffer());
  f.ui->PressDecline();
  EXPECT_EQ(f.LogCount("Force Ads"), 1);
  EXPECT_FALSE(f.om->isCountDownOrder);
  ASSERT_TRUE(f.RunUntilOffer());
  f.ui->PressAccept();
  EXPECT_EQ(f.LogCount("Force Ads"), 2);
  EXPECT_TRUE(f.om->accept);
}

// Enabling again must bring the count back to exactly one: a listener left over from before would
// make one click answer twice.
TEST(BikePhone, HandlersLiveWhileTheBikeIsEnabled) {
  RiderFixture f;
  EXPECT_EQ(f.bike->Accept->onClick.listenerCount(), 1u);
  f.bike->SetEnabled(false);
  EXPECT_EQ(f.bike->Accept->onClick.listenerCount(), 0u);
  f.bike->SetEnabled(true);
  EXPECT_EQ(f.bike->Accept->onClick.listenerCount(), 1u);
}

TEST(BikePhone, PanelsAndTheOrderCardShowOnBothPhones) {
  RiderFixture f;
  rt::SceneObject& mine = rt::CreateObject("PanelAccept");
  rt::SceneObject& its = rt::CreateObject("BikePanelAccept");
  rt::SceneObject& itsWaiting = rt::CreateObject("BikePanelWaiting");
  f.ui->PanelAccept = &mine;
  f.bike->PanelAccept = &its;
  f.bike->PanelWaiting = &itsWaiting;
  Goods g;
  g.Name = "Pizza";
  g.Cost = 12;
  // One call on the hub fills both phones. The distance is worked out from the two points, 86.27
  // along x, and rounded to one decimal, giving "86.3m"; the cost of 12 becomes "12$".
  f.ui->Accepting(g, {0, 0, 0}, {86.27f, 0, 0});
  EXPECT_TRUE(mine.IsSelfActive());
  EXPECT_TRUE(its.IsSelfActive());
  EXPECT_FALSE(itsWaiting.IsSelfActive());
  EXPECT_EQ(f.ui->cardDistance, "86.3m");
  EXPECT_EQ(f.bike->dis->text, "86.3m");
  EXPECT_EQ(f.ui->cardPrice, "12$");

  // Waiting swaps the bike's panels and also empties its distance label, so the last order's
  // figure does not linger.
  f.ui->Waiting();
  EXPECT_FALSE(its.IsSelfActive());
  EXPECT_TRUE(itsWaiting.IsSelfActive());
  EXPECT_EQ(f.bike->dis->text, "");
}

TEST(HudHub, StartsOnFootAndShowsTheChosenSteering) {
  for (int steering : {1, 0}) {
    SCOPED_TRACE(steering);
    RiderFixture f;
    // The choice is stored before the hub is built, since the hub picks its steering set as it
    // starts. 1 shows the buttons and 0 the shake controls.
    rt::Prefs::SetInt("SteeringType", steering);
    rt::SceneObject* sets[4];
    UIManager* ui = nullptr;
    // The batch lets the fields be filled before the hub starts up; added outside one, it would
    // start with its control sets still null.
    rt::BuildBatch([&] {
      rt::SceneObject& hud = rt::CreateObject("Hud2");
      const char* names[] = {"PlayerControlUi", "BikeControlUi", "ButtonBikeUi", "ShakeBikeUi"};
      for (int k = 0; k < 4; ++k) sets[k] = &rt::CreateObject(names[k]);
      ui = &hud.Add<UIManager>();
      ui->PlayerControlUi = sets[0];
      ui->BikeControlUi = sets[1];
      ui->buttonBikeUi = sets[2];
      ui->shakeBikeUi = sets[3];
      ui->redDot = &rt::CreateObject("RedDot");
    });
    f.Frames(1);
    EXPECT_TRUE(sets[0]->IsSelfActive());
    EXPECT_FALSE(sets[1]->IsSelfActive());
    EXPECT_TRUE(ui->redDot->IsSelfActive());
    EXPECT_EQ(sets[2]->IsSelfActive(), steering == 1);
    EXPECT_EQ(sets[3]->IsSelfActive(), steering == 0);
    // Getting on the bike swaps the two control sets and also hides the red dot.
    ui->SwitchControl(true);
    EXPECT_FALSE(sets[0]->IsSelfActive());
    EXPECT_TRUE(sets[1]->IsSelfActive());
    EXPECT_FALSE(ui->redDot->IsSelfActive());
  }
}

TEST(HudHub, NoticesHideThemselvesAfterTwoSeconds) {
  RiderFixture f;
  f.ui->ShowWaitNotice();
  EXPECT_TRUE(f.ui->waitNotice->IsSelfActive());
  EXPECT_EQ(f.ui->lastNotice, "WaitNotice");
  // Timeline: raised at 0 s and again at 1.5 s. At 3.0 s the first two seconds are long over, yet
  // the notice stays because the second raise restarted them; at 3.6 s, 2.1 s after that raise, it
  // is gone.
  f.Run(1.5);
  f.ui->ShowWaitNotice();  // raised again: the full time from now
  f.Run(1.5);
  EXPECT_TRUE(f.ui->waitNotice->IsSelfActive());
  f.Run(0.6);
  EXPECT_FALSE(f.ui->waitNotice->IsSelfActive());
  // The count goes up with each raise, even when the notice was already showing.
  EXPECT_EQ(f.ui->noticeCount, 2);
  // A notice without its object is still recorded.
  f.ui->ShowCantGetOut();
  EXPECT_EQ(f.ui->lastNotice, "CantGetOut");
  EXPECT_EQ(f.ui->noticeCount, 3);
}

TEST(PhoneClock, TellsTheCityClockAndLeavesTheLabelWithoutOne) {
  RiderFixture f;
  rt::SceneObject& bar = rt::CreateObject("StatusBar");
  auto& label = rt::CreateObject("Clock", &bar.transform()).Add<rt::Text>();
  label.text = "--:--";
  bar.Add<PhoneClock>().labels.push_back(&label);
  f.Frames(2);
  EXPECT_EQ(label.text, "--:--");

  auto& clock = rt::CreateObject("City").Add<cityController>();
  f.Frames(2);
  // With the clock stopped, the frame below cannot move the hour away from the one just set.
  clock.canTime = false;
  for (float hour : {15.5f, 21.99f, 9.f}) {
    clock.currentHour = hour;
    f.Frames(1);
    // This compares the label with the same formatter, so it proves that the label follows the
    // clock; the check after the loop pins the format itself, with a leading zero.
    EXPECT_EQ(label.text, PhoneClock::ClockText(hour)) << hour;
  }
  EXPECT_EQ(label.text, "09:00");
}

TEST(PhoneFit, TheGlassAndTheBodyKeepToThePanelShown) {
  RiderFixture f;
  rt::SceneObject& phone = rt::CreateObject("Phone");
  auto& body = phone.Add<rt::UiRect>();
  auto& glass = rt::CreateObject("Glass", &phone.transform()).Add<rt::UiRect>();
  rt::SceneObject& card = rt::CreateObject("Card", &glass.transform());
  rt::SceneObject& note = rt::CreateObject("Note", &glass.transform());
  auto& fit = phone.Add<PhoneFit>();
  fit.body = &body;
  fit.screen = &glass;
  fit.panels = {&card, &note};
  fit.heights = {200, 90};
  struct Case {
    // With no panel shown the glass keeps 24 units, and a panel adds its own height: 90 + 24 = 114
    // for the note, 200 + 24 = 224 for the card. With both shown the result is still 224, so the
    // heights are not summed.
    bool card, note;
    float glass;
  } cases[] = {{false, false, 24}, {false, true, 114}, {true, true, 224}, {true, false, 224}};
  for (const Case& c : cases) {
    card.SetActive(c.card);
    note.SetActive(c.note);
    f.Frames(1);
    EXPECT_EQ(glass.sizeDelta.y, c.glass) << c.card << c.note;
    // The body follows the glass and stays larger by the fixed frame.
    EXPECT_EQ(body.sizeDelta.y, c.glass + fit.frame);
  }
}

}  // namespace
}  // namespace game
