// The bike's numeric rules and the gearbox, without a physics world.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/vehicle/bike_rules.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "game/vehicle/ul_motor_cycle_gear_shift.h"

namespace game {
namespace {

TEST(BikeRules, SpeedUnitIgnoresTheVerticalPart) {
  EXPECT_NEAR(bike::SpeedUnits({10, 0, 0}), 31.415927f, 1e-4f);
  EXPECT_NEAR(bike::SpeedUnits({0, -30, 0}), 0.f, 1e-6f);
  EXPECT_NEAR(bike::SpeedUnits({3, 5, 4}), 5.f * bike::kPi, 1e-4f);
  EXPECT_NEAR(bike::RotateSpeedUnits({0, 2, 0}), 2.f * bike::kPi, 1e-5f);
}

TEST(BikeRules, LeanFactorAndAngularLimitTables) {
  struct Case {
    float speed;
    float lean;
    float limit;
  };
  // The 70..80 band and exactly 60 fall through to the loose limit.
  const Case cases[] = {{0, 0.5f, 4.5f},    {40, 0.5f, 4.5f},  {45, 0.5f, 0.13f},
                        {50, 1.f, 0.13f},   {60, 0.45f, 4.5f}, {65, 0.45f, 0.099f},
                        {70, 0.45f, 4.5f},  {75, 0.45f, 4.5f}, {80, 0.45f, 4.5f},
                        {85, 0.45f, 0.09f}, {90, 1.f, 0.09f},  {150, 1.f, 0.09f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(bike::LeanFactor(c.speed), c.lean) << "speed " << c.speed;
    EXPECT_FLOAT_EQ(bike::AngularSpeedLimit(false, true, c.speed), c.limit) << "speed " << c.speed;
  }
  EXPECT_FLOAT_EQ(bike::AngularSpeedLimit(true, false, 85), 5.f);
  EXPECT_FLOAT_EQ(bike::AngularSpeedLimit(false, false, 85), 0.f);
}

TEST(BikeRules, HandlebarEasesTheShortWayAndMirrorsInReverse) {
  EXPECT_FLOAT_EQ(bike::HandlebarTarget(25, 1, 49, false), 25.f);
  EXPECT_FLOAT_EQ(bike::HandlebarTarget(25, 1, 50, false), 5.5f);
  EXPECT_FLOAT_EQ(bike::HandlebarTarget(25, 1, 10, true), -25.f);
  // From 350 toward +10 goes up through 360 (20 degrees), a fifth of the way in a 0.02 s step.
  EXPECT_NEAR(bike::EaseHandlebar(350, 10, 0.02f), 354.f, 1e-4f);
  EXPECT_NEAR(bike::EaseHandlebar(0, 25, 1.f), 25.f, 1e-4f);
}

TEST(BikeRules, GearTableAndWheelieAxis) {
  EXPECT_EQ(bike::GearRatios(4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f}));
  EXPECT_TRUE(bike::GearRatios(0).empty());
  rt::Quaternion q = bike::WheelieRotation({0, 0, 1});
  // Lifting the nose is a negative pitch: a rotation about -x.
  EXPECT_LT(q.x, 0.f);
  EXPECT_NEAR(q.y, 0.f, 1e-6f);
  EXPECT_NEAR(q.z, 0.f, 1e-6f);
}

TEST(BikeRules, RevvingFromLowSpeedRaisesThePitchWithinHalfASecond) {
  bike::EnginePitch p;
  float charge = 0;
  for (int step = 0; step < 25; ++step) charge = bike::AdvanceCharge(p, charge, 1, 10, 0.02f);
  EXPECT_FLOAT_EQ(charge, 1.f);
  EXPECT_NEAR(bike::PitchFor(p, 10.f / 110.f, charge), p.basePitch + p.overloadPitchBoost, 1e-5f);
  // Above speed 20 the charge drains again and the pitch follows the speed alone.
  for (int step = 0; step < 25; ++step) charge = bike::AdvanceCharge(p, charge, 1, 25, 0.02f);
  EXPECT_FLOAT_EQ(charge, 0.f);
  EXPECT_NEAR(bike::PitchFor(p, 0.5f, charge), 1.4f, 1e-5f);
  EXPECT_NEAR(bike::PitchFor(p, 3.f, 0), p.maxPitch, 1e-5f);
}

// The gearbox reads the controller's speed every frame; here the speed is set by hand.
class GearShiftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::SceneObject& o = rt::CreateObject("Bike");
    controller = &o.Add<UL_MotorCycleController>();
    shift = &o.Add<Ul_MotorCycleGearShift>();
    shift->MaxSpeed = 110;
    shift->MaxGear = 4;
    shift->gearRatios = {0.25f, 0.5f, 0.75f, 1.f};
    engine.Frame(1.0 / 90.0);
  }
  void At(float speed, float accel = 1) {
    controller->CurrentSpeed = speed;
    controller->Accel = accel;
    engine.Frame(1.0 / 90.0);
  }

  rt::Engine engine;
  UL_MotorCycleController* controller = nullptr;
  Ul_MotorCycleGearShift* shift = nullptr;
};

TEST_F(GearShiftTest, FollowsTheWorkedExampleIncludingTheDoubleDownshift) {
  struct Step {
    float speed;
    int gear;
    float topSpeed;
    float shiftDown;
  };
  const Step steps[] = {
      {25.f, 1, 27.5f, 0.f},    // not past 25.5 yet
      {26.f, 2, 55.f, 27.5f},   // first upshift
      {54.f, 3, 82.5f, 55.f},   //
      {81.f, 4, 110.f, 82.5f},  //
      {80.f, 3, 82.5f, 82.5f},  // first downshift: the threshold just crossed
      {80.f, 2, 82.5f, 55.f},   // and a second one the next frame, cap kept
      {54.f, 2, 82.5f, 55.f},   // now 2 below the top of gear 2 is needed
      {52.9f, 1, 55.f, 27.5f},
  };
  for (const Step& s : steps) {
    At(s.speed);
    EXPECT_EQ(shift->CurrentGear, s.gear) << "speed " << s.speed;
    EXPECT_FLOAT_EQ(controller->TopSpeed, s.topSpeed) << "speed " << s.speed;
    EXPECT_FLOAT_EQ(shift->ShiftDownSpeed, s.shiftDown) << "speed " << s.speed;
  }
}

TEST_F(GearShiftTest, ReverseNeverUpshiftsAndDisablingRestoresTheFullCap) {
  At(60.f, -1);
  EXPECT_EQ(shift->CurrentGear, 1);
  EXPECT_FLOAT_EQ(controller->TopSpeed, 27.5f);
  shift->SetEnabled(false);
  EXPECT_FLOAT_EQ(controller->TopSpeed, 110.f);
}

TEST_F(GearShiftTest, ShortAuthoredTableDoesNotReadPastItsEnd) {
  rt::SceneObject& o = rt::CreateObject("Odd");
  auto& c = o.Add<UL_MotorCycleController>();
  auto& s = o.Add<Ul_MotorCycleGearShift>();
  s.MaxSpeed = 90;
  s.MaxGear = 3;
  s.gearRatios.clear();
  engine.Frame(1.0 / 90.0);
  EXPECT_FLOAT_EQ(c.TopSpeed, 30.f);
  EXPECT_EQ(s.gearRatios.size(), 3u);
}

}  // namespace
}  // namespace game
