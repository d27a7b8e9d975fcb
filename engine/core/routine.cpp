/*
 * Links nested routines into a chain whose root records the innermost frame and the current wait.
 * Awaiting a child moves the root's leaf down to it, and finishing the child moves the leaf back
 * up and resumes the parent. The wait types only fill in the root's wait, so the state of a chain
 * can be read from its root.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace rt {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    // Emptying the source keeps the frame from being destroyed twice.
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  RoutinePromise& child = handle_.promise();
  RoutinePromise* root = parent.promise().root;
  // Passing the root down makes a wait in a grandchild land on the outermost promise too.
  child.root = root;
  child.parent = parent;
  root->leaf = handle_;
  // Run the child now, up to its first wait; the parent resumes when it finishes.
  return handle_;
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(Handle h) noexcept {
  RoutinePromise& p = h.promise();
  if (p.parent) {
    p.root->leaf = p.parent;
    return p.parent;  // the parent goes on; its Routine temporary frees this frame
  }
  // A root has nobody to resume, so it stays suspended here and its frame remains until someone
  // destroys it.
  p.finished = true;
  return std::noop_coroutine();
}

// The coroutine goes on to its final suspend after this, so a parent awaiting a failed child still
// resumes.
void RoutinePromise::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("routine ended by an exception: " + what);
}

namespace {
void SetWait(std::coroutine_handle<RoutinePromise> h, RoutineWait wait) {
  wait.frame = Time::frame();
  h.promise().root->wait = std::move(wait);
}
}  // namespace

void NextFrame::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  SetWait(h, {RoutineWait::Kind::NextFrame, 0, 0, {}});
}

void WaitSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  // Stored as a deadline: 0.5 seconds awaited at game time 12.0 gives 12.5.
  SetWait(h, {RoutineWait::Kind::GameSeconds, 0, Time::gameAsDouble() + seconds, {}});
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const {
  SetWait(h, {RoutineWait::Kind::RealSeconds, 0, Time::realAsDouble() + seconds, {}});
}

void Until::await_suspend(std::coroutine_handle<RoutinePromise> h) {
  SetWait(h, {RoutineWait::Kind::Until, 0, 0, std::move(predicate)});
}

void WaitWhile::await_suspend(std::coroutine_handle<RoutinePromise> h) {
  SetWait(h, {RoutineWait::Kind::While, 0, 0, std::move(predicate)});
}

}  // namespace rt
