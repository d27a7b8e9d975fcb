// Screen drags off the interface: which touches are tracked, and how the drag is consumed.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/input/input_screen.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

// Pointer positions in these tests are screen coordinates, with the button over the centre, so
// (100, 100) lies off the interface while Centre() lies on it. The helpers are followed by Frame()
// before any result is read.
class InputScreenTest : public rt::UiFixture {
 protected:
  InputScreenTest() {
    ButtonBox("ThrottleButton", 0, 0, 200, 200);  // over the centre of the screen
    screen = &rt::CreateObject("HUD").Add<InputScreen>();
  }
  static void Move(int finger, rt::Vector2 at) {
    Pointer(rt::InputEvent::Kind::PointerMove, finger, at);
  }
  static void Down(int finger, rt::Vector2 at) {
    Pointer(rt::InputEvent::Kind::PointerDown, finger, at);
  }
  static void Up(int finger, rt::Vector2 at) {
    Pointer(rt::InputEvent::Kind::PointerUp, finger, at);
  }

  InputScreen* screen = nullptr;
};

TEST_F(InputScreenTest, DragsOffTheInterfaceAddUpAndEachReadConsumesThem) {
  EXPECT_EQ(InputScreen::Instance, screen);
  Down(1, {100, 100});
  Down(2, {1100, 100});
  Frame();
  EXPECT_TRUE(screen->IsTouchingScreen());
  EXPECT_EQ(screen->m_AvailableTouchesId, (std::vector<std::string>{"1", "2"}));
  Move(1, {130, 110});
  Move(2, {1110, 90});
  Frame();
  // Both fingers add to the same frame's drag.
  EXPECT_FLOAT_EQ(screen->GetMouseX(), 40.f);
  // The first read took the whole 40 (30 from finger 1 plus 10 from finger 2), so a second read in
  // the same frame gets nothing.
  EXPECT_FLOAT_EQ(screen->GetMouseX(), 0.f);
  // The vertical moves cancel, +10 and -10, so zero is the sum itself here.
  EXPECT_FLOAT_EQ(screen->GetMouseY(), 0.f);
  Up(1, {130, 110});
  Frame();
  EXPECT_EQ(screen->m_AvailableTouchesId, std::vector<std::string>{"2"});
  Up(2, {1110, 90});
  Frame();
  EXPECT_FALSE(screen->IsTouchingScreen());
}

TEST_F(InputScreenTest, ATouchThatBeginsOnAButtonNeverTurnsTheView) {
  Down(3, Centre());
  Frame();
  Move(3, {100, 100});  // dragged off the button: still not tracked
  Frame();
  EXPECT_FALSE(screen->IsTouchingScreen());
  EXPECT_EQ(screen->GetMouseX(), 0.f);
  EXPECT_EQ(clicked.size(), 0u);
  Up(3, {100, 100});
  Frame();
}

TEST_F(InputScreenTest, TheTouchLimitIsAnAtMostTestSoTheListHoldsOneMore) {
  // With a limit of 1, finger 1 arrives at an empty list and finger 2 at a list of one, which
  // still passes; finger 4 finds two entries and is refused.
  screen->m_TouchLimit = 1;
  Down(1, {100, 100});
  Frame();
  Down(2, {200, 100});
  Frame();
  Down(4, {300, 100});
  Frame();
  EXPECT_EQ(screen->m_AvailableTouchesId, (std::vector<std::string>{"1", "2"}));
  Move(4, {400, 100});
  Frame();
  EXPECT_EQ(screen->GetMouseX(), 0.f);  // the untracked finger adds nothing
}

// Built without the UI fixture, so that the scene holds no event system.
TEST(InputScreenAlone, WithoutAnEventSystemItLogsTheErrorAndTracksNothing) {
  rt::InputSystem input;  // before the engine, which calls it while tearing down
  rt::Engine engine;
  engine.AddSubsystem(input);
  rt::Log::StartCapture();
  InputScreen& screen = rt::CreateObject("HUD").Add<InputScreen>();
  rt::InputEvent down;
  down.kind = rt::InputEvent::Kind::PointerDown;
  down.finger = 1;
  down.position = {100, 100};
  rt::QueueInputEvent(down);
  engine.Frame(1.0 / 90.0);
  EXPECT_TRUE(rt::Log::WasWritten("Scene has no Event System!"));
  EXPECT_FALSE(screen.IsTouchingScreen());
  rt::Log::StopCapture();
  engine.Clear();
  engine.RemoveSubsystem(input);
  // Empties the shared event queue so that nothing queued here reaches a later test.
  rt::TakeQueuedInputEvents();
  EXPECT_EQ(InputScreen::Instance, nullptr);
}

}  // namespace
}  // namespace game
