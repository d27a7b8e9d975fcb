// The desktop options reach the runtime: the stored choice on start, a change at once.

#include "game/ui/desktop_settings.h"

#include <gtest/gtest.h>

#include "engine/input/input_bindings.h"
#include "engine/input/input_events.h"
#include "engine/input/input_system.h"
#include "engine/render/render_settings.h"
#include "engine/store/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/ui/fit_on_canvas.h"
#include "tests/game/ui/shell_fixture.h"

namespace game::testing {
namespace {

using DesktopSettingsTest = ShellTest;

TEST_F(DesktopSettingsTest, TheResolutionScaleReachesTheRendererStoredAndAtOnce) {
  rt::Prefs::SetFloat("ResolutionScale", 0.6f);
  auto& s = rt::CreateObject("Settings").Add<DesktopSettings>();
  // No frame has run yet, so adding the component is enough to apply the stored scale.
  EXPECT_FLOAT_EQ(rt::RenderSettings::resolutionScale, 0.6f);
  for (auto [asked, kept] : {std::pair{0.8f, 0.8f}, {0.1f, 0.5f}, {2.f, 1.f}}) {
    s.SetResolutionScale(asked);
    EXPECT_FLOAT_EQ(rt::RenderSettings::resolutionScale, kept) << asked;
    EXPECT_FLOAT_EQ(rt::Prefs::GetFloat("ResolutionScale"), kept) << asked;
  }
  // The scale is static and outlives the fixture, so without the reset the last value would carry
  // over into later tests of the same process.
  rt::RenderSettings::Reset();
}

TEST_F(DesktopSettingsTest, APadButtonPressedWhileWaitingBindsUnlessAnotherActionHasIt) {
  rt::InputSystem input;
  engine().AddSubsystem(input);
  input.SetBindings(rt::DefaultInputBindings());
  auto& s = rt::CreateObject("Settings").Add<DesktopSettings>();
  Frame();
  // Sends a press and then its release, each followed by its own frame so that they are handled
  // apart. A key's release changes kind to KeyUp, while a pad button keeps its kind and shows the
  // release by a value of 0.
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
  // The default bindings give B to Grab, so the press is refused and the wait goes on.
  EXPECT_EQ(s.conflict, "B is already Grab");
  EXPECT_EQ(s.rebindingPad, "Camera") << "still waiting for another button";
  press(rt::InputEvent::Kind::GamepadButton, "RightStick");
  EXPECT_EQ(s.rebindingPad, "");
  EXPECT_EQ(s.PadButtonOf("Camera"), "RightStick");
  EXPECT_EQ(input.bindings().FindAction("Camera")->gamepadButtons.front(), "RightStick");
  // The stored text is the keyboard key, a bar, then the pad button. C is there because rebinding
  // the pad leaves the keyboard key alone.
  EXPECT_EQ(rt::Prefs::GetString("Keys.Camera"), "C|RightStick");
  // Escape gives up waiting and keeps what was bound.
  s.StartPadRebind("Camera");
  press(rt::InputEvent::Kind::KeyDown, "Escape");
  EXPECT_EQ(s.rebindingPad, "");
  EXPECT_EQ(s.PadButtonOf("Camera"), "RightStick");
  s.ResetBindings();
  EXPECT_EQ(s.PadButtonOf("Camera"), "Back");
  // The input system is a local and is gone before TearDown clears the engine, so the objects and
  // the subsystem have to leave the engine here.
  engine().Clear();
  engine().RemoveSubsystem(input);
}

TEST(FitOnCanvasTest, APanelShrinksToTheCanvasButNeverGrows) {
  struct Case {
    rt::Vector2 design, canvas;
    float expected;
  } cases[] = {
      {{920, 640}, {1280, 720}, 1.f},     // fits as designed
      {{920, 640}, {853.3f, 480}, 0.7f},  // 150 %: (480 - 32) / 640
      {{920, 640}, {600, 900}, 0.6174f},  // a narrow window: (600 - 32) / 920
      {{0, 0}, {1280, 720}, 1.f},         // nothing to fit
      {{920, 640}, {0, 0}, 1.f},          // no canvas size yet
  };
  for (const Case& c : cases) {
    // The margin of 16 comes off both sides, and the tighter direction decides: on 853.3 x 480 the
    // width would allow 0.89 but the height only 0.7.
    EXPECT_NEAR(FitOnCanvas::ScaleToFit(c.design, c.canvas, 16), c.expected, 1e-3)
        << c.canvas.x << " x " << c.canvas.y;
  }
}

// The settings panel at the largest interface size: its rows must all stay on the screen.
TEST_F(DesktopSettingsTest, TheSettingsPanelStaysWholeOnTheScreenAtEveryInterfaceSize) {
  rt::SceneObject& hud = rt::CreateObject("Hud");
  hud.Add<rt::Canvas>();
  rt::SceneObject& panel = rt::CreateObject("SettingBody");
  panel.transform().SetParent(&hud.transform(), false);
  auto& rect = panel.Add<rt::UiRect>();
  rect.sizeDelta = {920, 640};
  auto& fit = panel.Add<FitOnCanvas>();
  fit.designSize = {920, 640};
  auto& s = rt::CreateObject("Settings").Add<DesktopSettings>();
  for (float size : {0.75f, 1.f, 1.25f, 1.5f}) {
    s.SetUiScale(size);
    Frame();
    // The canvas size is read again after each frame because it shrinks as the interface grows:
    // 720 units high at size 1, 480 at 1.5.
    const rt::Vector2 room = hud.Get<rt::Canvas>()->size();
    EXPECT_LE(640 * fit.scale, room.y - 2 * fit.margin + 0.01f) << size;
    EXPECT_LE(920 * fit.scale, room.x - 2 * fit.margin + 0.01f) << size;
    EXPECT_LE(fit.scale, 1.f);
    if (size == 1.5f) {
      // Without a margin the scale would be exactly 480 / 640 = 0.75, so a value below that shows
      // that the margin is counted.
      EXPECT_LT(fit.scale, 0.75f) << "designed for 720 units, shown on 480";
    }
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, fit.scale);
  }
}

}  // namespace
}  // namespace game::testing
