/*
 * Checks the fuel level from draining through warnings and refilling to storage. The level, the
 * gauge's fillAmount, the label and the stored "Gas" value are separate copies that change at
 * different moments, so the tests compare them one by one. Popups also hold the city clock, which
 * is why canTime is checked beside them. Tests call the HUD's methods directly, so no ride or
 * physics contact is needed.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "game/economy/trigger_gas.h"
#include "tests/game/daycycle/day_fixture.h"

namespace game {
namespace {

using testing::DayFixture;

TEST(FuelTest, TheTankDrainsWithTheDistanceAndTheLabelTrailsTheGauge) {
  DayFixture f;
  // A fresh install starts full.
  EXPECT_EQ(f.ui->gas, 100.f);
  EXPECT_EQ(DayFixture::Text(f.ui->gasText), "100%");
  f.ui->gasAmount = 10;
  f.ui->MinusGas(1);  // 1 km: 15 points with a range factor of 10
  EXPECT_NEAR(f.ui->gas, 85.f, 1e-4f);
  EXPECT_EQ(DayFixture::Text(f.ui->gasText), "100%");
  f.ui->gas = 50;
  // The gauge is set along with the level because the label takes its number from the gauge before
  // it moves: 0.1 km costs 1.5 points, the gauge drops to 0.485, and the label still says 50%.
  f.ui->fillGas->fillAmount = 0.5f;
  f.ui->MinusGas(0.1f);
  EXPECT_NEAR(f.ui->gas, 48.5f, 1e-4f);
  EXPECT_EQ(DayFixture::Text(f.ui->gasText), "50%");
  EXPECT_NEAR(f.ui->fillGas->fillAmount, 0.485f, 1e-5f);
  // A full tank is empty after 6.67 km.
  f.ui->gas = 100;
  // 666 steps of 0.15 points use 99.9 and leave about 0.1. The next step asks for more than is
  // left, so the level stops at exactly 0, is stored, and opens the emergency popup.
  for (int i = 0; i < 666; ++i) f.ui->MinusGas(0.01f);
  EXPECT_GT(f.ui->gas, 0.f);
  f.ui->MinusGas(0.01f);
  EXPECT_EQ(f.ui->gas, 0.f);
  EXPECT_EQ(DayFixture::Text(f.ui->gasText), "0%");
  EXPECT_EQ(f.store->GetFloat("Gas", -1), 0.f);
  EXPECT_TRUE(DayFixture::Shown(f.ui->popupFillGasEmergency));
  EXPECT_FALSE(f.clock->canTime);
}

TEST(FuelTest, AStoredLevelShowsAsStoredUntilTheFirstDistance) {
  DayFixture f;
  f.store->SetFloat("Gas", 57.25f);
  // The fixture's HUD read its level before the store changed, so a second one is started to load
  // 57.25. It shares the first one's label, which shows the fraction unrounded.
  rt::SceneObject& hud = rt::CreateObject("Second HUD");
  auto& second = hud.Add<UIManager>();
  second.gasText = f.ui->gasText;
  f.Frames(1);
  EXPECT_EQ(second.gas, 57.25f);
  EXPECT_EQ(DayFixture::Text(f.ui->gasText), "57.25%");
}

TEST(FuelTest, TheControlsRefuseAnEmptyTankAndLowFuelPointsToTheStation) {
  DayFixture f;
  f.ui->gas = 40;
  EXPECT_TRUE(f.ui->CheckGas());
  EXPECT_FALSE(DayFixture::Shown(f.ui->lostGasUi));
  // Low fuel only warns: riding is still allowed at 29, while 0 both refuses and stops the clock.
  f.ui->gas = 29;
  EXPECT_TRUE(f.ui->CheckGas());
  EXPECT_TRUE(DayFixture::Shown(f.ui->lostGasUi));
  f.ui->gas = 0;
  EXPECT_FALSE(f.ui->CheckGas());
  EXPECT_TRUE(DayFixture::Shown(f.ui->popupFillGasEmergency));
  EXPECT_FALSE(f.clock->canTime);
  // Nothing drains below empty.
  f.ui->MinusGas(5);
  EXPECT_EQ(f.ui->gas, 0.f);
}

TEST(FuelTest, APaidRefillWithoutTwentyCashClosesThePopupAndKeepsTheLevel) {
  DayFixture f;
  f.money->m_cash = 5;
  f.ui->gas = 12;
  f.ui->ShowFillGas(false);
  EXPECT_TRUE(DayFixture::Shown(f.ui->popupFillGas));
  EXPECT_TRUE(DayFixture::Shown(f.ui->buttonFillGasFA));
  f.ui->ShowFillGas(false);  // entering the station twice opens no second popup
  f.ui->FillGas(false);
  EXPECT_EQ(f.ui->gas, 12.f);
  EXPECT_EQ(f.money->m_cash, 5.f);
  EXPECT_FALSE(DayFixture::Shown(f.ui->popupFillGas));
  EXPECT_TRUE(f.clock->canTime);
  // With 25 in cash the refill costs 20 and leaves 5. Level, store and label are full at once, but
  // the gauge is given 0.6 s to get there.
  f.money->m_cash = 25;
  f.ui->ShowFillGas(false);
  f.ui->FillGas(false);
  EXPECT_EQ(f.ui->gas, 100.f);
  EXPECT_EQ(f.money->m_cash, 5.f);
  EXPECT_EQ(f.store->GetFloat("Gas", -1), 100.f);
  EXPECT_EQ(DayFixture::Text(f.ui->gasText), "100%");
  f.Run(0.6);
  EXPECT_NEAR(f.ui->fillGas->fillAmount, 1.f, 1e-5f);
}

TEST(FuelTest, OnlyTheRiderRidingOntoTheForecourtOpensTheRefuellingPopup) {
  DayFixture f;
  auto& station = rt::CreateObject("GasStation").Add<TriggerGas>();
  auto& car = rt::CreateObject("Traffic car").Add<rt::BoxCollider>();
  station.OnVolumeEnter(car);
  EXPECT_FALSE(DayFixture::Shown(f.ui->popupFillGas));
  EXPECT_TRUE(f.clock->canTime);
  rt::SceneObject& rider = rt::CreateObject("Rider");
  rider.SetTag("Player");
  station.OnVolumeEnter(rider.Add<rt::BoxCollider>());
  EXPECT_TRUE(DayFixture::Shown(f.ui->popupFillGas));
  EXPECT_FALSE(f.clock->canTime);
  EXPECT_EQ(station.entries, 1);
}

TEST(FuelTest, ARemoteRangeOfZeroOrLessKeepsTheLastPositiveOne) {
  DayFixture f;
  f.ui->ApplyGasAmount(12);
  for (float bad : {0.f, -1.f}) {
    rt::Log::StartCapture();
    f.ui->ApplyGasAmount(bad);
    EXPECT_EQ(f.ui->gasAmount, 12.f);
    bool error = false;
    // Other lines may be captured too, so one error among them is enough.
    for (const rt::LogLine& l : rt::Log::Captured()) error |= l.level == rt::LogLevel::Error;
    EXPECT_TRUE(error);
    rt::Log::StopCapture();
  }
  // With no positive value to keep, the range falls back to 10, which the drain of 15 points for 1
  // km below confirms.
  f.ui->gasAmount = 0;
  f.ui->ApplyGasAmount(0);
  EXPECT_EQ(f.ui->gasAmount, 10.f);
  f.ui->gas = 100;
  f.ui->MinusGas(1);
  EXPECT_NEAR(f.ui->gas, 85.f, 1e-4f);
}

TEST(FuelTest, TheLevelIsStoredWhenTheGameGoesAway) {
  DayFixture f;
  // Each of the three ways out gets a different level, so a value left by the one before cannot
  // pass for a new save.
  f.ui->gas = 61.5f;
  f.ui->OnAppPause(true);
  EXPECT_EQ(f.store->GetFloat("Gas", -1), 61.5f);
  f.ui->gas = 33;
  f.ui->OnAppFocus(false);
  EXPECT_EQ(f.store->GetFloat("Gas", -1), 33.f);
  f.ui->gas = 21;
  f.ui->OnAppQuit();
  EXPECT_EQ(f.store->GetFloat("Gas", -1), 21.f);
}

}  // namespace
}  // namespace game
