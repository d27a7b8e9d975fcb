// The desktop shortcuts: a bound key or pad button clicks the HUD button it stands for.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/time.h"
#include "engine/store/prefs.h"
#include "engine/store/store.h"
#include "game/input/hud_shortcuts.h"
#include "game/ui/desktop_settings.h"
#include "game/ui/settings_panel.h"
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

// The key or pad button pressed for the settings' controls list is the new binding only: it
// opens no phone and no pause menu, neither when it goes down nor while it stays held.
TEST_F(HudShortcutsTest, APressTakenForRebindingNeverActsInTheGame) {
  auto store = rt::KeyValueStore::OpenInMemory();
  rt::Prefs::Use(store.get());
  auto& settings = rt::CreateObject("Settings").Add<DesktopSettings>();
  Frame();

  settings.StartRebind("Grab");
  Press("P");  // the phone's key: refused, and the phone stays shut
  EXPECT_EQ(Clicked(), "");
  EXPECT_EQ(settings.conflict, "P is already Phone");
  EXPECT_EQ(settings.rebinding, "Grab") << "still waiting for another key";
  Press("Escape");  // gives up waiting, and pauses nothing
  EXPECT_EQ(settings.rebinding, "");
  EXPECT_FALSE(Object("PauseMenu").IsSelfActive());
  EXPECT_EQ(rt::Time::scale(), 1.f);

  // The new key is the phone's from the press on, yet the press itself, held for a while,
  // opens nothing; the next press does.
  settings.StartRebind("Phone");
  Frame();
  rt::QueueInputEvent({rt::InputEvent::Kind::KeyDown, "K", 0, 0, 0, {}, {}});
  for (int i = 0; i < 5; ++i) {
    Frame();
    EXPECT_FALSE(rt::Input::ActionHeld("Phone")) << i;
  }
  EXPECT_EQ(settings.KeyOf("Phone"), "K");
  EXPECT_EQ(Clicked(), "");
  rt::QueueInputEvent({rt::InputEvent::Kind::KeyUp, "K", 0, 0, 0, {}, {}});
  Frame();
  Press("K");
  EXPECT_EQ(Clicked(), "OpenPhoneButton");

  // Waiting for a pad button: the pause button is refused without pausing, Escape cancels.
  settings.StartPadRebind("Camera");
  Press("Start", true);
  EXPECT_EQ(settings.conflict, "Start is already Pause");
  EXPECT_FALSE(Object("PauseMenu").IsSelfActive());
  Press("Escape");
  EXPECT_EQ(settings.rebindingPad, "");
  EXPECT_FALSE(Object("PauseMenu").IsSelfActive());
  Press("Escape");  // nothing is waiting now: the key pauses again
  EXPECT_TRUE(Object("PauseMenu").IsSelfActive());

  rt::Prefs::Use(nullptr);
}

// Closing the settings while an action waits for its key gives the keys back to the game.
TEST_F(HudShortcutsTest, ClosingTheSettingsStopsWaitingForAKey) {
  auto store = rt::KeyValueStore::OpenInMemory();
  rt::Prefs::Use(store.get());
  auto& settings = rt::CreateObject("Settings").Add<DesktopSettings>();
  rt::SceneObject& panel = Box("SettingBody", 0, 0, 100, 100);
  panel.Add<SettingsPanel>();
  Frame();
  settings.StartRebind("Camera");
  panel.SetActive(false);
  Press("K");
  EXPECT_EQ(settings.rebinding, "");
  EXPECT_EQ(settings.KeyOf("Camera"), "C");
  Press("C");
  EXPECT_EQ(Clicked(), "CameraButton");
  rt::Prefs::Use(nullptr);
}

}  // namespace
}  // namespace game
