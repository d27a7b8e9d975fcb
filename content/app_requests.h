#pragma once
// Requests the game's menus make of the application around it (the pause menu's Quit). The
// windowed loop takes them once a frame; headless runs have nobody to press the buttons.

namespace content {

/// The player asked to leave the game.
void RequestQuit();
/// True once after RequestQuit (the request is cleared by the read).
bool TakeQuitRequest();

}  // namespace content
