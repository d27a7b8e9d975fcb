/*
 * Runs routines and delayed calls against the game and real clocks. Start steps a routine to its
 * first wait, and ResumeDue steps it again each time that wait is over. Routine code can start or
 * stop other routines while a pass is looping, so Finish frees the coroutine frame but leaves an
 * empty entry for ResumeDue to sweep afterwards. Delayed calls follow the same pattern: they are
 * marked cancelled first and erased at the end of RunDue.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace rt {
RoutineScheduler::~RoutineScheduler() {
  Clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->root = h;
  entry->owner = owner;
  // Step resumes the leaf rather than the root; at the start the chain is only the root.
  h.promise().leaf = h;
  Entry* e = entry.get();
  entries_.push_back(std::move(entry));
  byId_[e->id] = e;
  RoutineHandle handle{e->id};
  // A routine that ends without waiting is finished inside this call, so the returned handle
  // already reads as not running.
  Step(*e);  // the first segment runs synchronously
  return handle;
}

void RoutineScheduler::Step(Entry& e) {
  e.running = true;
  RoutinePromise& root = e.root.promise();
  // Clears the wait that just ended so it cannot be taken for the next one.
  root.wait = {};
  root.leaf.resume();
  e.running = false;
  // A Stop made while the routine ran only set the flag; the frame is suspended now and can be
  // destroyed.
  if (e.stopped || root.finished) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
  if (e.root) {
    e.root.destroy();  // also frees any child frames held by the chain
    // A null root is what marks an entry as finished for ResumeDue, StopAll and the sweep.
    e.root = {};
  }
  e.stopped = true;
  // Count and IsRunning read this map, so they change at once although the entry itself stays
  // until the sweep.
  byId_.erase(e.id);
  dirty_ = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto it = byId_.find(handle.id);
  if (it == byId_.end()) return;
  Entry& e = *it->second;
  if (e.running) {
    e.stopped = true;  // freed once it suspends; a frame cannot be destroyed while it runs
  } else {
    Finish(e);
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& e : entries_) {
    if (e->owner != owner || !e->root) continue;
    if (e->running) {
      e->stopped = true;
    } else {
      Finish(*e);
    }
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return byId_.count(handle.id) > 0;
}

bool RoutineScheduler::Due(const Entry& e, double gameTime, double realTime, int64_t frame) const {
  const RoutineWait& w = e.root.promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::None:
      return true;
    case RoutineWait::Kind::NextFrame:
      // A wait stamped with frame 10 is over from frame 11 on. The timed and predicate waits share
      // this test, so even a zero-second wait lasts until a later frame.
      return frame > w.frame;
    case RoutineWait::Kind::GameSeconds:
      return frame > w.frame && gameTime >= w.until - kClockTolerance;
    case RoutineWait::Kind::RealSeconds:
      return frame > w.frame && realTime >= w.until - kClockTolerance;
    case RoutineWait::Kind::Until:
      // With an empty predicate this wait does not end, while the While case below ends on the
      // next frame.
      return frame > w.frame && w.predicate && w.predicate();
    case RoutineWait::Kind::While:
      return frame > w.frame && !(w.predicate && w.predicate());
  }
  return false;
}

void RoutineScheduler::ResumeDue(double gameTime, double realTime, int64_t frame) {
  // Only routines that existed when the pass began; later ones wait for the next frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // Entries live on the heap, so this reference holds even if Step starts routines and entries_
    // reallocates.
    Entry& e = *entries_[i];
    if (!e.root || e.stopped) continue;
    if (Due(e, gameTime, realTime, frame)) Step(e);
  }
  if (dirty_) {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->root; });
    dirty_ = false;
  }
}

void RoutineScheduler::Clear() {
  for (auto& e : entries_) {
    if (e->root && !e->running) e->root.destroy();
    e->root = {};
  }
  entries_.clear();
  byId_.clear();
}

void DelayedCalls::Add(const Component* owner, std::string name, double due, double repeat,
                       bool realTime, std::function<void()> fn) {
  // The raw owner pointer serves only for matching in Cancel and HasPendingCall; the Ref tells
  // whether the owner still exists.
  calls_.push_back(Call{owner, Ref<Component>(const_cast<Component*>(owner)), std::move(name), due,
                        repeat, realTime, nextSequence_++, false, std::move(fn)});
}

void DelayedCalls::Cancel(const Component* owner) {
  for (Call& c : calls_) {
    // Marked rather than erased, because this may be called from a delayed call while RunDue is
    // working through the list.
    if (c.owner == owner) c.cancelled = true;
  }
}

void DelayedCalls::Cancel(const Component* owner, std::string_view name) {
  for (Call& c : calls_) {
    if (c.owner == owner && c.name == name) c.cancelled = true;
  }
}

bool DelayedCalls::HasPendingCall(const Component* owner) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.owner == owner && !c.cancelled; });
}

bool DelayedCalls::HasPendingCall(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return c.owner == owner && !c.cancelled && c.name == name;
  });
}

void DelayedCalls::RunDue(double gameTime, double realTime) {
  if (calls_.empty()) return;
  auto isDue = [&](const Call& c) {
    return !c.cancelled && c.due <= (c.realTime ? realTime : gameTime) + kClockTolerance;
  };
  // What is due now, earliest first; calls scheduled by these run on a later frame.
  std::vector<std::pair<double, uint64_t>> order;
  for (const Call& c : calls_) {
    if (isDue(c)) order.emplace_back(c.due, c.sequence);
  }
  if (!order.empty()) {
    // Pairs sort by due time, then by sequence: (2.0, 7), (1.5, 9), (2.0, 4) run as 9, 4, 7.
    std::sort(order.begin(), order.end());
    for (const auto& [when, seq] : order) {
      // Found again by sequence, since earlier calls in this pass may have moved the list or
      // cancelled this one.
      auto it = std::find_if(calls_.begin(), calls_.end(),
                             [seq = seq](const Call& c) { return c.sequence == seq; });
      if (it == calls_.end() || it->cancelled) continue;
      if (!it->alive) {  // owner destroyed: the call dies with it
        it->cancelled = true;
        continue;
      }
      std::function<void()> fn = it->fn;  // the call may add calls (reallocating calls_)
      if (it->repeat > 0) {
        // Counts from the old deadline, not from now, so repeats do not drift. A call due at 1.0
        // with repeat 0.5 that runs at 2.2 is next due at 1.5, so it runs once per pass until it
        // has caught up.
        it->due += it->repeat;
      } else {
        // Set before the call runs, so HasPendingCall asked from inside it no longer counts this
        // one.
        it->cancelled = true;
      }
      fn();
    }
  }
  // Also drops calls that are not yet due when their owner is gone.
  std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.alive; });
}

}  // namespace rt
