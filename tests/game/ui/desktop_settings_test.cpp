// The desktop options reach the runtime: the stored choice on start, a change at once.

#include "game/ui/desktop_settings.h"

#include <gtest/gtest.h>

#include "engine/input/input_bindings.h"
#include "engine/input/input_events.h"
#include "engine/input/input_system.h"
#include "engine/render/render_settings.h"
#include "engine/store/prefs.h"
#include "tests/game/ui/shell_fixture.h"

namespace game::testing {
namespace {

using DesktopSettingsTest = ShellTest;

TEST_F(DesktopSettingsTest, TheResolutionScaleReachesTheRendererStoredAndAtOnce) {
  rt::Prefs::SetFloat("ResolutionScale", 0.6f);
  auto& s = rt::CreateObject("Settings").Add<DesktopSettings>();
  EXPECT_FLOAT_EQ(rt::RenderSettings::resolutionScale, 0.6f);
  for (auto [asked, kept] : {std::pair{0.8f, 0.8f}, {0.1f, 0.5f}, {2.f, 1.f}}) {
    s.SetResolutionScale(asked);
    EXPECT_FLOAT_EQ(rt::RenderSettings::resolutionScale, kept) << asked;
    EXPECT_FLOAT_EQ(rt::Prefs::GetFloat("ResolutionScale"), kept) << asked;
  }
  rt::RenderSettings::Reset();
}

TEST_F(DesktopSettingsTest, APadButtonPressedWhileWaitingBindsUnlessAnotherActionHasIt) {
  rt::InputSystem input;
  engine().AddSubsystem(input);
  input.SetBindings(rt::DefaultInputBindings());
  auto& s = rt::CreateObject("Settings").Add<DesktopSettings>();
  Frame();
  auto press = [&](rt::InputEvent::Kind kind, const char* name) {
    for (float v : {1.f, 0.f}) {
      rt::InputEvent e;
      e.kind = kind == rt::InputEvent::Kind::KeyDown && v == 0 ? rt::InputEvent::Kind::KeyUp : kind;
      e.key = name;
      e.value = v;
      rt::QueueInputEvent(e);
      Frame();
    }
  };
  s.StartPadRebind("Camera");
  press(rt::InputEvent::Kind::GamepadButton, "B");
  EXPECT_EQ(s.conflict, "B is already Grab");
  EXPECT_EQ(s.rebindingPad, "Camera") << "still waiting for another button";
  press(rt::InputEvent::Kind::GamepadButton, "RightStick");
  EXPECT_EQ(s.rebindingPad, "");
  EXPECT_EQ(s.PadButtonOf("Camera"), "RightStick");
  EXPECT_EQ(input.bindings().FindAction("Camera")->gamepadButtons.front(), "RightStick");
  EXPECT_EQ(rt::Prefs::GetString("Keys.Camera"), "C|RightStick");
  // Escape gives up waiting and keeps what was bound.
  s.StartPadRebind("Camera");
  press(rt::InputEvent::Kind::KeyDown, "Escape");
  EXPECT_EQ(s.rebindingPad, "");
  EXPECT_EQ(s.PadButtonOf("Camera"), "RightStick");
  s.ResetBindings();
  EXPECT_EQ(s.PadButtonOf("Camera"), "Back");
  engine().Clear();
  engine().RemoveSubsystem(input);
}

}  // namespace
}  // namespace game::testing
