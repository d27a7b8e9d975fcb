// The walking joystick: its dead zone and range, the handle, and the merge with the keys.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/input/fixed_joystick.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

// With a dead zone of 0.1, (0.05, 0.05) has length 0.07 and becomes zero. (0.3, -0.4) has length
// 0.5 and is not rescaled to make up for the dead zone. (3, 4) has length 5 and is divided by it,
// which keeps its direction.
TEST(FixedJoystickMapping, DeadZoneAndRange) {
  struct Case {
    rt::Vector2 raw;
    rt::Vector2 out;
  } cases[] = {
      {{0.05f, 0.05f}, {0, 0}},        // inside the dead zone
      {{0.3f, -0.4f}, {0.3f, -0.4f}},  // between: unchanged
      {{3, 4}, {0.6f, 0.8f}},          // past the rim: length 1
      {{-1, 0}, {-1, 0}},
  };
  for (const Case& c : cases) {
    const rt::Vector2 v = FixedJoystick::ApplyDeadZone(c.raw, 0.1f);
    EXPECT_NEAR(v.x, c.out.x, 1e-6) << c.raw.x << "," << c.raw.y;
    EXPECT_NEAR(v.y, c.out.y, 1e-6) << c.raw.x << "," << c.raw.y;
  }
  // NaN must come out as a zero vector, so that it cannot spread into the movement.
  EXPECT_EQ(FixedJoystick::ApplyDeadZone({NAN, 0}, 0.1f), rt::Vector2{});
}

class FixedJoystickTest : public rt::UiFixture {
 protected:
  FixedJoystickTest() {
    rt::SceneObject& area = Box("Joystick", -400, -200, 200, 200);
    rt::SceneObject& knob = Box("JoystickHandle", 0, 0, 60, 60, &area);
    // Lets a press on the handle go to the area below it, which carries the joystick.
    knob.Get<rt::Image>()->raycastTarget = false;
    stick = &area.Add<FixedJoystick>();
    stick->handle = &knob;
    handle = knob.Get<rt::UiRect>();
  }
  static void Event(rt::InputEvent::Kind kind, rt::Vector2 at) { Pointer(kind, 1, at); }
  // The joystick's centre on the screen.
  static constexpr rt::Vector2 kCentre{240, 160};

  FixedJoystick* stick = nullptr;
  rt::UiRect* handle = nullptr;
};

TEST_F(FixedJoystickTest, ADragMovesTheHandleWithinRangeAndLettingGoCentresIt) {
  Event(rt::InputEvent::Kind::PointerDown, kCentre + rt::Vector2{50, 0});
  Frame();
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4);
  EXPECT_NEAR(stick->Vertical(), 0.f, 1e-4);
  Event(rt::InputEvent::Kind::PointerMove, kCentre + rt::Vector2{0, 300});
  Frame();
  EXPECT_NEAR(stick->input.y, 3.f, 1e-3);  // the raw offset
  EXPECT_NEAR(stick->Vertical(), 1.f, 1e-4);
  stick->HandleRange = 0.5f;
  // The offset of 3.1 is still cut to length 1, so the handle moves 1 x 100 px x 0.5.
  Event(rt::InputEvent::Kind::PointerMove, kCentre + rt::Vector2{0, 310});
  Frame();
  EXPECT_NEAR(handle->anchoredPosition.y, 50.f, 1e-3);  // half of the 100 px half size
  // 5 px of 100 is 0.05, below the dead zone, so the handle also returns to the centre during the
  // drag.
  Event(rt::InputEvent::Kind::PointerMove, kCentre + rt::Vector2{5, 0});
  Frame();
  EXPECT_EQ(stick->Direction(), rt::Vector2{});  // inside the dead zone
  EXPECT_EQ(handle->anchoredPosition, rt::Vector2{});
  Event(rt::InputEvent::Kind::PointerMove, kCentre + rt::Vector2{-80, 0});
  Frame();
  Event(rt::InputEvent::Kind::PointerUp, kCentre + rt::Vector2{-80, 0});
  Frame();
  EXPECT_EQ(stick->input, rt::Vector2{});
  EXPECT_EQ(handle->anchoredPosition, rt::Vector2{});
}

// The larger magnitude is chosen for each axis separately: the key's -1 beats the stick's 0, and
// the stick's 0.6 beats the key's 0.2. Together (-1, 0.6) would be 1.17 long, hence the limit on
// Direction.
TEST_F(FixedJoystickTest, TheKeysFeedTheSameValuesAndTheLargerMagnitudeWins) {
  EXPECT_EQ(input.SetOverrides({{"Horizontal", -1.f}, {"Vertical", 0.2f}}), "");
  Event(rt::InputEvent::Kind::PointerDown, kCentre + rt::Vector2{0, 60});
  Frame();
  EXPECT_FLOAT_EQ(stick->Horizontal(), -1.f);
  EXPECT_NEAR(stick->Vertical(), 0.6f, 1e-4);              // the stick is pushed further
  EXPECT_NEAR(stick->Direction().Magnitude(), 1.f, 1e-5);  // never longer than full travel
  stick->useAxes = false;
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.f);
  Event(rt::InputEvent::Kind::PointerUp, kCentre);
  Frame();
}

}  // namespace
}  // namespace game
