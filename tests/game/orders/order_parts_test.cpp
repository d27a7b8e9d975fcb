// The countdown display, the satisfaction bar's rating, the drop-off panel's texts, the
// minimap marker and the character voice cycles.

#include <gtest/gtest.h>

#include "game/orders/ai_controller.h"
#include "game/orders/pick_up_pos.h"
#include "game/orders/talk_clips.h"
#include "tests/game/orders/order_fixture.h"

namespace game {
namespace {

using testing::OrderFixture;

// The text is the remaining time plus one, cut to whole seconds and never below zero: 124.5 gives
// 125, shown as 02:05, and -3 gives 00:00. Red needs a shown time under thirty and a countdown
// that is not a new offer, so 0.5 stays white when isNew is set.
TEST(OrderTimerTest, ShowsTheRemainingTimePlusOne) {
  struct Case {
    float remaining;
    bool isNew;
    const char* text;
    bool red;
  } cases[] = {
      {15, true, "00:16", false},    {0.5f, true, "00:01", false}, {0, false, "00:01", true},
      {28.9f, false, "00:29", true}, {29, false, "00:30", false},  {124.5f, false, "02:05", false},
      {-3, false, "00:00", true},
  };
  OrderFixture f;
  for (const Case& c : cases) {
    OrderTimer& t = *f.om->orderTimer;
    // Cleared so that text left by the previous case cannot pass for a fresh result.
    t.text.clear();
    t.timeRemaining = c.remaining;
    t.isNew = c.isNew;
    t.RefreshDisplay();
    EXPECT_EQ(t.text, c.text) << c.remaining;
    EXPECT_EQ(t.pulsing, c.red) << c.remaining;
    EXPECT_EQ(f.ui->countdown, c.text);
  }
}

// The lower bounds are inclusive: 0.66 still rates 3 and 0.33 still rates 2. Since the bar drains
// from its first frame, a rating of 4 needs a value of exactly 1.
TEST(SatisfiedSliderTest, RatesFourOnlyWhenExactlyFull) {
  struct Case {
    float value;
    int result;
  } cases[] = {{1.f, 4},  {0.999f, 3}, {0.66f, 3},   {0.6599f, 2},
               {0.6f, 2}, {0.33f, 2},  {0.3299f, 1}, {0.f, 1}};
  OrderFixture f;
  for (const Case& c : cases) {
    f.slider->value = c.value;
    f.slider->CaculateResult();
    EXPECT_EQ(f.slider->result, c.result) << c.value;
  }
}

TEST(SatisfiedSliderTest, GreysTheIconsInOrderAsTheBarEmpties) {
  OrderFixture f;
  for (int i = 0; i < 4; ++i) f.slider->iconImages.push_back(&rt::CreateObject("Icon"));
  f.Frames(1);  // the bar starts hidden
  f.slider->StartSlider(10);
  f.Frames(1);
  // One frame takes the bar below full, which already costs the top rating and greys the first
  // icon.
  EXPECT_TRUE(f.slider->scaledIcons[0]);
  EXPECT_FALSE(f.slider->scaledIcons[1]);
  EXPECT_LT(f.slider->fillColor.r, 0.01f);
  f.Run(5);
  EXPECT_TRUE(f.slider->scaledIcons[1]);
  // Red rises as the bar empties: after about 5 of 10 seconds both stand near one half.
  EXPECT_NEAR(f.slider->fillColor.r, 0.5f, 0.01f);
  f.Run(5.1);
  EXPECT_EQ(f.slider->scaledIcons, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_EQ(f.slider->value, 0.f);
  EXPECT_EQ(f.slider->result, 1);  // running out computes the rating
}

TEST(DropOffPanelTest, ShowsTheTipWithoutDecimalsBesideTheExactTotal) {
  OrderFixture f;
  f.slider->result = 3;
  for (int i = 0; i < 4; ++i) f.panel->emojis.push_back(&rt::CreateObject("Face"));
  f.panel->ShowOrderInfo("Pizza", 2.7f, 12.7f, nullptr);
  EXPECT_EQ(f.panel->orderName, "Pizza");
  // The tip is rounded for display only, 2.7 to $3, so the two texts need not add up.
  EXPECT_EQ(f.panel->tipText, "$3");
  EXPECT_EQ(f.panel->totalText, "$12.7");
  // Ratings start at 1 and faces at index 0, so rating 3 picks face 2.
  EXPECT_EQ(f.panel->chosenEmoji, 2);
  EXPECT_FALSE(f.panel->acceptsInput);
  f.Run(0.55);
  EXPECT_TRUE(f.panel->acceptsInput);
  EXPECT_EQ(f.panel->alpha, 1.f);
}

// The target at x 210 is 200 from the camera, beyond the radius of 95, so the marker stops at 10 +
// 95 = 105. The second target is 50 away and is marked where it stands. The marker keeps its own
// height of 40 in both cases.
TEST(PickUpPosTest, MinimapMarkerRidesTheRimBeyondTheRadius) {
  OrderFixture f;
  rt::SceneObject& cam = rt::CreateObject("MinimapCam");
  cam.transform().SetPosition({10, 80, 10});
  rt::SceneObject& marker = rt::CreateObject("Marker");
  marker.transform().SetPosition({0, 40, 0});
  PlaceMinimapMarker(marker.transform(), cam.transform(), {210, 0, 10}, 95);
  EXPECT_EQ(marker.transform().position(), rt::Vector3(105, 40, 10));
  PlaceMinimapMarker(marker.transform(), cam.transform(), {10, 0, 60}, 95);
  EXPECT_EQ(marker.transform().position(), rt::Vector3(10, 40, 60));
}

TEST(PickUpPosTest, CooksOnceForThirtySecondsAfterTheRiderArrives) {
  OrderFixture f;
  PickUpPos& pick = *f.om->oneStarPickups[1];
  pick.needToWait = true;
  f.om->currentGoods = 0;
  pick.object().SetActive(true);
  f.Frames(1);
  EXPECT_FALSE(pick.thing);
  pick.RiderEnter();
  f.Run(10);
  pick.RiderExit();
  pick.RiderEnter();  // coming back does not restart the cooking
  // This makes 29.9 seconds since the first arrival; had the return restarted the cooking, the
  // food would not be ready 0.2 seconds later.
  f.Run(19.9);
  EXPECT_FALSE(pick.doneCooking);
  EXPECT_FALSE(pick.thing);
  f.Run(0.2);
  EXPECT_TRUE(pick.doneCooking);
  ASSERT_TRUE(pick.thing);
  EXPECT_EQ(pick.thing->transform().parent(), pick.posCarry.get());

  PickUpPos& ready = *f.om->oneStarPickups[2];
  // Must be set before the point is activated, because activation itself puts the food in place,
  // without waiting for a frame.
  ready.needToWait = false;
  ready.object().SetActive(true);
  EXPECT_TRUE(ready.thing);  // in the cook's hands as soon as the point shows
}

TEST(PickUpPosTest, AnOrderFailedWhileCookingShowsTheNormalCharacterNextTime) {
  OrderFixture f;
  PickUpPos& pick = *f.om->oneStarPickups[1];
  pick.needToWait = true;
  rt::SceneObject& cook = rt::CreateObject("Chef");
  auto& ai = cook.Add<AIController>();
  ai.canCook = true;
  ai.normalModel = &rt::CreateObject("Chef normal", &cook.transform());
  ai.cookModel = &rt::CreateObject("Chef cook", &cook.transform());
  ai.cookModel->SetActive(false);
  pick.aIController = &ai;
  pick.object().SetActive(true);
  f.Frames(1);
  pick.RiderEnter();
  f.Run(5);
  EXPECT_TRUE(ai.cookModel->IsSelfActive());
  // Only 5 of the 30 seconds have passed, so the cook model is still showing when the point goes
  // away.
  pick.object().SetActive(false);  // the order failed while the food cooked
  f.Frames(1);
  pick.object().SetActive(true);
  EXPECT_FALSE(ai.cookModel->IsSelfActive());
  EXPECT_TRUE(ai.normalModel->IsSelfActive());
}

TEST(AIControllerTest, ARestartedVoiceReplacesTheRunningCycle) {
  OrderFixture f;
  // A mono clip of 4800 samples at 48000 Hz, a tenth of a second long.
  TalkClips::Get() = {rt::AudioClip::FromSamples("hi", std::vector<float>(4800, 0.1f), 1, 48000)};
  rt::SceneObject& o = rt::CreateObject("Cook");
  auto& ai = o.Add<AIController>();
  ai.canTalk = true;
  ai.audioSource = &o.Add<rt::AudioSource>();
  f.Frames(1);
  ai.PlayTalkSound();
  ai.ChangeToCook();
  ai.ChangeToNomal();
  // Three calls in a row ask for the voice, and one cycle may remain, or the character would talk
  // over itself.
  EXPECT_EQ(ai.voiceCycles, 1);
  // The clip list is shared, so it is emptied for the tests that follow.
  TalkClips::Get().clear();
}

}  // namespace
}  // namespace game
