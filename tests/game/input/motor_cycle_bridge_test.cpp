// The bike's input bridge: the keyboard / pad drives a step when it is in use, the HUD's
// touch request every other step.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "game/input/input_bike.h"
#include "game/vehicle/ul_motor_cycle_control.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {
namespace {

class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() {
    engine.AddSubsystem(input);
    // The bike stays inactive: the steps are taken by hand, without a body or wheels.
    rt::SceneObject& bike = rt::CreateObject("Bike");
    bike.SetActive(false);
    controller = &bike.Add<UL_MotorCycleController>();
    bridge = &bike.Add<UL_MotorCycleControl>();
    bridge->motorCycleController = controller;
    touch = &rt::CreateObject("HUD").Add<InputBike>();
    bridge->input = touch;
  }
  ~BridgeTest() override {
    engine.Clear();
    engine.RemoveSubsystem(input);
  }
  // One frame with these axes and keys held, then one bridge step.
  void Step(const std::map<std::string, float>& held) {
    input.SetOverrides(held);
    engine.Frame(1.0 / 90.0);
    bridge->OnStep();
  }

  // Before the engine, which calls its subsystems while it tears down.
  rt::InputSystem input;
  rt::Engine engine;
  UL_MotorCycleController* controller = nullptr;
  UL_MotorCycleControl* bridge = nullptr;
  InputBike* touch = nullptr;
};

TEST_F(BridgeTest, KeysWinWhileUsedAndTheTouchRequestDrivesOtherwise) {
  touch->Vertical = 1;
  touch->Horizontal = -1;
  touch->Wheelie = 1;
  Step({});
  EXPECT_FALSE(bridge->usedKeyboard);
  EXPECT_EQ(controller->Accel, 1.f);
  EXPECT_EQ(controller->Lerp, -1.f);
  EXPECT_EQ(controller->wheelieaxis, 1.f);

  Step({{"Vertical", -0.5f}, {"Jump", 1.f}, {"key:RightShift", 1.f}});
  EXPECT_TRUE(bridge->usedKeyboard);
  EXPECT_EQ(controller->Accel, -0.5f);
  EXPECT_EQ(controller->Lerp, 0.f);  // the keyboard's steering, not the touch request's
  EXPECT_EQ(controller->shoebrake, 1.f);
  EXPECT_EQ(controller->frontbrakeaxis, 1.f);
  EXPECT_EQ(controller->wheelieaxis, 0.f);

  // Letting go: the next step still reads the keyboard, so its brakes let go too...
  Step({});
  EXPECT_EQ(controller->shoebrake, 0.f);
  EXPECT_EQ(controller->frontbrakeaxis, 0.f);
  // ...and then the touch request drives again.
  Step({});
  EXPECT_EQ(controller->Accel, 1.f);
  EXPECT_EQ(controller->Lerp, -1.f);
}

TEST_F(BridgeTest, WithoutAHudRequestTheKeyboardAlwaysDrives) {
  bridge->input = nullptr;
  touch->Vertical = 1;
  Step({{"key:LeftShift", 1.f}});
  EXPECT_EQ(controller->wheelieaxis, 1.f);  // the "Wheelie" action
  Step({});
  EXPECT_EQ(controller->Accel, 0.f);
  EXPECT_TRUE(bridge->crossPlatformInputManager.Any() == false);
}

}  // namespace
}  // namespace game
