#pragma once
// Playing in a window: the frame loop with its pacer, and the window the facilities share.

#include "app/options.h"

namespace rt {
class Window;
}

namespace app {

/// The window of this run, shared by the window facility (which opens it and pumps its
/// events) and the render facility (which draws into it). Empty in headless runs.
struct WindowState {
  rt::Window* window = nullptr;
  /// Set when the player closed the window; the loop ends after that frame.
  bool quitRequested = false;
  /// Why the window could not be opened, when it could not.
  std::string error;
};
WindowState& CurrentWindowState();

/// The frame rate the pacer aims at (the HUD's target).
inline constexpr double kTargetFrameRate = 90.0;

/// Plays in a window until it is closed, or until the screenshot is taken when
/// `options.screenshot` is set. Without a display it says so and plays (or shoots) headless.
int RunWindowedPlay(const Options& options);

}  // namespace app
