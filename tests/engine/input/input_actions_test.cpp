// Named actions and the trigger sources of an axis.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/input/input_bindings.h"
#include "tests/engine/input/input_fixture.h"

namespace rt {
namespace {

// Only queues the report; the fixture's Frame() must run before Input shows it. The pad's id
// travels in `finger`, so calls that leave `pad` at 1 all speak for the same pad. A reported value
// stays in force over later frames until a new report for that axis replaces it.
void PadAxis(const char* name, float value, int pad = 1) {
  InputEvent e;
  e.kind = InputEvent::Kind::GamepadAxis;
  e.key = name;
  e.value = value;
  e.finger = pad;
  QueueInputEvent(e);
}

// Buttons use one event kind for both directions, with value 1 for down and 0 for up, unlike keys,
// which have separate KeyDown and KeyUp kinds.
void PadButton(const char* name, bool down, int pad = 1) {
  InputEvent e;
  e.kind = InputEvent::Kind::GamepadButton;
  e.key = name;
  e.value = down ? 1.f : 0.f;
  e.finger = pad;
  QueueInputEvent(e);
}

// The right trigger is never let go, so its 0.6 takes part in every comparison. The left trigger's
// 0.9 is larger and reads as -0.9, then the stick's 1 beats both. Once the stick is back at 0 and
// the left trigger is inside the dead zone, the 0.6 shows through again without a new report.
TEST_F(InputFixture, TriggersPushVerticalAndTheLargestPadSourceWins) {
  PadAxis("TriggerRight", 0.6f);
  Frame();
  EXPECT_FLOAT_EQ(Input::Axis("Vertical"), 0.6f);  // pads are not smoothed
  PadAxis("TriggerLeft", 0.9f);
  Frame();
  EXPECT_FLOAT_EQ(Input::Axis("Vertical"), -0.9f);  // brake / reverse pressed harder
  PadAxis("LeftY", 1.f);
  Frame();
  EXPECT_FLOAT_EQ(Input::RawAxis("Vertical"), 1.f);
  PadAxis("LeftY", 0.f);
  PadAxis("TriggerLeft", 0.1f);  // inside the dead zone
  Frame();
  EXPECT_FLOAT_EQ(Input::Axis("Vertical"), 0.6f);
}

// Phone answers to both the P key and the pad's Y button. Its edges come from the action as a
// whole and not from the single sources: pressed when the first source goes down, released when
// the last one goes up.
TEST_F(InputFixture, ActionsFireFromTheirKeysAndPadButtonsOncePerPress) {
  Key("P", true);
  Frame();
  EXPECT_TRUE(Input::ActionHeld("Phone"));
  EXPECT_TRUE(Input::ActionPressed("Phone"));
  Frame();
  EXPECT_TRUE(Input::ActionHeld("Phone"));
  EXPECT_FALSE(Input::ActionPressed("Phone"));
  PadButton("Y", true);  // a second source while held: no second press
  // P goes up in the same frame in which Y goes down, so the action is held without a gap and
  // neither edge may fire.
  Key("P", false);
  Frame();
  EXPECT_FALSE(Input::ActionPressed("Phone"));
  EXPECT_FALSE(Input::ActionReleased("Phone"));
  PadButton("Y", false);
  Frame();
  EXPECT_TRUE(Input::ActionReleased("Phone"));
  EXPECT_FALSE(Input::ActionHeld("Phone"));

  // A scenario's held key counts like the real one.
  EXPECT_EQ(input.SetOverrides({{"key:Escape", 1.f}}), "");
  // An override is seen at the next frame, just like a queued event, and gives the action a normal
  // press edge.
  Frame();
  EXPECT_TRUE(Input::ActionPressed("Pause"));

  // Both lookups name the same unbound action, and together they may leave one line in the log; a
  // script that polls each frame would otherwise flood it.
  Log::StartCapture();
  EXPECT_FALSE(Input::ActionHeld("Fly"));
  EXPECT_FALSE(Input::ActionPressed("Fly"));
  ASSERT_EQ(Log::Captured().size(), 1u);
  EXPECT_EQ(Log::Captured()[0].text,
            "input action 'Fly' is not set up in the bindings; it never fires");
  Log::StopCapture();
}

// The keys go down before SetBindings() and stay down after it. The new bindings have to take over
// what was held under the old ones, or the first frame after the change would see Phone and Jump
// go from up to down and report a second press.
TEST_F(InputFixture, AKeyHeldThroughABindingsChangeIsNotPressedAgain) {
  Key("P", true);
  Key("Space", true);
  Frame();
  InputBindings b = DefaultInputBindings();
  std::erase_if(b.actions, [](const ActionBinding& a) { return a.name == "Camera"; });
  input.SetBindings(b);
  Frame();
  EXPECT_TRUE(Input::ActionHeld("Phone"));
  EXPECT_FALSE(Input::ActionPressed("Phone"));
  EXPECT_TRUE(Input::ButtonHeld("Jump"));
  EXPECT_FALSE(Input::ButtonPressed("Jump"));
  Log::StartCapture();
  EXPECT_FALSE(Input::ActionHeld("Camera")) << "no longer bound";
  EXPECT_EQ(Log::Captured().size(), 1u);
  Log::StopCapture();
}

TEST_F(InputFixture, APressTakenByACaptureReadsUpUntilReleased) {
  Key("W", true);  // held before the capture: not a new press, and it keeps reading held
  Frame();
  // The capture waits for a key that goes down after this call. W is already down, so the frame
  // below leaves the capture open and W readable.
  input.CapturePress(InputSystem::CaptureKind::Key);
  Frame();
  EXPECT_TRUE(input.capturing());
  // An empty string means that no press has been taken yet.
  EXPECT_EQ(input.TakeCapturedPress(), "");
  EXPECT_TRUE(Input::KeyHeld("W"));

  Key("P", true);
  Key("E", true);  // same frame: held back too, the lower key code is the one taken
  Frame();
  EXPECT_EQ(input.TakeCapturedPress(), "E");
  EXPECT_FALSE(input.capturing());
  // The first round looks at the frame that took the press, the second at a later frame, when the
  // capture is over but P and E are still down. anyKeyDown() stays false although W is held, so it
  // answers for new presses and not for held keys.
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(Input::KeyHeld("P"));
    EXPECT_FALSE(Input::ActionHeld("Phone"));
    EXPECT_FALSE(Input::ActionPressed("Interact"));
    EXPECT_FALSE(Input::anyKeyDown());
    Frame();
  }
  Key("P", false);
  Frame();
  EXPECT_FALSE(Input::ActionReleased("Phone")) << "a press never seen is never released";
  // P has been released since the capture, so this press counts. E has not, which is why it still
  // reads up below.
  Key("P", true);  // the capture is over: keys act again
  Frame();
  EXPECT_TRUE(Input::ActionPressed("Phone"));
  EXPECT_FALSE(Input::KeyHeld("E")) << "still held back";

