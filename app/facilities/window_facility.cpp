// The window: opened for windowed runs (not headless ones), pumped at the start of every
// frame. Its events become the input facility's queue; focus changes pause and resume the
// game as a phone would; closing the window quits as the player would; F11 or the
// "Fullscreen" setting switches full screen. The frame is shown at the end of the frame.

#include <memory>
#include <string>

#include "app/console/console_overlay.h"
#include "app/facility.h"
#include "app/game_app.h"
#include "app/windowed_play.h"
#include "engine/core/log.h"
#include "engine/input/input_events.h"
#include "engine/input/input_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/store/prefs.h"

namespace {

// Settings kept in the store, so the choice survives a restart.
constexpr const char* kFullscreenKey = "Fullscreen";
constexpr const char* kVsyncKey = "VSync";

class WindowFacility : public rt::Subsystem {
 public:
  WindowFacility(rt::Engine& engine, std::unique_ptr<rt::Window> window)
      : engine_(engine), window_(std::move(window)) {
    app::CurrentWindowState().window = window_.get();
    rt::Screen::SetFullScreenState(window_->fullScreen());
    rt::Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
  }
  ~WindowFacility() override {
    app::WindowState& state = app::CurrentWindowState();
    if (state.window == window_.get()) state.window = nullptr;
  }

  void PollInput() override {
    bool toggle = false;
    // A key pressed for a rebinding is the new binding only; F11 must not also switch.
    const rt::InputSystem* input = rt::InputSystem::Current();
    const bool capturing = input != nullptr && input->capturing();
    rt::WindowPoll poll = window_->PollEvents([&](const rt::InputEvent& e) {
      if (e.kind == rt::InputEvent::Kind::KeyDown && e.key == "F11" && !capturing) {
        toggle = true;
      }
      if (e.kind == rt::InputEvent::Kind::Resize) {
        rt::Screen::SetSize(static_cast<int>(e.position.x), static_cast<int>(e.position.y));
      }
      if (app::ConsoleTakesEvent(e)) return;
      rt::QueueInputEvent(e);
    });
    int request = rt::Screen::TakeFullScreenRequest();
    if (toggle) request = window_->fullScreen() ? 0 : 1;
    if (request >= 0 && (request == 1) != window_->fullScreen()) {
      window_->SetFullScreen(request == 1);
      rt::Screen::SetFullScreenState(window_->fullScreen());
      // The size as it is now; the next poll reads it again (and sends it on as a Resize)
      // once the display has settled, with or without a window manager.
      rt::Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
      rt::Prefs::SetInt(kFullscreenKey, window_->fullScreen() ? 1 : 0);
    }
    if (int vsync = rt::Screen::TakeVsyncRequest(); vsync >= 0) window_->SetVsync(vsync == 1);
    if (poll.focusChanged) {
      // Losing the focus is the desktop's "going to the background": the game pauses (and
      // saves), and resumes when the player comes back.
      engine_.SendApplicationFocus(poll.focused);
      engine_.SendApplicationPause(!poll.focused);
    }
    if (poll.quit && !app::CurrentWindowState().quitRequested) {
      app::CurrentWindowState().quitRequested = true;
      engine_.SendApplicationQuit();
    }
  }

  void EndFrame() override { window_->SwapBuffers(); }

 private:
  rt::Engine& engine_;
  std::unique_ptr<rt::Window> window_;
};

std::unique_ptr<rt::Subsystem> CreateWindowFacility(app::GameApp& app) {
  if (app.config().headless) return nullptr;
  rt::WindowSettings settings;
  settings.fullScreen = rt::Prefs::GetInt(kFullscreenKey, 0) != 0;
  settings.vsync = rt::Prefs::GetInt(kVsyncKey, 1) != 0;
  // Smooth edges from the edge filter rather than 4x samples: the same look for the window's
  // memory budget (samples would cost 30 MB at 1280 x 720 in the software rasteriser).
  settings.multisamples = 1;
  app::WindowState& state = app::CurrentWindowState();
  std::unique_ptr<rt::Window> window = rt::Window::Open(settings, state.error);
  if (!window) {
    rt::Log::Error("no window: " + state.error);
    return nullptr;
  }
  rt::RenderSettings::edgeFilter = window->multisamples() <= 1;
  return std::make_unique<WindowFacility>(app.engine(), std::move(window));
}

}  // namespace

DELIVERY_FACILITY({"window", 10, CreateWindowFacility});
