#pragma once
// Resumable routines: functions that run across frames, written as C++20 coroutines.
//
//   rt::Routine Blink() {
//     while (true) {
//       light.SetEnabled(!light.enabled());
//       co_await rt::WaitSeconds(0.5f);
//     }
//   }
//   StartRoutine(Blink());
//
// A routine runs synchronously up to its first wait when started. Awaiting another Routine
// runs it as a child and goes on when the child has finished.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace rt {

class Component;
struct RoutinePromise;

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, Until, While };
  Kind kind = Kind::None;
  int64_t frame = 0;  ///< frame count when the wait began
  double until = 0;   ///< game or real clock value to reach
  std::function<bool()> predicate;
};

/// The coroutine type of a routine. Move-only; owns the coroutine frame until started.
class [[nodiscard]] Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Hands the frame over (to the scheduler).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine inside a routine runs it as a child.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

struct RoutinePromise {
  using Handle = std::coroutine_handle<RoutinePromise>;

  RoutinePromise* root = this;  ///< outermost routine of this chain
  Handle leaf{};                ///< innermost running child (root only)
  Handle parent{};              ///< routine waiting for this one
  RoutineWait wait;             ///< what the chain waits for (root only)
  bool finished = false;        ///< the root ran to its end (root only)

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  /// An exception escaping a routine ends it with an error line; it never reaches the caller.
  void unhandled_exception();
};

/// Identifies a started routine. Stays non-null after the routine ends.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// --- waits (only usable inside a Routine) ---

/// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
  void await_resume() const noexcept {}
};

/// Resumes on the first frame at which `seconds` of game time have passed; at once when <= 0.
struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return seconds <= 0.f; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
  void await_resume() const noexcept {}
};

/// Like WaitSeconds in real time, unaffected by the time scale.
struct WaitRealSeconds {
  float seconds;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return seconds <= 0.f; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const;
  void await_resume() const noexcept {}
};

/// Resumes on the first later frame on which the predicate holds (polled once per frame).
struct Until {
  std::function<bool()> predicate;
  explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h);
  void await_resume() const noexcept {}
};

/// Resumes on the first later frame on which the predicate is false.
struct WaitWhile {
  std::function<bool()> predicate;
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h);
  void await_resume() const noexcept {}
};

}  // namespace rt