  // Waiting for a pad button takes the pad's buttons and Escape, and leaves the keys alone.
  input.CapturePress(InputSystem::CaptureKind::GamepadButton);
  Key("C", true);
  PadButton("Start", true);
  Frame();
  EXPECT_TRUE(Input::ActionPressed("Camera"));
  EXPECT_FALSE(Input::ActionPressed("Pause"));
  EXPECT_FALSE(Input::GamepadButtonHeld("Start"));
  // A pad button comes back with the "pad:" prefix that overrides also use, while a key comes back
  // as its bare name, so the caller can tell the two apart.
  EXPECT_EQ(input.TakeCapturedPress(), "pad:Start");
  input.CapturePress(InputSystem::CaptureKind::GamepadButton);
  // Start is still down from the capture before, but it is no new press; Escape is what ends this
  // one.
  Key("Escape", true);
  Frame();
  EXPECT_EQ(input.TakeCapturedPress(), "Escape");
  EXPECT_FALSE(Input::ActionHeld("Pause"));

  // A scenario's held key is taken the same way, and a cancelled capture takes nothing.
  input.CapturePress(InputSystem::CaptureKind::Key);
  EXPECT_EQ(input.SetOverrides({{"key:F1", 1.f}}), "");
  Frame();
  EXPECT_EQ(input.TakeCapturedPress(), "F1");
  EXPECT_FALSE(Input::ActionHeld("Help"));
  // Dropping the override lets F1 go. Without this step and the frame after it, F1 would still be
  // held back, and the real press further down would not fire Help.
  EXPECT_EQ(input.SetOverrides({}), "");
  Frame();
  input.CapturePress(InputSystem::CaptureKind::Key);
  input.CancelCapture();
  Key("F1", true);
  Frame();
  EXPECT_TRUE(Input::ActionPressed("Help"));
  EXPECT_EQ(input.TakeCapturedPress(), "");
}

TEST(InputBindings, BadActionsAndPadAxesFallBackAndAFileWithoutActionsKeepsTheBuiltInOnes) {
  const char* bad[] = {
      R"({"axes": [], "actions": [{"keys": ["P"]}]})",
      R"({"axes": [], "actions": [{"name": "Phone", "keys": ["Pee"]}]})",
      R"({"axes": [], "actions": [{"name": "Phone", "gamepadButtons": ["Z"]}]})",
      R"({"axes": [], "actions": [{"name": "Phone"}, {"name": "Phone"}]})",
      R"({"axes": [{"name": "Vertical", "gamepadPositiveAxis": "Trigger"}]})",
  };
  // Each text holds one mistake: no name, an unknown key, an unknown button, a name used twice, an
  // unknown pad axis. One line is expected for each, so the empty "axes" lists add no messages of
  // their own. None of the texts defines Pause, so finding it proves that the built-in set was
  // used.
  for (const char* text : bad) {
    Log::StartCapture();
    InputBindings b = ParseInputBindings(text, "t.json");
    EXPECT_EQ(Log::Captured().size(), 1u) << text;
    EXPECT_NE(b.FindAction("Pause"), nullptr) << text;  // the built-in set
    Log::StopCapture();
  }
  Log::StartCapture();
  // Lists the axes that would otherwise be reported as missing, so the log stays empty. With no
  // "actions" entry at all, the built-in actions are kept.
  InputBindings old = ParseInputBindings(
      R"({"axes": [{"name": "Horizontal"}, {"name": "Vertical"}, {"name": "Jump"},
                   {"name": "Mouse X"}, {"name": "Mouse Y"}]})",
      "old.json");
  EXPECT_TRUE(Log::Captured().empty());
  EXPECT_EQ(old.actions.size(), DefaultInputBindings().actions.size());
  // An "actions" list that is present but empty is a choice, not an omission: it leaves no actions
  // and logs nothing.
  InputBindings none = ParseInputBindings(
      R"({"axes": [{"name": "Horizontal"}, {"name": "Vertical"}, {"name": "Jump"},
                   {"name": "Mouse X"}, {"name": "Mouse Y"}], "actions": []})",
      "none.json");
  EXPECT_TRUE(none.actions.empty());
  Log::StopCapture();
}

