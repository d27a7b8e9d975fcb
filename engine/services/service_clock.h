#pragma once
// The clock the service simulators and timeouts run on: the engine's real clock, so a headless
// run (which simulates real time frame by frame) sees the same latencies as a windowed one and
// every run with the same seed delivers its completions on the same frames.

#include <cstddef>
#include <functional>
#include <memory>

namespace rt {

/// Delays measured in real seconds on a settable clock. Due work is handed to the main-thread
/// queue (rt::MainThread::Post), so it always runs at the start of a frame on the main thread.
class ServiceClock {
 public:
  /// Returns the current time in seconds; must be non-decreasing.
  using Source = std::function<double()>;

  /// With no source: the engine's real clock (rt::Time::realAsDouble) while an engine
  /// runs, else 0 (then only zero delays ever come due).
  explicit ServiceClock(Source source = {});
  ~ServiceClock();
  ServiceClock(const ServiceClock&) = delete;
  ServiceClock& operator=(const ServiceClock&) = delete;

  /// Seconds now, on this clock.
  double Now() const;
  /// Runs `fn` on the main thread once `seconds` have passed (negative, NaN or zero: posted at
  /// once; infinite: never). Thread-safe. Work with equal due times keeps its calling order.
  /// Work still queued when the clock is destroyed never runs, so a run's late completions
  /// cannot reach the objects of the next run.
  void After(double seconds, std::function<void()> fn);
  /// Runs `fn` at the start of the next frame (After(0, fn)).
  void Post(std::function<void()> fn) { After(0, std::move(fn)); }
  /// Posts every piece of work that has come due (called once per frame on the main thread).
  void Tick();
  /// Work waiting for its time.
  size_t Pending() const;
  /// Forgets every waiting piece of work without running it.
  void Clear();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
