// Rendering: into the window when there is one, off screen (EGL surfaceless) when a headless
// run asks for a screenshot, and not at all in other headless runs, which keeps them fast.
// Draws the UI's draw list over the 3D view and publishes the frame's counts as "render.*".

#include <memory>
#include <string>

#include "app/facility.h"
#include "app/game_app.h"
#include "app/screenshot.h"
#include "app/windowed_play.h"
#include "engine/core/log.h"
#include "engine/input/input_events.h"
#include "engine/inspect/json_value.h"
#include "engine/inspect/paths.h"
#include "engine/inspect/value_ops.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/ui/draw_list.h"

namespace {

constexpr int kOffscreenWidth = 1280;
constexpr int kOffscreenHeight = 720;

class RenderFacility : public rt::Subsystem {
 public:
  RenderFacility(std::unique_ptr<rt::OffscreenContext> offscreen,
                 std::unique_ptr<rt::RenderSystem> renderer)
      : offscreen_(std::move(offscreen)), renderer_(std::move(renderer)) {
    app::CurrentRenderState().renderer = renderer_.get();
    renderer_->SetUiDrawList(&rt::CurrentUiDrawList());
  }
  ~RenderFacility() override {
    app::RenderState& state = app::CurrentRenderState();
    if (state.renderer == renderer_.get()) state.renderer = nullptr;
    renderer_.reset();  // its GL objects go while the context still exists
  }

  void Render() override {
    if (rt::Window* w = app::CurrentWindowState().window) {
      renderer_->SetOutput(w->drawableWidth(), w->drawableHeight(), false);
    }
    app::RenderState& state = app::CurrentRenderState();
    if (state.skipRender) return;
    renderer_->Render();
    if (state.capture && renderer_->ReadPixels(state.frame)) state.captured = true;
  }

  rt::RenderSystem& renderer() { return *renderer_; }

 private:
  std::unique_ptr<rt::OffscreenContext> offscreen_;
  std::unique_ptr<rt::RenderSystem> renderer_;
};

void InstallStatsRoot(rt::RenderSystem* renderer) {
  rt::inspect::RootProvider root;
  root.read = [renderer](std::string_view key) {
    rt::inspect::PathResult r;
    rt::RenderStats stats = renderer->stats();
    rt::inspect::Slot slot;
    std::string error;
    const rt::inspect::ValueOps* ops = rt::inspect::OpsFor<rt::RenderStats>();
    if (!ops->member(&stats, key, slot, error)) {
      r.ok = false;
      r.error = "path 'render." + std::string(key) + "': " + error;
      return r;
    }
    r.ok = true;
    slot.ops->read(slot.ptr, r.value);
    return r;
  };
  rt::inspect::SetRootProvider("render", std::move(root));
}

std::unique_ptr<rt::Subsystem> CreateRenderFacility(app::GameApp&) {
  app::RenderState& state = app::CurrentRenderState();
  std::unique_ptr<rt::OffscreenContext> offscreen;
  rt::Window* window = app::CurrentWindowState().window;
  if (window) {
    window->MakeCurrent();
  } else if (state.offscreenRequested) {
    offscreen = rt::OffscreenContext::Create(state.error);
    if (!offscreen) {
      rt::Log::Error("no off-screen rendering: " + state.error);
      return nullptr;
    }
  } else {
    return nullptr;  // a headless run draws nothing
  }
  std::string error;
  std::unique_ptr<rt::RenderSystem> renderer = rt::RenderSystem::Create(error);
  if (!renderer) {
    state.error = error;
    rt::Log::Error("the renderer did not start: " + error);
    return nullptr;
  }
  if (window) {
    renderer->SetOutput(window->drawableWidth(), window->drawableHeight(), false);
  } else {
    renderer->SetOutput(kOffscreenWidth, kOffscreenHeight, true);
    rt::Screen::SetSize(kOffscreenWidth, kOffscreenHeight);
    // The UI and input learn the screen size from the same event a window sends.
    rt::InputEvent size;
    size.kind = rt::InputEvent::Kind::Resize;
    size.position = {static_cast<float>(kOffscreenWidth), static_cast<float>(kOffscreenHeight)};
    rt::QueueInputEvent(size);
  }
  InstallStatsRoot(renderer.get());
  return std::make_unique<RenderFacility>(std::move(offscreen), std::move(renderer));
}

}  // namespace

DELIVERY_FACILITY({"render", 90, CreateRenderFacility});
