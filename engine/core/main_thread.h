#pragma once
// The queue through which service threads hand work to the main thread.

#include <functional>

namespace rt {

class MainThread {
 public:
  /// Queues `fn` to run on the main thread at the start of the next frame. Thread-safe.
  static void Post(std::function<void()> fn);
  /// Runs everything queued so far (the engine calls this once per frame).
  static void Drain();
  static size_t Pending();
};

}  // namespace rt
