#pragma once
// The engine's routine and delayed-call machinery. Components use it through
// Component::StartRoutine / CallLater; the engine runs it once per frame after frame work.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace rt {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  /// Starts `routine` owned by `owner` (may be null for engine-owned routines) and runs it
  /// up to its first wait.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  /// Stops every routine owned by `owner`.
  void StopAll(const Component* owner);
  /// Resumes every routine whose wait is over; routines started meanwhile wait for the next
  /// pass.
  void ResumeDue(double gameTime, double realTime, int64_t frame);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const { return byId_.size(); }
  void Clear();

 private:
  struct Entry {
    uint64_t id = 0;
    Routine::Handle root;
    const Component* owner = nullptr;
    bool running = false;
    bool stopped = false;
  };
  bool Due(const Entry& e, double gameTime, double realTime, int64_t frame) const;
  void Step(Entry& e);
  void Finish(Entry& e);

  std::vector<std::unique_ptr<Entry>> entries_;  // start order
  std::unordered_map<uint64_t, Entry*> byId_;    // lookup only, never iterated
  uint64_t nextId_ = 1;
  bool dirty_ = false;
};

class DelayedCalls {
 public:
  /// Schedules `fn` at `due` on the game clock (or the real clock when `realTime`).
  void Add(const Component* owner, std::string name, double due, double repeat, bool realTime,
           std::function<void()> fn);
  void Cancel(const Component* owner);
  void Cancel(const Component* owner, std::string_view name);
  bool HasPendingCall(const Component* owner) const;
  bool HasPendingCall(const Component* owner, std::string_view name) const;
  /// Runs every call that is due, in due order (ties in scheduling order).
  void RunDue(double gameTime, double realTime);
  void Clear() { calls_.clear(); }
  size_t Count() const { return calls_.size(); }

 private:
  struct Call {
    const Component* owner;
    Ref<Component> alive;
    std::string name;
    double due;
    double repeat;  // <= 0: once
    bool realTime;
    uint64_t sequence;
    bool cancelled = false;
    std::function<void()> fn;
  };
  std::vector<Call> calls_;
  uint64_t nextSequence_ = 1;
};

}  // namespace rt
