// The real window: only where a display exists (for example under xvfb-run).

#include "engine/render/window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/sample_scene.h"
#include "engine/render/screen.h"

namespace rt {
namespace {

// Exits with the number of failed checks, each named on stderr.
[[noreturn]] void OpenDrawAndExit() {
  int failed = 0;
  auto check = [&](bool ok, const char* what) {
    if (!ok) {
      std::fprintf(stderr, "failed: %s\n", what);
      ++failed;
    }
  };
  std::string error;
  WindowSettings settings;
  settings.width = 320;
  settings.height = 240;
  std::unique_ptr<Window> window = Window::Open(settings, error);
  if (!window) {
    std::fprintf(stderr, "no window: %s\n", error.c_str());
    std::exit(100);
  }
  std::vector<InputEvent> events;
  WindowPoll poll = window->PollEvents([&](const InputEvent& e) { events.push_back(e); });
  check(!poll.quit, "no quit right after opening");
  check(!events.empty() && events[0].kind == InputEvent::Kind::Resize, "the size comes first");
  check(!events.empty() && events[0].position.x == static_cast<float>(window->drawableWidth()),
        "the size is the drawable width");
  {
    Engine engine;
    auto renderer = RenderSystem::Create(error);
    if (!renderer) {
      std::fprintf(stderr, "no renderer: %s\n", error.c_str());
      std::exit(101);
    }
    renderer->SetOutput(window->drawableWidth(), window->drawableHeight(), false);
    Screen::SetSize(window->drawableWidth(), window->drawableHeight());
    BuildRenderSampleScene();
    renderer->Render();
    Texture frame;
    check(renderer->ReadPixels(frame), "the frame reads back");
    window->SwapBuffers();
    check(frame.width == window->drawableWidth(), "the frame has the window's width");
    // The sky at the top differs from the ground at the bottom.
    check(!frame.pixels.empty() &&
              frame.pixels[2] != frame.pixels[(frame.pixels.size() / 4 - 1) * 4 + 2],
          "sky and ground differ");
    engine.Clear();
  }
  // Full screen and back, with or without a window manager: the drawable size the window
  // reports (and sends as a Resize) is the display's, then the window's own again.
  auto settle = [&] {
    InputEvent last;
    for (int i = 0; i < 20; ++i) {
      window->PollEvents([&](const InputEvent& e) {
        if (e.kind == InputEvent::Kind::Resize) last = e;
      });
    }
    return last;
  };
  settle();
  window->SetFullScreen(true);
  const InputEvent full = settle();
  std::fprintf(stderr, "full screen: %d x %d (event %g x %g)\n", window->drawableWidth(),
               window->drawableHeight(), full.position.x, full.position.y);
  check(window->fullScreen(), "full screen is on");
  check(window->drawableWidth() > 320 && window->drawableHeight() > 240,
        "full screen covers more than the window did");
  check(full.position.x == static_cast<float>(window->drawableWidth()),
        "the full-screen size is sent");
  window->SetFullScreen(false);
  const InputEvent back = settle();
  std::fprintf(stderr, "windowed: %d x %d\n", window->drawableWidth(), window->drawableHeight());
  check(!window->fullScreen(), "full screen is off");
  check(window->drawableWidth() == 320 && window->drawableHeight() == 240,
        "the window has its own size back");
  check(back.position.x == 320.f, "the window's size is sent");
  std::exit(failed);
}

TEST(Window, OpensReportsItsSizeAndShowsTheRenderer) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display: the window is tested under xvfb-run";
  // In a fresh process: an off-screen EGL context made by other tests in this one would make
  // X refuse the window's context.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(OpenDrawAndExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace rt
