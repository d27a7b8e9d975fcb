#pragma once
// An OpenGL 3.3 core context with no window, for tests, benchmarks and headless screenshots.

#include <memory>
#include <string>

namespace rt {

/// Made current on the creating thread. Tries EGL's surfaceless platform on Mesa first (needs
/// no X server), then a hidden SDL window when a display exists. Draw into a framebuffer
/// object (RenderSystem::SetOutput(..., offscreen = true)).
class OffscreenContext {
 public:
  /// Null with `error` naming what failed at each attempt.
  static std::unique_ptr<OffscreenContext> Create(std::string& error);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  bool MakeCurrent();
  /// "egl-surfaceless" or "sdl-hidden-window".
  const std::string& kind() const { return kind_; }
  /// The driver's renderer string (e.g. "llvmpipe (LLVM 15.0.6, 256 bits)").
  std::string rendererName() const;

 private:
  OffscreenContext() = default;
  void* display_ = nullptr;    // EGLDisplay
  void* context_ = nullptr;    // EGLContext
  void* window_ = nullptr;     // SDL_Window
  void* glContext_ = nullptr;  // SDL_GLContext
  std::string kind_;
};

}  // namespace rt
