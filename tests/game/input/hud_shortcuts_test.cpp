// The desktop shortcuts: a bound key or pad button clicks the HUD button it stands for.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/input/hud_shortcuts.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

class HudShortcutsTest : public rt::UiFixture {
 protected:
  HudShortcutsTest() {
    for (const char* name : {"InteractButton", "GrabButton", "OpenPhoneButton", "ClosePhoneButton",
                             "CameraButton", "OkButton"}) {
      ButtonBox(name, 0, 0, 10, 10);
    }
    Object("ClosePhoneButton").SetActive(false);
    Object("OkButton").SetActive(false);
    Box("PauseMenu", 0, 0, 100, 100).SetActive(false);
    Box("HelpOverlay", 0, 0, 100, 100).SetActive(false);
    shortcuts = &canvasObject->Add<HudShortcuts>();
    Frame();
  }
  ~HudShortcutsTest() override { rt::Time::SetScale(1); }

  static rt::SceneObject& Object(const char* name) {
    return *rt::FindObjectIncludingInactive(name);
  }
  // One press of a key or pad button: down for a frame, up for a frame.
  void Press(const char* name, bool pad = false) {
    for (bool down : {true, false}) {
      rt::InputEvent e;
      e.kind = pad ? rt::InputEvent::Kind::GamepadButton
                   : (down ? rt::InputEvent::Kind::KeyDown : rt::InputEvent::Kind::KeyUp);
      e.key = name;
      e.value = down ? 1.f : 0.f;
      rt::QueueInputEvent(e);
      Frame();
    }
  }
  std::string Clicked() {
    std::string last = clicked.empty() ? "" : clicked.back();
    clicked.clear();
    return last;
  }

  HudShortcuts* shortcuts = nullptr;
};

TEST_F(HudShortcutsTest, EachShortcutClicksTheButtonShownForIt) {
  struct Case {
    const char* key;
    bool pad;
    const char* hide;  // shown objects to hide before the press
    const char* show;
    const char* expected;
  } cases[] = {
      {"E", false, nullptr, nullptr, "InteractButton"},
      {"X", true, nullptr, nullptr, "InteractButton"},
      {"E", false, "InteractButton", nullptr, "GrabButton"},  // nothing to interact with
      {"B", true, nullptr, nullptr, "GrabButton"},
      {"V", false, nullptr, nullptr, "GrabButton"},
      {"P", false, nullptr, nullptr, "OpenPhoneButton"},
      {"Y", true, "OpenPhoneButton", "ClosePhoneButton", "ClosePhoneButton"},
      {"C", false, nullptr, nullptr, "CameraButton"},
      {"Back", true, nullptr, nullptr, "CameraButton"},
      {"E", false, "GrabButton", nullptr, ""},       // neither shown: nothing happens
      {"X", true, nullptr, "OkButton", "OkButton"},  // the customer's rating takes the press
  };
  for (const Case& c : cases) {
    if (c.hide) Object(c.hide).SetActive(false);
    if (c.show) Object(c.show).SetActive(true);
    Press(c.key, c.pad);
    EXPECT_EQ(Clicked(), c.expected) << c.key;
  }
}

TEST_F(HudShortcutsTest, PauseStopsTimeAndHoldsTheOtherShortcutsHelpToggles) {
  Press("Escape");
  EXPECT_TRUE(Object("PauseMenu").IsSelfActive());
  EXPECT_EQ(rt::Time::scale(), 0.f);
  Press("E");
  EXPECT_EQ(Clicked(), "");
  Press("F1");
  EXPECT_TRUE(Object("HelpOverlay").IsSelfActive());
  Press("Start", true);
  EXPECT_FALSE(Object("PauseMenu").IsSelfActive());
  EXPECT_EQ(rt::Time::scale(), 1.f);
  Press("F1");
  EXPECT_FALSE(Object("HelpOverlay").IsSelfActive());
  EXPECT_EQ(shortcuts->lastTarget, "HelpOverlay");

  // A button that is not interactable is not clicked; a missing object is skipped.
  Object("CameraButton").Get<rt::Button>()->interactable = false;
  Press("C");
  EXPECT_EQ(Clicked(), "");
  EXPECT_FALSE(shortcuts->Click("NoSuchButton"));
}

TEST_F(HudShortcutsTest, UnpluggingThePadInUsePausesAndSaysWhy) {
  auto plug = [&](int pad, bool in) {
    rt::InputEvent e;
    e.kind = rt::InputEvent::Kind::GamepadConnected;
    e.finger = pad;
    e.value = in ? 1.f : 0.f;
    rt::QueueInputEvent(e);
    Frame();
  };
  plug(1, true);
  plug(1, false);  // never used: no pause
  EXPECT_FALSE(Object("PauseMenu").IsSelfActive());
  plug(1, true);
  Press("Back", true);  // pad 0 (the button events' pad) is in use now
  plug(1, false);
  EXPECT_FALSE(Object("PauseMenu").IsSelfActive());
  plug(0, false);
  EXPECT_TRUE(Object("PauseMenu").IsSelfActive());
  EXPECT_EQ(rt::Time::scale(), 0.f);
  EXPECT_EQ(shortcuts->pauseReason, "Paused: the controller was disconnected");
  // Resuming clears the reason.
  Press("Escape");
  EXPECT_FALSE(Object("PauseMenu").IsSelfActive());
  EXPECT_EQ(shortcuts->pauseReason, "");
}

}  // namespace
}  // namespace game
