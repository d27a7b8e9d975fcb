#pragma once
// The game shell's tests: an engine with tweens, a store in memory (kept across a "restart"
// of the components), log capture and frames of 1/90 s.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/store/prefs.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"

namespace game::testing {

class ShellTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 90.0;

  void SetUp() override {
    rt::Log::SetEcho(false, false);
    rt::Log::StartCapture();
    store_ = rt::KeyValueStore::OpenInMemory();
    rt::Prefs::Use(store_.get());
    engine_ = std::make_unique<rt::Engine>();
    tweens_ = std::make_unique<rt::TweenSystem>();
    engine_->AddSubsystem(*tweens_);
  }

  void TearDown() override {
    engine_->Clear();
    engine_.reset();
    tweens_.reset();
    rt::Prefs::Use(nullptr);
    rt::Log::StopCapture();
  }

  void Frame() { engine_->Frame(kFrame); }
  void Run(double seconds) {
    const double end = rt::Time::realAsDouble() + seconds - 1e-9;
    while (rt::Time::realAsDouble() < end) Frame();
  }

  rt::Engine& engine() { return *engine_; }

 private:
  std::unique_ptr<rt::KeyValueStore> store_;
  std::unique_ptr<rt::Engine> engine_;
  std::unique_ptr<rt::TweenSystem> tweens_;
};

}  // namespace game::testing
