/*
 * Sends hand-made input events through ConsoleTakesEvent while the console is closed, then open,
 * then closed again. True means the console keeps the event, false that it is left to the game.
 * Kept events also edit the shared console from WindowConsole, whose input and history the test
 * reads back.
 */
#include "app/console/console_overlay.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace app {
namespace {

using Kind = rt::InputEvent::Kind;

rt::InputEvent Event(Kind kind, std::string key = "") {
  rt::InputEvent e;
  e.kind = kind;
  e.key = std::move(key);
  return e;
}

TEST(ConsoleOverlay, TakesTypingOnlyWhileOpen) {
  rt::Engine engine;
  DebugConsole& c = WindowConsole();
  c.open = false;
  // Empties the queue, so the front event read below can only come from opening the console.
  rt::TakeQueuedInputEvents();
  // Closed: nothing but F2 is the console's.
  EXPECT_FALSE(ConsoleTakesEvent(Event(Kind::KeyDown, "W")));
  EXPECT_FALSE(ConsoleTakesEvent(Event(Kind::Text, "w")));
  EXPECT_FALSE(ConsoleTakesEvent(Event(Kind::KeyDown, "Return")));
  EXPECT_TRUE(ConsoleTakesEvent(Event(Kind::KeyDown, "F2")));
  ASSERT_TRUE(c.open);
  // Opening lets go of whatever the game held.
  const auto queued = rt::TakeQueuedInputEvents();
  ASSERT_FALSE(queued.empty());
  EXPECT_EQ(queued.front().kind, Kind::Focus);
  EXPECT_EQ(queued.front().value, 0.f);

  c.input.clear();
  EXPECT_TRUE(ConsoleTakesEvent(Event(Kind::Text, "ti")));
  // The last letter is two bytes in UTF-8; Backspace must remove both to leave "tim".
  EXPECT_TRUE(ConsoleTakesEvent(Event(Kind::Text, "mé")));
  EXPECT_TRUE(ConsoleTakesEvent(Event(Kind::KeyDown, "Backspace")));
  EXPECT_EQ(c.input, "tim");
  // A key press is kept but adds no letter; only Text events do, so the input is still "tim" when
  // Tab completes it.
  EXPECT_TRUE(ConsoleTakesEvent(Event(Kind::KeyDown, "W")));  // typing, not riding
  EXPECT_FALSE(ConsoleTakesEvent(Event(Kind::KeyUp, "W")));   // releases still reach the game
  EXPECT_FALSE(ConsoleTakesEvent(Event(Kind::PointerDown)));
  EXPECT_TRUE(ConsoleTakesEvent(Event(Kind::KeyDown, "Tab")));
  EXPECT_EQ(c.input, "time");
  EXPECT_TRUE(ConsoleTakesEvent(Event(Kind::KeyDown, "Return")));
  EXPECT_EQ(c.input, "");
  EXPECT_EQ(c.history().back(), "time");
  EXPECT_TRUE(ConsoleTakesEvent(Event(Kind::KeyDown, "Escape")));
  EXPECT_FALSE(c.open);
}

}  // namespace
}  // namespace app
