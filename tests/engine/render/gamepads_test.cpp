// A virtual SDL pad driven through the same translation the window uses, into the input
// system's axes and buttons: no window or real pad needed.

#include "engine/render/gamepads.h"

#include <SDL.h>

#include "tests/engine/input/input_fixture.h"

namespace rt {
namespace {

class GamepadsTest : public InputFixture {
 protected:
  // Hands every pending SDL event to the pads, as the window's poll does.
  int Pump() {
    int sent = 0;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      InputEvent e;
      if (pads.Translate(ev, e)) {
        QueueInputEvent(e);
        ++sent;
      }
    }
    return sent;
  }
  int Plug() {
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index >= 0) stick = SDL_JoystickOpen(index);
    return index;
  }
  ~GamepadsTest() override {
    if (stick) SDL_JoystickClose(stick);
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) {
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    }
  }

  Gamepads pads;
  SDL_Joystick* stick = nullptr;
};

TEST_F(GamepadsTest, AVirtualPadDrivesTheAxesAndButtonsUntilItIsPulled) {
  if (!pads.started()) GTEST_SKIP() << "no SDL game controller support here";
  int index = Plug();
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_TRUE(stick);
  Pump();
  Frame();
  EXPECT_EQ(pads.openCount(), 1);
  EXPECT_TRUE(Input::gamepadConnected());

  // SDL counts the stick's y downwards: pushed forward is up for the game.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  Pump();
  Frame();
  EXPECT_FLOAT_EQ(Input::GamepadAxis("LeftY"), 1.f);
  EXPECT_FLOAT_EQ(Input::GamepadAxis("TriggerRight"), 1.f);
  EXPECT_FLOAT_EQ(Input::RawAxis("Vertical"), 1.f);
  EXPECT_TRUE(Input::GamepadButtonPressed("A"));
  EXPECT_TRUE(Input::ButtonPressed("Jump"));

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
  Pump();
  Frame();
  EXPECT_TRUE(Input::GamepadButtonReleased("A"));

  // Pulled while the stick is still pushed: nothing stays held.
  SDL_JoystickClose(stick);
  stick = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  Pump();
  Frame();
  EXPECT_EQ(pads.openCount(), 0);
  EXPECT_FALSE(Input::gamepadConnected());
  EXPECT_FLOAT_EQ(Input::RawAxis("Vertical"), 0.f);
}

TEST_F(GamepadsTest, ASecondAnnouncementOfAnOpenPadAndOtherEventsSendNothing) {
  if (!pads.started()) GTEST_SKIP() << "no SDL game controller support here";
  int index = Plug();
  ASSERT_GE(index, 0) << SDL_GetError();
  EXPECT_EQ(Pump(), 1);
  SDL_Event again{};
  again.type = SDL_CONTROLLERDEVICEADDED;
  again.cdevice.which = index;  // added events carry the device index
  InputEvent e;
  EXPECT_FALSE(pads.Translate(again, e));
  EXPECT_EQ(pads.openCount(), 1);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(pads.Translate(key, e));
  SDL_Event gone{};
  gone.type = SDL_CONTROLLERDEVICEREMOVED;
  gone.cdevice.which = 12345;  // no such pad
  EXPECT_FALSE(pads.Translate(gone, e));
}

}  // namespace
}  // namespace rt
