/*
 * Feeds keys, pads, mouse, touches, focus changes and scenario overrides to the input system and
 * checks what the Input readers report. The pattern is to queue events or set overrides, run a
 * frame, then read; press and release edges last for that one frame. What is held carries over
 * from frame to frame, so the steps of a test build on each other and their order matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/input/input_fixture.h"

namespace rt {
namespace {

// One frame of a key's life: the events queued for it, then what KeyHeld, KeyPressed and
// KeyReleased must report once it has run.
struct KeyFrame {
  std::vector<std::pair<const char*, bool>> events;  // queued before the frame
  bool held, down, up;
};

// A frame shows at most one change of a key, and a further change waits for the next frame. Down
// and up queued together therefore read as pressed in one frame and released in the next, so that
// a quick tap is not lost. Repeats of a key already down change nothing and do not wait.
TEST_F(InputFixture, KeyEdgesLastOneFrameAndEveryPressIsSeen) {
  struct Case {
    const char* name;
    std::vector<KeyFrame> frames;
  } cases[] = {
      {"press and hold",
       {{{{"V", true}}, true, true, false},
        {{}, true, false, false},
        {{{"V", false}}, false, false, true},
        {{}, false, false, false}}},
      {"down and up between two frames: down one frame, up the next",
       {{{{"V", true}, {"V", false}}, true, true, false}, {{}, false, false, true}}},
      {"release and press again within a frame",
       {{{{"V", true}}, true, true, false},
        {{{"V", false}, {"V", true}}, false, false, true},
        {{}, true, true, false}}},
      {"key repeats while held are not new presses",
       {{{{"V", true}}, true, true, false}, {{{"V", true}, {"V", true}}, true, false, false}}},
      {"names match without regard to case", {{{{"v", true}}, true, true, false}}},
  };
  for (const Case& c : cases) {
    for (size_t f = 0; f < c.frames.size(); ++f) {
      for (const auto& [key, down] : c.frames[f].events) Key(key, down);
      Frame();
      SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(f));
      EXPECT_EQ(Input::KeyHeld(KeyCode::V), c.frames[f].held);
      EXPECT_EQ(Input::KeyPressed("V"), c.frames[f].down);
      EXPECT_EQ(Input::KeyReleased(KeyCode::V), c.frames[f].up);
    }
    // The first frame delivers the release and the second lets its edge pass, so the next case
    // starts with the key idle.
    Key("V", false);
    Frame();
    Frame();
  }
}

// Physics may step several times in one frame, and each step has to see the press. Grab records
// what OnStep() reads, which shows the edge is tied to the frame and not to the first step that
// asks.
TEST_F(InputFixture, KeyDownHoldsForEveryPhysicsStepOfItsFrame) {
  struct Grab : Component {
    std::vector<bool> seen;
    void OnStep() override { seen.push_back(Input::KeyPressed(KeyCode::V)); }
  };
  Grab& grab = CreateObject("Rider").Add<Grab>();
  Frame();
  // Throws away what was recorded before the key went down.
  grab.seen.clear();
  Key("V", true);
  engine.Frame(0.05);  // a slow frame: several steps
  ASSERT_GE(grab.seen.size(), 2u);
  for (bool s : grab.seen) EXPECT_TRUE(s);
  grab.seen.clear();
  engine.Frame(0.05);
  // Without this check, the loop below would also pass if no step had run.
  EXPECT_FALSE(grab.seen.empty());
  for (bool s : grab.seen) EXPECT_FALSE(s);
}

TEST_F(InputFixture, KeyAxesRampAtSensitivityFallAtGravityAndSnapOnReversal) {
  // About 0.0333 per frame, so 30 frames go from 0 to 1. The loop below makes it 41 frames, which
  // shows that the value stops at 1.
  const float step = 3.f / 90.f;  // sensitivity and gravity 3 per second
  Key("D", true);
  Frame();
  EXPECT_FLOAT_EQ(Input::RawAxis("Horizontal"), 1.f);
  EXPECT_NEAR(Input::Axis("Horizontal"), step, 1e-6);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_FLOAT_EQ(Input::Axis("Horizontal"), 1.f);  // 30 frames reach full, then it stays

  Key("D", false);
  Frame();
  EXPECT_FLOAT_EQ(Input::RawAxis("Horizontal"), 0.f);
  EXPECT_NEAR(Input::Axis("Horizontal"), 1.f - step, 1e-6);

  // The axis stands at about 0.967 here. Falling by one step would leave it near 0.933; the snap
  // to 0 comes first, so one frame already gives -0.033.
  Key("Left", true);  // the opposite way: through 0 at once, then ramping
  Frame();
  EXPECT_FLOAT_EQ(Input::RawAxis("Horizontal"), -1.f);
  EXPECT_NEAR(Input::Axis("Horizontal"), -step, 1e-6);
  EXPECT_NEAR(Input::Axis("Horizontal", false), -step, 1e-6);
  // With true as the second argument the ramp is left out and the value equals the raw one.
  EXPECT_FLOAT_EQ(Input::Axis("Horizontal", true), -1.f);

  Key("A", true);  // both keys of one direction: still -1
  Key("D", true);  // and the other direction too: they cancel
  Frame();
  EXPECT_FLOAT_EQ(Input::RawAxis("Horizontal"), 0.f);
}

TEST_F(InputFixture, JumpIsAButtonAndSticksFeedAxesPastTheDeadZone) {
  Key("Space", true);
  Frame();
  EXPECT_FLOAT_EQ(Input::Axis("Jump"), 1.f);
  EXPECT_TRUE(Input::ButtonPressed("Jump"));
  Frame();
  EXPECT_TRUE(Input::ButtonHeld("Jump"));
  EXPECT_FALSE(Input::ButtonPressed("Jump"));
  Key("Space", false);
  Frame();
  EXPECT_TRUE(Input::ButtonReleased("Jump"));
  EXPECT_FLOAT_EQ(Input::Axis("Jump"), 0.f);

  auto pad = [](int id, const char* axis, float v) {
    InputEvent e;
    e.kind = InputEvent::Kind::GamepadAxis;
    e.finger = id;
    e.key = axis;
    e.value = v;
    QueueInputEvent(e);
  };
  pad(1, "LeftX", 0.1f);  // inside the dead zone
  pad(1, "LeftY", 0.8f);  // up
  // The pads are merged by the stronger reading: 0.8 from pad 1 against 0 from pad 2, even though
  // the 0 arrives later.
  pad(2, "LeftY", 0.f);   // a second pad left alone does not cancel the first
  InputEvent button;
  button.kind = InputEvent::Kind::GamepadButton;
  button.finger = 2;
  button.key = "A";
  button.value = 1;
  QueueInputEvent(button);
  Frame();
  EXPECT_TRUE(Input::gamepadConnected());
  EXPECT_FLOAT_EQ(Input::Axis("Horizontal"), 0.f);
  EXPECT_FLOAT_EQ(Input::Axis("Vertical"), 0.8f);
  EXPECT_FLOAT_EQ(Input::RawAxis("Vertical"), 0.8f);
  EXPECT_FLOAT_EQ(Input::GamepadAxis("LeftY"), 0.8f);
  EXPECT_TRUE(Input::ButtonPressed("Jump"));  // the A button of any pad

  // A GamepadConnected event with value 0 means that the pad is gone. Pad 1 goes first: its stick
  // reading has to vanish with it, while A stays held because pad 2 is the one holding it.
  InputEvent unplug;
  unplug.kind = InputEvent::Kind::GamepadConnected;
  unplug.finger = 1;
  unplug.value = 0;
  QueueInputEvent(unplug);
  Frame();
  EXPECT_TRUE(Input::gamepadConnected());
  EXPECT_FLOAT_EQ(Input::Axis("Vertical"), 0.f);  // a pulled pad does not leave a stuck stick
  EXPECT_TRUE(Input::GamepadButtonHeld("A"));
  EXPECT_FALSE(Input::activeGamepadLost()) << "pad 2 pressed last: it is the one in use";
  // Pad 2 is the last one and the one in use. Pulling it gives A a release edge although no
  // button-up event was queued.
  unplug.finger = 2;
  QueueInputEvent(unplug);
  Frame();
  EXPECT_FALSE(Input::gamepadConnected());
  EXPECT_TRUE(Input::GamepadButtonReleased("A"));
  EXPECT_TRUE(Input::activeGamepadLost());
  Frame();
  EXPECT_FALSE(Input::activeGamepadLost()) << "for the frame it went only";
}

TEST_F(InputFixture, MouseMotionFeedsMouseAxesForOneFrame) {
  Move(0, {100, 100});
  Frame();
  EXPECT_FLOAT_EQ(Input::Axis("Mouse X"), 0.f);  // the first report is not a jump
  // Moves within a frame add up: 20 + 10 = 30 across, and -10 + 5 = -5 on the other axis, which at
  // 0.1 per pixel gives 3 and -0.5.
  Move(0, {120, 90});
  Move(0, {130, 95});
  Frame();
  EXPECT_FLOAT_EQ(Input::Axis("Mouse X"), 3.f);  // 30 px at 0.1
  EXPECT_FLOAT_EQ(Input::Axis("Mouse Y"), -0.5f);
  EXPECT_EQ(Input::mousePosition(), Vector3(130, 95, 0));
  Frame();
  EXPECT_FLOAT_EQ(Input::Axis("Mouse X"), 0.f);
}

// Finger 2 goes down first and keeps index 0 when finger 1 joins, so indices follow arrival and
// not ids. An index is no lasting handle: once finger 2 is gone, finger 1 moves from index 1 to 0.
TEST_F(InputFixture, TouchesGoThroughTheirPhasesInTheOrderFingersWentDown) {
  Down(2, {10, 10});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::TouchAt(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::TouchAt(0).deltaPosition, Vector2(0, 0));

  Move(2, {15, 12});
  Down(1, {50, 50});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::TouchAt(0).fingerId, 2);
  EXPECT_EQ(Input::TouchAt(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::TouchAt(0).deltaPosition, Vector2(5, 2));
  EXPECT_EQ(Input::TouchAt(1).fingerId, 1);
  EXPECT_EQ(Input::TouchAt(1).phase, TouchPhase::Began);

  // A lifted finger stays in the list for one more frame, so that its Ended phase can be seen, and
  // is dropped in the next.
  Up(2, {15, 12});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::TouchAt(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::TouchAt(1).phase, TouchPhase::Stationary);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::TouchAt(0).fingerId, 1);
  EXPECT_EQ(Input::TouchAt(5).fingerId, 0);  // out of range reads a default touch

  // The mouse touches as finger 0 with its primary button only.
  Down(0, {30, 30}, 1);
  Frame();
  EXPECT_TRUE(Input::MousePressed(1));
  EXPECT_EQ(Input::touchCount(), 1);
  Down(0, {30, 30}, 0);
  Frame();
  EXPECT_TRUE(Input::MousePressed(0));
  EXPECT_TRUE(Input::MouseHeld(1));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::TouchAt(1).fingerId, 0);
  EXPECT_EQ(Input::TouchAt(1).phase, TouchPhase::Began);
}

// No key-up or pointer-up is queued. The focus event with value 0 must bring about both endings
// itself, since the window may not hear of the real ones.
TEST_F(InputFixture, LosingFocusReleasesWhatIsHeld) {
  Key("W", true);
  Down(3, {5, 5});
  Frame();
  InputEvent lost;
  lost.kind = InputEvent::Kind::Focus;
  lost.value = 0;
  QueueInputEvent(lost);
  Frame();
  EXPECT_FALSE(Input::hasFocus());
  EXPECT_TRUE(Input::KeyReleased("W"));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::TouchAt(0).phase, TouchPhase::Ended);
}

// SetOverrides() returns an empty string when it accepts the list and a message when it refuses
// it. An axis override skips the ramp, so 0.5 is there at once in both readers. A key override
// goes through the key's usual path: it has edges, and its axis ramps by 3/90 per frame.
TEST_F(InputFixture, ScenarioOverridesHoldAxesKeysAndTilt) {
  EXPECT_EQ(input.SetOverrides({{"Horizontal", 0.5f}, {"key:W", 1.f}}), "");
  Frame();
  EXPECT_FLOAT_EQ(Input::Axis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(Input::RawAxis("Horizontal"), 0.5f);
  EXPECT_TRUE(Input::KeyPressed(KeyCode::W));
  EXPECT_FLOAT_EQ(Input::RawAxis("Vertical"), 1.f);  // a held key drives its axes
  EXPECT_NEAR(Input::Axis("Vertical"), 3.f / 90.f, 1e-6);

  // An empty list lets go of everything, and W gets its release edge.
  EXPECT_EQ(input.SetOverrides({}), "");
  Frame();
  EXPECT_TRUE(Input::KeyReleased("W"));
  EXPECT_FLOAT_EQ(Input::RawAxis("Horizontal"), 0.f);

  EXPECT_NE(input.SetOverrides({{"Steer", 1.f}}).find("no input axis 'Steer'"), std::string::npos);
  EXPECT_NE(input.SetOverrides({{"key:Nope", 1.f}}).find("unknown key 'Nope'"), std::string::npos);

  // A scenario's gamepad: a plugged-in pad for as long as it holds anything.
  EXPECT_EQ(input.SetOverrides({{"pad:TriggerRight", 1.f}, {"pad:X", 1.f}}), "");
  Frame();
  EXPECT_TRUE(Input::gamepadConnected());
  EXPECT_FLOAT_EQ(Input::RawAxis("Vertical"), 1.f);
  EXPECT_TRUE(Input::GamepadButtonPressed("X"));
  EXPECT_NE(input.SetOverrides({{"pad:Z", 1.f}}).find("unknown gamepad button or axis 'Z'"),
            std::string::npos);
  EXPECT_TRUE(Input::GamepadButtonHeld("X"));  // a refused change leaves the pad as it was
  EXPECT_EQ(input.SetOverrides({}), "");
  Frame();
  EXPECT_FALSE(Input::gamepadConnected());
  EXPECT_TRUE(Input::GamepadButtonReleased("X"));
  EXPECT_FLOAT_EQ(Input::RawAxis("Vertical"), 0.f);

  Key("X", true);
  Frame();
  EXPECT_NEAR(Input::acceleration().x, 3.f / 90.f, 1e-6);  // emulated tilt ramps like an axis
  EXPECT_FLOAT_EQ(Input::acceleration().z, -1.f);
  input.SetTiltOverride({-0.4f, 0.1f, -0.9f}, true);
  Frame();
  EXPECT_EQ(Input::acceleration(), Vector3(-0.4f, 0.1f, -0.9f));
  // False as the second argument ends the override and the given vector is not used. The X key is
  // still down, so the emulated tilt takes over again.
  input.SetTiltOverride({}, false);
  Frame();
  EXPECT_GT(Input::acceleration().x, 0.f);
}

TEST_F(InputFixture, UnboundAxesReadZeroWithOneErrorAndResizeSetsTheScreen) {
  Log::StartCapture();
  Frame();
  EXPECT_EQ(Input::Axis("Fire1"), 0.f);
  EXPECT_EQ(Input::RawAxis("Fire1"), 0.f);
  // Counts only lines at error level; the comparison adds 1 or 0. Two reads of the same unbound
  // axis must give one error.
  int errors = 0;
  for (const LogLine& l : Log::Captured()) errors += l.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
  Log::StopCapture();

  EXPECT_EQ(Input::screenWidth(), 1280);
  InputEvent resize;
  resize.kind = InputEvent::Kind::Resize;
  // A resize event carries the new width and height in `position`.
  resize.position = {1920, 1080};
  QueueInputEvent(resize);
  Frame();
  EXPECT_EQ(Input::screenWidth(), 1920);
  EXPECT_EQ(Input::screenHeight(), 1080);
}

}  // namespace
}  // namespace rt
