#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context, and its events turned into
// the engine's input events.

#include <functional>
#include <memory>
#include <string>

#include "engine/input/input_events.h"

namespace rt {

struct WindowSettings {
  std::string title = "Delivery";
  /// Window size in screen points when not full screen (at least 320 x 200).
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  /// Wait for the display's refresh when presenting.
  bool vsync = true;
  bool resizable = true;
  /// Samples per pixel asked of the driver for smooth edges; a driver that cannot gives a
  /// plain window instead (see multisamples()).
  int multisamples = 4;
};

/// What a poll saw besides input.
struct WindowPoll {
  bool quit = false;  ///< the window was closed (or the system asked the game to quit)
  bool focusChanged = false;
  bool focused = true;  ///< the focus after this poll
};

/// One open window; its context is current on the thread that opened it. Keyboard keys are
/// named "A".."Z", "0".."9", "F1".."F12", "Space", "Return", "Escape", "Tab", "Backspace",
/// "Delete", "Up", "Down", "Left", "Right", "LeftShift", "RightShift", "LeftControl",
/// "RightControl", "LeftAlt", "RightAlt", or SDL's key name otherwise. Held keys do not
/// repeat. Pointer positions are drawable pixels from the bottom-left; the mouse is finger 0
/// and touches are fingers 1 and up. Gamepads (SDL game controllers, plugged in at any
/// time) send their axes in -1..1 with up and right positive, and carry the pad's number in
/// `finger`.
class Window {
 public:
  /// Null with `error` set when there is no display or no OpenGL 3.3 core context.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Handles every pending event, sending input to `sink` in order. Sends a Resize event
  /// first after opening and after every size change.
  WindowPoll PollEvents(const std::function<void(const InputEvent&)>& sink);
  /// Shows the frame just drawn (waits for the refresh with vsync on).
  void SwapBuffers();
  /// Covers the display, or gives the window its own size and place back; the new drawable
  /// size is read at the next poll (and sent as a Resize), also where no window manager runs.
  void SetFullScreen(bool fullScreen);
  bool fullScreen() const { return fullScreen_; }
  /// Samples per pixel the driver gave the window (1: no multisampling).
  int multisamples() const { return multisamples_; }
  /// False when the driver refused (the setting stays as it was).
  bool SetVsync(bool on);
  /// The drawable size in pixels (differs from the window size on high-density screens).
  int drawableWidth() const;
  int drawableHeight() const;
  bool MakeCurrent();

 private:
  Window() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool fullScreen_ = false;
  int multisamples_ = 1;
};

}  // namespace rt
