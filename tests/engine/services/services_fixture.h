#pragma once
// Shared by the services tests: a hand-driven service clock, a private temporary directory,
// captured log lines, and a loop that runs "frames" (tick the clock, drain the main-thread
// queue) the way the services facility and the engine do.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/services/service_clock.h"
#include "tests/engine/test_files.h"

namespace rt::testing {

/// True when a captured log line contains `part`.
inline bool LogContains(std::string_view part) {
  for (const LogLine& l : Log::Captured()) {
    if (l.text.find(part) != std::string::npos) return true;
  }
  return false;
}

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshTestDirectory("rt_services_");
    Log::SetEcho(false, false);
    Log::StartCapture();
    MainThread::Drain();  // nothing left over from an earlier test
  }

  void TearDown() override {
    MainThread::Drain();
    Log::StopCapture();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  /// Runs frames of `step` seconds of service time until `seconds` have passed.
  void Advance(double seconds, double step = 1.0 / 90.0) {
    const double end = now_ + seconds;
    do {
      now_ = std::min(end, now_ + step);
      if (perFrame) perFrame();
      clock_.Tick();
      MainThread::Drain();
    } while (now_ < end - 1e-12);
  }

  /// Runs frames (service time standing still) until `done` or `wallSeconds` of wall time
  /// pass; for work finished by real threads. Returns `done()`.
  bool RunUntil(const std::function<bool()>& done, double wallSeconds = 10) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      clock_.Tick();
      MainThread::Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  const std::filesystem::path& dir() const { return dir_; }

  double now_ = 0;
  ServiceClock clock_{[this] { return now_; }};
  /// Extra per-frame work, run before the clock ticks (as Services::Tick does).
  std::function<void()> perFrame;

 private:
  std::filesystem::path dir_;
};

}  // namespace rt::testing
