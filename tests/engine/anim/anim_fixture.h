#pragma once
// An engine with the animation system, stepped in 1/50 s frames (so a second is 50 frames),
// with the log captured.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace rt::testing {

/// Calls back from the IK pass, so a test can set goals the way game components do.
class IKDriver : public Component {
 public:
  std::function<void(Animator&, int)> onIK;
  int calls = 0;
  void OnPoseIK(int layer) override {
    ++calls;
    if (onIK) onIK(*object().Get<Animator>(), layer);
  }
};

class AnimFixture : public ::testing::Test {
 protected:
  AnimFixture() {
    Log::SetEcho(false, false);
    Log::StartCapture();
    engine.AddSubsystem(animation);
  }
  ~AnimFixture() override { Log::StopCapture(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 50.f + 0.5f)); }
  int Errors() const {
    int n = 0;
    for (const LogLine& l : Log::Captured()) n += l.level == LogLevel::Error;
    return n;
  }

  // Declared before the engine so the engine, which tears its objects down, goes first.
  AnimationSystem animation;
  Engine engine;
};

}  // namespace rt::testing
