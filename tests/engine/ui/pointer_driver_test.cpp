/*
 * Taps and holds controls by object name through UiPointerDriver and checks what reaches them,
 * then writes, reads and calls interface components through inspector paths. Press and Hold return
 * an empty string when they accept a request and a message when they refuse it. The effect of an
 * accepted request shows as the engine's frames run, so the tests call Frame() before they look at
 * the clicks or the event log.
 */
#include <gtest/gtest.h>

#include "engine/inspect/paths.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace rt {
namespace {

using Strings = std::vector<std::string>;

TEST_F(UiFixture, PressClicksInTheFrameAfterTheTouchGoesDown) {
  ButtonBox("Accept", 300, -200, 160, 60);
  UiPointerDriver driver;
  EXPECT_EQ(driver.Press("Accept"), "");
  Frame();
  EXPECT_TRUE(clicked.empty()) << "the finger is down";
  EXPECT_EQ(FindObject("Accept")->Get<Button>()->currentState(), SelectionState::Pressed);
  Frame();
  EXPECT_EQ(clicked, Strings{"Accept"});
  Frame();
  EXPECT_EQ(clicked, Strings{"Accept"});

  // Two presses before any frame: both land.
  clicked.clear();
  ButtonBox("Decline", -300, -200, 160, 60);
  EXPECT_EQ(driver.Press("Accept"), "");
  EXPECT_EQ(driver.Press("Decline"), "");
  // Two frames serve both presses, so both fingers are down together; neither press waits for the
  // other to finish.
  Frame();
  Frame();
  EXPECT_EQ(clicked, (Strings{"Accept", "Decline"}));
}

TEST_F(UiFixture, HoldKeepsTheFingerDownUntilReleased) {
  SceneObject& pedal = Box("Throttle", 500, -250, 100, 100);
  EventLog& log = pedal.Add<EventLog>();  // a control without a Button
  UiPointerDriver driver;
  EXPECT_EQ(driver.Hold("Throttle", true), "");
  EXPECT_NE(driver.Hold("Throttle", true).find("already held"), std::string::npos);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(log.seen, (Strings{"enter", "down"}));
  EXPECT_EQ(driver.Hold("Throttle", false), "");
  Frame();
  EXPECT_EQ(log.seen, (Strings{"enter", "down", "up", "click", "exit"}));
  EXPECT_NE(driver.Hold("Throttle", false).find("not being held"), std::string::npos);

  // A held object that disappears is still let go of.
  EXPECT_EQ(driver.Hold("Throttle", true), "");
  // Delivers the down while Throttle is still active. The release below must then succeed for a
  // hidden object, although a new press on a hidden object is refused.
  Frame();
  pedal.SetActive(false);
  EXPECT_EQ(driver.Hold("Throttle", false), "");
  Frame();
  EXPECT_TRUE(Input::touches().empty() || Input::TouchAt(0).phase == TouchPhase::Ended);
}

TEST_F(UiFixture, PressesThatCannotHappenSayWhy) {
  ButtonBox("Hidden", 0, 0, 50, 50).object().SetActive(false);
  Element("Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}).Add<Text>();
  // The centre lies at x = 640 + 2000 = 2640, far beyond the 1280 pixel wide screen.
  ButtonBox("Away", 2000, 0, 50, 50);
  // Has a button but no rectangle, so the button check passes and the missing UiRect is what gets
  // reported.
  CreateObject("Loose").Add<Button>();
  struct Case {
    const char* name;
    const char* error;
  } cases[] = {
      {"Nope", "no active object 'Nope'"},
      {"Hidden", "no active object 'Hidden' (it exists but is hidden)"},
      {"Label", "object 'Label' has no button"},
      {"Away", "object 'Away' is off screen"},
      {"Loose", "object 'Loose' has no UiRect"},
  };
  UiPointerDriver driver;
  for (const Case& c : cases) {
    const std::string e = driver.Press(c.name);
    EXPECT_EQ(e.substr(0, std::string(c.error).size()), c.error) << e;
    EXPECT_EQ(driver.Hold(c.name, true), e);
  }
  ButtonBox("Fine", 0, 0, 50, 50);
  // Fine could otherwise be pressed, which leaves the missing event system as the reason for the
  // refusal.
  Destroy(FindObject("EventSystem"));
  Frame();
  EXPECT_NE(driver.Press("Fine").find("no event system"), std::string::npos);
}

TEST_F(UiFixture, InterfaceComponentsAreRegisteredWithTheInspector) {
  Button& b = ButtonBox("Go", 0, 0, 100, 40);
  SceneObject& panel = Element("Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  panel.Add<UiGroup>();
  Frame();
  struct Case {
    const char* path;
    inspect::Json written;
  } cases[] = {
      {"@Go.Button.interactable", false},
      {"@Go.Image.fillAmount", 0.25},
      {"@Go.Image.sprite", "ui/ring"},
      {"@Go.Image.color", inspect::Json::array({1.0, 0.5, 0.0, 1.0})},
      {"@Go.UiRect.anchoredPosition", inspect::Json::array({10.0, 20.0})},
      {"@Panel.UiGroup.alpha", 0.5},
      {"@Canvas.Canvas.sortingOrder", 3},
  };
  // The values must survive the round trip exactly. Fractions such as 0.25 and 0.5 are exact in
  // single precision; a value like 0.1 would come back slightly changed from a float field and
  // fail the comparison.
  for (const Case& c : cases) {
    inspect::PathResult w = inspect::Write(c.path, c.written);
    ASSERT_TRUE(w.ok) << w.error;
    inspect::PathResult r = inspect::Read(c.path);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, c.written) << c.path;
  }
  EXPECT_FALSE(b.interactable);
  inspect::PathResult bad = inspect::Write("@Go.Image.sprite", "ui/nothing");
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.error.find("no picture named 'ui/nothing'"), std::string::npos);
  EXPECT_EQ(inspect::Read("EventSystem.current").value["object"], "EventSystem");
  inspect::PathResult over =
      inspect::Call("EventSystem.current.IsPointerOverGameObject", inspect::Json::array({0}));
  ASSERT_TRUE(over.ok) << over.error;
  EXPECT_EQ(over.value, false);
}

}  // namespace
}  // namespace rt
