#pragma once
// A real engine with a tween system, stepped in the headless frame time.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace rt {

class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() { engine.AddSubsystem(tweens); }

  void Frames(int n, double dt = 1.0 / 90.0) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }

  // A tween of the plain `value`, counting writes.
  Tween Value(float end, float duration) {
    return tween::To([this] { return value; },
                     [this](float v) {
                       value = v;
                       ++writes;
                     },
                     end, duration);
  }

  // Declared before the engine so the engine (which calls its subsystems while tearing
  // down) goes first.
  TweenSystem tweens;
  Engine engine;
  float value = 0;
  int writes = 0;
  int completions = 0;
};

}  // namespace rt