TEST(InputBindings, TheShippedActionsTriggersAndHelpTextsMatchTheBuiltInOnes) {
  // Four steps up from this source file: input, engine, tests, then the root that holds content.
  const std::filesystem::path root =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
  Log::StartCapture();
  const InputBindings shipped = LoadInputBindings(root / "content/data/input_bindings.json");
  EXPECT_TRUE(Log::Captured().empty());
  Log::StopCapture();
  const InputBindings d = DefaultInputBindings();
  // Entries are compared by index, so the shipped file must keep the built-in order as well as the
  // values. The size check has to stop the test, or the loop could run past the end of the shorter
  // list.
  ASSERT_EQ(shipped.axes.size(), d.axes.size());
  for (size_t i = 0; i < d.axes.size(); ++i) {
    EXPECT_EQ(shipped.axes[i].gamepadPositiveAxis, d.axes[i].gamepadPositiveAxis);
    EXPECT_EQ(shipped.axes[i].gamepadNegativeAxis, d.axes[i].gamepadNegativeAxis);
    EXPECT_EQ(shipped.axes[i].help, d.axes[i].help) << d.axes[i].name;
  }
  ASSERT_EQ(shipped.actions.size(), d.actions.size());
  for (size_t i = 0; i < d.actions.size(); ++i) {
    EXPECT_EQ(shipped.actions[i].name, d.actions[i].name);
    EXPECT_EQ(shipped.actions[i].keys, d.actions[i].keys) << d.actions[i].name;
    EXPECT_EQ(shipped.actions[i].gamepadButtons, d.actions[i].gamepadButtons) << d.actions[i].name;
    EXPECT_EQ(shipped.actions[i].help, d.actions[i].help) << d.actions[i].name;
  }
  // The tilt emulation stays off the interact key.
  for (const char* axis : {"Tilt X", "Tilt Y"}) {
    const AxisBinding* a = shipped.Find(axis);
    ASSERT_NE(a, nullptr);
    for (const auto* keys : {&a->positive, &a->negative}) {
      for (const std::string& k : *keys) {
        EXPECT_EQ(std::find(shipped.FindAction("Interact")->keys.begin(),
                            shipped.FindAction("Interact")->keys.end(), k),
                  shipped.FindAction("Interact")->keys.end())
            << axis << " uses " << k;
      }
    }
  }
}

}  // namespace
}  // namespace rt
