/*
 * Keeps closures in a queue behind a mutex until Drain takes the whole batch and runs it in
 * posting order.
 */
#include "engine/core/main_thread.h"

#include <mutex>
#include <vector>

namespace rt {
namespace {
std::mutex& QueueMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> q;
  return q;
}
}  // namespace

void MainThread::Post(std::function<void()> fn) {
  std::lock_guard lock(QueueMutex());
  Queue().push_back(std::move(fn));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(QueueMutex());
    // Swapping the queue out lets the work run unlocked, so a closure may itself call Post; what
    // it adds waits for the next Drain.
    work.swap(Queue());
  }
  for (auto& fn : work) fn();
}

size_t MainThread::Pending() {
  std::lock_guard lock(QueueMutex());
  return Queue().size();
}

}  // namespace rt
