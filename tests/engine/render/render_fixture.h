#pragma once
// An engine and an off-screen renderer for pixel tests. The context is made once per test
// program (creating EGL displays repeatedly is slow); tests skip when no context exists.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

namespace rt {

inline OffscreenContext* SharedContext(std::string* why = nullptr) {
  static std::string error;
  static std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(error);
  if (why) *why = error;
  if (context) context->MakeCurrent();
  return context.get();
}

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  void SetUp() override {
    std::string why;
    if (!SharedContext(&why)) GTEST_SKIP() << "no OpenGL context for pixel tests: " << why;
    RenderSettings::Reset();
    std::string error;
    renderer = RenderSystem::Create(error);
    ASSERT_TRUE(renderer) << error;
    renderer->SetOutput(kWidth, kHeight, true);
    Screen::SetSize(kWidth, kHeight);
  }
  void TearDown() override {
    engine.Clear();
    RenderSettings::Reset();
  }

  // Renders one frame and reads it back.
  void Draw() {
    renderer->Render();
    ASSERT_TRUE(renderer->ReadPixels(frame));
  }
  // The pixel at x, y counted from the top-left, as 0..1 colour.
  Color At(int x, int y) const {
    const uint8_t* p =
        &frame.pixels[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
  }
  static ::testing::AssertionResult Near(Color actual, Color expected, float tol = 3.f / 255.f) {
    if (std::fabs(actual.r - expected.r) <= tol && std::fabs(actual.g - expected.g) <= tol &&
        std::fabs(actual.b - expected.b) <= tol) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
           << expected.r << ", " << expected.g << ", " << expected.b << ") within " << tol;
  }

  Engine engine;
  std::unique_ptr<RenderSystem> renderer;
  Texture frame;
};

}  // namespace rt
