#pragma once
// The debug console in the window: F2 opens and closes it over the top half of the screen.
// While it is closed its panel is inactive (nothing drawn, no touch caught) and every key goes
// to the game; while it is open it takes the typing keys and the wheel, and the game's held
// keys are let go. It runs on real frames, so it works with the game paused.

#include "app/console/debug_console.h"
#include "engine/input/input_events.h"

namespace app {

/// The window's console (one per process).
DebugConsole& WindowConsole();

/// Takes a window event for the console; true when it was the console's (not to be passed to
/// the game). F2 toggles; an opening also queues a focus loss for the game's input, so a key
/// held at that moment does not stay held.
bool ConsoleTakesEvent(const rt::InputEvent& event);

/// Builds the console's overlay once an engine runs (kept across scene loads) and shows the
/// console's lines on it; call once per frame in windowed play.
void RefreshConsoleOverlay();

}  // namespace app
