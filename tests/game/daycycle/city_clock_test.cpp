/*
 * Checks the city clock's speed, label, lights and evening reminder, and two light components
 * beside it. Each test builds its own DayFixture, sets public fields such as currentHour and
 * canTime by hand, then calls a method or steps frames, and reads labels, active flags and the
 * store. Setting canTime to false pins the hour, which stepped frames would otherwise move. The
 * scene lights and the reminder react during a frame, so those tests step at least one before they
 * check.
 */
#include <gtest/gtest.h>

#include "engine/format/format.h"
#include "game/daycycle/day_night.h"
#include "tests/game/daycycle/day_fixture.h"

namespace game {
namespace {

using testing::DayFixture;

TEST(CityClockTest, StartsAtSevenOnTheStoredDayAndRunsAtTheRemoteSpeed) {
  DayFixture f;
  EXPECT_EQ(f.clock->day, 1);
  EXPECT_EQ(f.store->GetInt("day", 0), 1);
  EXPECT_EQ(DayFixture::Text(f.clock->dayText), "Day 1");
  f.clock->canTime = true;
  f.clock->currentHour = 7;
  // 20 real minutes per 24 clock hours: an hour lasts 50 s, 07:00 to 22:00 750 s.
  f.clock->ApplyTimeSpeed(20);
  // This is 4500 frames. At this speed the tolerance of 0.01 h is half a second, or 45 frames, so
  // rounding over the run passes but a wrong rate does not.
  f.Run(50);
  EXPECT_NEAR(f.clock->currentHour, 8.f, 0.01f);
  // A popup or the bed holds the clock.
  f.clock->canTime = false;
  f.Run(10);
  EXPECT_NEAR(f.clock->currentHour, 8.f, 0.01f);
}

TEST(CityClockTest, LaunchingOnALaterDayShowsThatDay) {
  DayFixture f;
  f.store->SetInt("day", 5);
  // The fixture's clock started before the store changed, so the day is loaded and the label
  // written again by hand.
  f.clock->LoadDay();
  f.clock->SetDayText();
  EXPECT_EQ(DayFixture::Text(f.clock->dayText), "Day 5");
}

TEST(CityClockTest, TheClockLabelSwitchesToPmAtFourteenAndTheIconAfterEighteen) {
  DayFixture f;
  f.clock->canTime = false;
  // Minutes are cut, not rounded: 13.99 gives 0.99 * 60 = 59.4 and shows 59, and 23.999 gives
  // 59.94 and still shows 59. The hour keeps its 24-hour form beside the suffix.
  struct Case {
    float hour;
    const char* text;
    bool dayIcon;
  } cases[] = {
      {7.f, "07:00 AM", true},      {13.99f, "13:59 AM", true},  {14.f, "14:00 PM", true},
      {18.f, "18:00 PM", true},     {18.02f, "18:01 PM", false}, {22.f, "22:00 PM", false},
      {23.999f, "23:59 PM", false},
  };
  for (const Case& c : cases) {
    f.clock->currentHour = c.hour;
    f.ui->UpdateClockUI();
    EXPECT_EQ(DayFixture::Text(f.clock->timeText), c.text) << c.hour;
    EXPECT_EQ(f.ui->dayImage->IsSelfActive(), c.dayIcon) << c.hour;
    EXPECT_EQ(f.ui->nightImage->IsSelfActive(), !c.dayIcon) << c.hour;
  }
}

TEST(CityClockTest, ARemoteSpeedOfZeroOrLessKeepsTheClockGoing) {
  DayFixture f;
  f.clock->ApplyTimeSpeed(20);
  for (float bad : {0.f, -3.f}) {
    rt::Log::StartCapture();
    f.clock->ApplyTimeSpeed(bad);
    EXPECT_EQ(f.clock->timeSpeed, 20.f) << bad;
    EXPECT_TRUE(
        rt::Log::WasWritten("remote 'dayTime' is " + rt::FloatText(bad) +
                            "; the clock needs a positive speed, keeping 20 minutes per day"));
    rt::Log::StopCapture();
  }
  // Without any earlier speed the bundled one is used.
  f.clock->timeSpeed = 0;
  f.clock->ApplyTimeSpeed(0);
  EXPECT_EQ(f.clock->timeSpeed, cityController::kDefaultTimeSpeed);
  f.clock->ApplyTimeSpeed(30);
  EXPECT_EQ(f.clock->timeSpeed, 30.f);
}

TEST(CityClockTest, LightSetsOfUnequalLengthsAreWalkedAsFarAsTheShorterGoes) {
  DayFixture f;
  rt::SceneObject& sun = rt::CreateObject("Sun");
  rt::SceneObject& extra = rt::CreateObject("Extra day light");
  rt::SceneObject& moon = rt::CreateObject("Moon");
  f.clock->daylights = {&sun, &extra};
  f.clock->nightlights = {&moon};
  // The lights follow the hour even while the clock is held. Exactly 18 is already night for them,
  // whereas the HUD icon at 18 is still the day one.
  f.clock->canTime = false;
  f.clock->currentHour = 18;
  f.Frames(1);
  EXPECT_TRUE(f.clock->isNight);
  EXPECT_FALSE(sun.IsSelfActive());
  EXPECT_TRUE(moon.IsSelfActive());
  EXPECT_TRUE(extra.IsSelfActive());  // no partner: left alone
  // The morning's 07:00 brings the day back.
  f.clock->currentHour = 7;
  f.Frames(1);
  EXPECT_FALSE(f.clock->isNight);
  EXPECT_TRUE(sun.IsSelfActive());
  EXPECT_FALSE(moon.IsSelfActive());
}

TEST(CityClockTest, ClosingARefuellingPopupAtNightfallRestartsTheClockUnlessTheBedHoldsIt) {
  for (bool inBed : {false, true}) {
    DayFixture f;
    f.ui->ShowFillGasEmergency();
    ASSERT_FALSE(f.clock->canTime);
    // The emergency popup has already stopped the clock, so closing it has to weigh two holds: its
    // own, which ends, and the bed's, which must outlast it.
    f.clock->sleepHoldsTime = inBed;
    f.ui->ShownightfallReminder();
    EXPECT_FALSE(DayFixture::Shown(f.ui->popupFillGasEmergency));
    EXPECT_EQ(f.clock->canTime, !inBed) << (inBed ? "in bed" : "outdoors");
  }
}

TEST(CityClockTest, TwentyTwoOClockRemindsOnceEachEveningAndPointsHome) {
  DayFixture f;
  f.clock->canTime = false;
  f.clock->currentHour = 22;
  f.Frames(1);
  EXPECT_TRUE(DayFixture::Shown(f.ui->nightfallReminder));
  EXPECT_TRUE(f.om->isTrackHome);
  EXPECT_TRUE(f.clock->showfirstGoHome);
  EXPECT_TRUE(f.clock->showGoHome);
  f.ui->HidenightfallReminder();
  // The hour is still 22 in these frames, so a reminder that was not latched for the evening would
  // open again.
  f.Frames(5);
  EXPECT_FALSE(DayFixture::Shown(f.ui->nightfallReminder));
  // After a night at home the next evening reminds again.
  f.clock->startNewDay = true;
  f.Frames(1);
  // Had the hour stayed at 22, the second reminder below would not prove that a new evening had
  // come.
  ASSERT_LT(f.clock->currentHour, 22.f);
  EXPECT_FALSE(f.clock->showfirstGoHome);
  f.clock->canTime = false;
  f.clock->currentHour = 22;
  f.Frames(1);
  EXPECT_TRUE(DayFixture::Shown(f.ui->nightfallReminder));
}

TEST(DayNightTest, TheLookSwitcherSetsTheMoonAndTheStreetLightsAtNight) {
  DayFixture f;
  rt::SceneObject& o = rt::CreateObject("DayNight");
  auto& look = o.Add<DayNight>();
  rt::Light& sun = rt::CreateObject("Directional").Add<rt::Light>();
  rt::Light& lamp = rt::CreateObject("Lamp").Add<rt::Light>();
  // Starts off, so that finding it on later shows that ChangeMaterial switched it.
  lamp.SetEnabled(false);
  look.directionalLight = &sun;
  look.garaLights = {&lamp};
  look.isNight = true;
  look.ChangeMaterial();
  EXPECT_FALSE(sun.enabled());  // no moon light wanted
  EXPECT_NEAR(sun.intensity, 0.002f, 1e-6f);
  EXPECT_TRUE(lamp.enabled());
  look.isNight = false;
  look.ChangeMaterial();
  EXPECT_TRUE(sun.enabled());
  EXPECT_NEAR(sun.intensity, 0.01f, 1e-6f);
  EXPECT_TRUE(lamp.enabled());  // street lights once on stay on
}

TEST(LightFlickerTest, EasesTowardsARandomLevelWithinItsBounds) {
  DayFixture f;
  rt::SceneObject& o = rt::CreateObject("Lamp");
  rt::Light& light = o.Add<rt::Light>();
  auto& flicker = o.Add<LightFlicker>();
  flicker.light = &light;
  f.Frames(2);
  // Seeded the wrong way round, so the first intensity between -1 and 2 replaces both.
  float lowest = 2, highest = -1;
  for (int i = 0; i < 200; ++i) {
    flicker.Step(0.02f);
    lowest = std::min(lowest, light.intensity);
    highest = std::max(highest, light.intensity);
  }
  EXPECT_GE(lowest, flicker.MinLightIntensity - 1e-4f);
  EXPECT_LE(highest, flicker.MaxLightIntensity + 1e-4f);
  EXPECT_LT(lowest, highest);
}

}  // namespace
}  // namespace game
