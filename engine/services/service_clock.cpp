/*
 * Delays become main-thread work in two stages: After files a function under its due time, and
 * Tick moves whatever has come due to the main-thread queue. One mutex guards the waiting map, and
 * a lifetime token covers work that has already left it. Destroying the clock therefore cancels
 * work in both stages.
 */
#include "engine/services/service_clock.h"

#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"

namespace rt {

struct ServiceClock::Impl {
  Source source;
  mutable std::mutex mutex;
  // Keyed by (due time, sequence) so equal due times keep their calling order.
  std::map<std::pair<double, uint64_t>, std::function<void()>> waiting;
  uint64_t sequence = 0;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  // Wraps work handed to the main-thread queue so it is skipped once the clock is gone.
  std::function<void()> Guard(std::function<void()> fn) const {
    // The wrapper holds only a weak reference, because a shared one would keep the token alive
    // after Impl is gone and the check would always pass.
    std::weak_ptr<bool> token = alive;
    return [token, fn = std::move(fn)] {
      if (!token.expired()) fn();
    };
  }
};

ServiceClock::ServiceClock(Source source) : impl_(std::make_unique<Impl>()) {
  impl_->source = std::move(source);
}

ServiceClock::~ServiceClock() = default;

double ServiceClock::Now() const {
  if (impl_->source) return impl_->source();
  return Engine::HasCurrent() ? Time::realAsDouble() : 0.0;
}

void ServiceClock::After(double seconds, std::function<void()> fn) {
  if (!fn) return;
  if (std::isinf(seconds) && seconds > 0) return;  // never comes due
  if (!(seconds > 0)) {                            // zero, negative and NaN
    MainThread::Post(impl_->Guard(std::move(fn)));
    return;
  }
  const double due = Now() + seconds;
  std::lock_guard lock(impl_->mutex);
  impl_->waiting.emplace(std::make_pair(due, impl_->sequence++), std::move(fn));
}

void ServiceClock::Tick() {
  const double now = Now() + kClockTolerance;
  // The map is sorted by due time, so the scan stops at the first later entry. Posting waits until
  // the lock is released, which keeps the mutex out of the queue's own code.
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->waiting.begin();
    while (it != impl_->waiting.end() && it->first.first <= now) {
      due.push_back(std::move(it->second));
      it = impl_->waiting.erase(it);
    }
  }
  for (auto& fn : due) MainThread::Post(impl_->Guard(std::move(fn)));
}

size_t ServiceClock::Pending() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->waiting.size();
}

// Work that Tick has already posted is no longer in the map and still runs.
void ServiceClock::Clear() {
  std::lock_guard lock(impl_->mutex);
  impl_->waiting.clear();
}

}  // namespace rt
