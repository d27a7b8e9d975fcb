// HUD popups hold the clock, the order countdown and the rider's controls while they are up,
// and give back exactly what they found; one popup is up at a time.

#include <gtest/gtest.h>

#include "game/daycycle/city_controller.h"
#include "game/orders/drop_off_panel.h"
#include "tests/game/rider/rider_fixture.h"

namespace game {
namespace {

using testing::RiderFixture;

struct PopupScene {
  RiderFixture f;
  cityController* clock = nullptr;
  rt::SceneObject* settings = nullptr;
  rt::SceneObject* other = nullptr;

  PopupScene() {
    clock = &rt::CreateObject("Clock").Add<cityController>();
    settings = &rt::CreateObject("Setting");
    settings->SetActive(false);
    other = &rt::CreateObject("Garage");
    other->SetActive(false);
  }
  bool Countdown() const { return f.om->orderTimer->timerIsRunning; }
};

TEST(HudPopups, ClosingGivesBackTheClockAndCountdownAsThePopupFoundThem) {
  struct Case {
    bool clock;
    bool countdown;
  } cases[] = {{true, true}, {false, false}, {true, false}, {false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "clock " << c.clock << " countdown " << c.countdown);
    PopupScene s;
    ASSERT_TRUE(s.f.AcceptOrder());
    // The sleep scene or the empty-tank popup may have stopped either already.
    s.clock->canTime = c.clock;
    s.f.om->orderTimer->timerIsRunning = c.countdown;
    s.f.ui->ButtonOpen(s.settings);
    EXPECT_TRUE(s.settings->IsSelfActive());
    EXPECT_FALSE(s.clock->canTime);
    EXPECT_FALSE(s.Countdown());
    EXPECT_FALSE(s.f.player->enabled());
    const float left = s.f.om->orderTimer->timeRemaining;
    s.f.Run(1.0);
    EXPECT_EQ(s.f.om->orderTimer->timeRemaining, left) << "the countdown holds";
    s.f.ui->ButtonClose(s.settings);
    EXPECT_FALSE(s.settings->IsSelfActive());
    EXPECT_EQ(s.clock->canTime, c.clock);
    EXPECT_EQ(s.Countdown(), c.countdown);
    EXPECT_TRUE(s.f.player->enabled());
  }
}

TEST(HudPopups, TheSettingsPutThePhoneDownAndHoldTheRiddenBike) {
  PopupScene s;
  s.f.Seat();
  s.f.motor->SetEnabled(true);
  s.f.ik->holdingPhone = true;
  s.f.ui->ButtonOpen(s.settings);
  EXPECT_FALSE(s.f.ik->holdingPhone);
  EXPECT_FALSE(s.f.motor->enabled());
  s.f.ui->ButtonClose(s.settings);
  EXPECT_TRUE(s.f.motor->enabled());

  // Any other popup leaves the phone where it is.
  s.f.ik->holdingPhone = true;
  s.f.ui->ButtonOpen(s.other);
  EXPECT_TRUE(s.f.ik->holdingPhone);
  s.f.ui->ButtonClose(s.other);
}

TEST(HudPopups, OneAtATimeAndTheHoldStaysWithTheFirst) {
  PopupScene s;
  ASSERT_TRUE(s.f.AcceptOrder());
  s.f.ui->ButtonOpen(s.settings);
  s.f.ui->ButtonOpen(s.other);
  EXPECT_FALSE(s.settings->IsSelfActive()) << "the second popup closes the first";
  EXPECT_TRUE(s.other->IsSelfActive());
  EXPECT_EQ(s.f.ui->openPopup.get(), s.other);
  // Closing the one already gone gives nothing back; closing the open one gives back what
  // the first found.
  s.f.ui->ButtonClose(s.settings);
  EXPECT_FALSE(s.clock->canTime);
  s.f.ui->ButtonClose(s.other);
  EXPECT_TRUE(s.clock->canTime);
  EXPECT_TRUE(s.Countdown());
  EXPECT_EQ(s.f.ui->openPopup.get(), nullptr);
}

TEST(HudPopups, TheDoubleCashOfferWaitsForTheRatingPanelAndTheSettings) {
  PopupScene s;
  rt::SceneObject& rating = rt::CreateObject("DropOffPanel");
  s.f.ui->dropOffPanel = &rating.Add<DropOffPanel>();
  rt::SceneObject& offer = rt::CreateObject("PopupCash");
  offer.SetActive(false);

  // Raised while the rating panel is still up: it waits for it to go.
  s.f.ui->QueuePopup(&offer);
  EXPECT_FALSE(offer.IsSelfActive());
  EXPECT_EQ(s.f.ui->QueuedPopups(), 1);
  s.f.Frames(2);
  EXPECT_FALSE(offer.IsSelfActive());
  rating.SetActive(false);
  s.f.Frames(1);
  EXPECT_TRUE(offer.IsSelfActive());
  EXPECT_EQ(s.f.ui->QueuedPopups(), 0);

  // A rating panel or the settings opening over it sends it back to wait, and it returns.
  s.f.ui->YieldPopups();
  rating.SetActive(true);
  EXPECT_FALSE(offer.IsSelfActive());
  rating.SetActive(false);
  s.f.ui->ButtonOpen(s.settings);
  s.f.Frames(1);
  EXPECT_FALSE(offer.IsSelfActive());
  s.f.ui->ButtonClose(s.settings);
  s.f.Frames(1);
  EXPECT_TRUE(offer.IsSelfActive());
}

}  // namespace
}  // namespace game
