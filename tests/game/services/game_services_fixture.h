#pragma once
// Shared by the boot, remote configuration, ads and analytics tests: an engine with tweens and
// the platform services of one run (in memory, ad simulators seeded), a store in memory, log
// capture, and loops that run frames of 1/90 s the way a headless run does.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/services/services.h"
#include "engine/store/prefs.h"
#include "engine/store/store.h"
#include "engine/tween/tween.h"
#include "game/services/firebase_event.h"

namespace game::testing {

/// Hands due service work to the main-thread queue at the end of each frame, as the services
/// facility does.
class ServicesTicker final : public rt::Subsystem {
 public:
  void EndFrame() override { rt::Services::Tick(); }
};

class GameServicesTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 90.0;

  void SetUp() override {
    rt::Log::SetEcho(false, false);
    rt::Log::StartCapture();
    rt::MainThread::Drain();
    store_ = rt::KeyValueStore::OpenInMemory();
    rt::Prefs::Use(store_.get());
    engine_ = std::make_unique<rt::Engine>();
    tweens_ = std::make_unique<rt::TweenSystem>();
    engine_->AddSubsystem(*tweens_);
    engine_->AddSubsystem(ticker_);
    StartServices({});
  }

  void TearDown() override {
    engine_->Clear();
    rt::MainThread::Drain();
    engine_.reset();
    tweens_.reset();
    rt::Services::Shutdown();
    rt::MainThread::Drain();
    FirebaseEvent::ClearQueue();
    rt::Prefs::Use(nullptr);
    rt::Log::StopCapture();
  }

  /// Restarts the services with `remoteSource` as the --remote-config setting.
  void StartServices(const std::string& remoteSource, double remoteTimeout = 5.0) {
    rt::ServicesConfig config;
    config.contentDataDir = DELIVERY_CONTENT_DATA_DIR;
    config.remoteConfig = remoteSource;
    config.remoteTimeoutSeconds = remoteTimeout;
    config.seed = 7;
    rt::Services::Start(config);
  }

  void Frame() { engine_->Frame(kFrame); }
  /// Runs frames until `seconds` of real (= game, at time scale 1) time have passed.
  void Run(double seconds) {
    const double end = rt::Time::realAsDouble() + seconds - 1e-9;
    while (rt::Time::realAsDouble() < end) Frame();
  }
  /// Runs frames until `done` holds or `seconds` of real time pass; returns done().
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = rt::Time::realAsDouble() + seconds;
    while (!done() && rt::Time::realAsDouble() < end) Frame();
    return done();
  }

  static bool Logged(std::string_view line) { return rt::Log::WasWritten(line); }
  /// True when a captured line contains `part`.
  static bool LogContains(std::string_view part) {
    for (const rt::LogLine& l : rt::Log::Captured()) {
      if (l.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  /// Events with this name logged so far.
  static std::vector<rt::AnalyticsEvent> Events(std::string_view name) {
    std::vector<rt::AnalyticsEvent> out;
    for (auto& e : rt::Services::Analytics().Events()) {
      if (e.name == name) out.push_back(e);
    }
    return out;
  }

  rt::Engine& engine() { return *engine_; }

 private:
  std::unique_ptr<rt::KeyValueStore> store_;
  std::unique_ptr<rt::Engine> engine_;
  std::unique_ptr<rt::TweenSystem> tweens_;
  ServicesTicker ticker_;
};

}  // namespace game::testing
