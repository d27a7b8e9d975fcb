#pragma once
// The size of the game's screen: the window's drawable area, or the off-screen picture.

namespace rt {

/// Set by the window or the off-screen renderer; 1280 x 720 until one exists (headless runs
/// without rendering keep that size so screen maths stays defined).
class Screen {
 public:
  /// Pixels, at least 1.
  static int width();
  static int height();
  static bool fullScreen();
  /// Asks the window to enter or leave full screen (takes effect at the next input poll; no
  /// effect without a window).
  static void SetFullScreen(bool fullScreen);
  /// Asks the window to wait (or not) for the display's refresh when it shows a frame; read
  /// back what was asked last (true until asked).
  static void SetVsync(bool on);
  static bool vsync();

  // For the window and the renderer.
  static void SetSize(int width, int height);
  static void SetFullScreenState(bool fullScreen);
  /// The pending full-screen request, if any, cleared by reading it: -1 none, 0 leave, 1 enter.
  static int TakeFullScreenRequest();
  /// The pending vsync request: -1 none, 0 off, 1 on; cleared by reading it.
  static int TakeVsyncRequest();
};

}  // namespace rt
