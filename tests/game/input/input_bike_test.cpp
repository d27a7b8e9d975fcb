// The bike request record, its hold buttons and tilt steering.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "game/input/input_bike.h"
#include "game/input/ui_input_button.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

class InputBikeTest : public ::testing::Test {
 protected:
  InputBikeTest() {
    engine.AddSubsystem(input);
    engine.AddSubsystem(tweens);
    store = rt::KeyValueStore::OpenInMemory();
    rt::Prefs::Use(store.get());
  }
  ~InputBikeTest() override {
    engine.Clear();
    engine.RemoveSubsystem(tweens);
    engine.RemoveSubsystem(input);
    rt::Prefs::Use(nullptr);
  }
  void Frame() { engine.Frame(1.0 / 90.0); }
  InputBike& Bike() { return rt::CreateObject("HUD").Add<InputBike>(); }
  UiInputButton& Button(InputBike& bike, Direction d) {
    UiInputButton& b = rt::CreateObject("ThrottleButton").Add<UiInputButton>();
    b.direction = d;
    b.inputManager = &bike;
    return b;
  }

  // Before the engine, which calls its subsystems while it tears down.
  rt::InputSystem input;
  rt::TweenSystem tweens;
  rt::Engine engine;
  std::unique_ptr<rt::KeyValueStore> store;
};

TEST_F(InputBikeTest, SetDirectionSetsAndClearsTheSharedValue) {
  struct Case {
    Direction dir;
    float InputBike::*value;
    float pressed;
  } cases[] = {
      {Direction::Up, &InputBike::Vertical, 1},      {Direction::Down, &InputBike::Vertical, -1},
      {Direction::Left, &InputBike::Horizontal, -1}, {Direction::Right, &InputBike::Horizontal, 1},
      {Direction::Wheelie, &InputBike::Wheelie, 1},
  };
  InputBike& bike = Bike();
  for (const Case& c : cases) {
    bike.SetDirection(c.dir, true);
    EXPECT_EQ(bike.*c.value, c.pressed) << static_cast<int>(c.dir);
    bike.SetDirection(c.dir, false);
    EXPECT_EQ(bike.*c.value, 0.f) << static_cast<int>(c.dir);
  }
  // Releasing one of two opposite buttons zeroes the shared axis although the other is held.
  bike.SetDirection(Direction::Right, true);
  bike.SetDirection(Direction::Left, true);
  bike.SetDirection(Direction::Left, false);
  EXPECT_EQ(bike.Horizontal, 0.f);
  bike.SetDirection(Direction::Up, true);
  bike.SetDirection(Direction::Wheelie, true);
  const BikeRequest r = bike.Request();
  EXPECT_EQ(r.Vertical, 1.f);
  EXPECT_EQ(r.Wheelie, 1.f);
  EXPECT_EQ(r.Horizontal, 0.f);
}

TEST_F(InputBikeTest, TiltSteersUnclampedOnlyInTiltModeAndLeavesThrottleToTheButtons) {
  rt::Prefs::SetInt("SteeringType", 0);
  InputBike& bike = Bike();
  input.SetTiltOverride({0.9f, 0, -1}, true);
  bike.Vertical = 1;
  Frame();
  EXPECT_FALSE(bike.isButton);
  EXPECT_FLOAT_EQ(bike.Horizontal, 0.9f * 3);  // past +-1 on purpose
  EXPECT_EQ(bike.Vertical, 1.f);
  bike.sen = 2;
  input.SetTiltOverride({-1, 0, -1}, true);
  Frame();
  EXPECT_FLOAT_EQ(bike.Horizontal, -2.f);

  rt::Prefs::SetInt("SteeringType", 1);
  InputBike& buttons = Bike();
  Frame();
  EXPECT_TRUE(buttons.isButton);
  EXPECT_EQ(buttons.Horizontal, 0.f);  // tilt is ignored with button steering
}

TEST_F(InputBikeTest, AHeldButtonWritesItsDirectionUntilReleasedOrTheTankRunsDry) {
  InputBike& bike = Bike();
  UiInputButton& throttle = Button(bike, Direction::Up);
  UiInputButton& left = Button(bike, Direction::Left);
  Frame();
  throttle.Press();
  left.Press();
  EXPECT_TRUE(throttle.isHeld);
  EXPECT_EQ(bike.Vertical, 1.f);
  EXPECT_EQ(bike.Horizontal, -1.f);
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_EQ(bike.Vertical, 1.f);                                 // holds across frames with fuel
  EXPECT_NEAR(throttle.transform().localScale().x, 1.1f, 1e-4);  // grown over 0.5 s
  left.Release();
  EXPECT_FALSE(left.isHeld);
  EXPECT_EQ(bike.Horizontal, 0.f);

  // The HUD's fuel gauge answers the check.
  UIManager& hud = rt::CreateObject("UIManager").Add<UIManager>();
  Frame();
  EXPECT_TRUE(throttle.isHeld);
  hud.gas = 0;  // runs dry during the hold
  Frame();
  EXPECT_FALSE(throttle.isHeld);
  EXPECT_EQ(bike.Vertical, 0.f);

  EXPECT_NEAR(throttle.transform().localScale().x, 1.1f, 1e-4);  // let go without the tween

  // A press with an empty tank only marks the button held; the next frame lets it go.
  throttle.Press();
  EXPECT_TRUE(throttle.isHeld);
  EXPECT_EQ(bike.Vertical, 0.f);
  Frame();
  EXPECT_FALSE(throttle.isHeld);
  EXPECT_EQ(bike.Vertical, 0.f);

  // Without a request record the button is inert.
  hud.gas = 100;
  UiInputButton& loose = Button(bike, Direction::Down);
  loose.inputManager = nullptr;
  loose.Press();
  loose.Release();
  EXPECT_EQ(bike.Vertical, 0.f);
}

}  // namespace
}  // namespace game
