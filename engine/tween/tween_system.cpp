#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_channel.h"

namespace rt {
namespace {

TweenSystem* g_current = nullptr;
uint64_t g_nextId = 1;  // shared by every system, so a handle never matches a stranger

// Frame deltas are floats summed into a double: 50 frames of 0.02f fall a few 1e-8 s short
// of 1 s. Without a tolerance a tween timed to a whole number of frames would end one frame
// late; 1e-5 s is far below any frame, so it never ends one early.
constexpr double kEndTolerance = 1e-5;

float FiniteOrZero(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0.f) return seconds;
  Log::Error(std::string("tween: ") + what + " " + std::to_string(seconds) +
             " is not a finite number of seconds >= 0; using 0");
  return 0.f;
}

// Calls a stored callback without letting the call destroy the function it is running
// (a callback may replace itself through its own handle).
void Notify(std::function<void()>& slot) {
  if (!slot) return;
  std::function<void()> callback = std::move(slot);
  slot = nullptr;
  callback();
  if (!slot) slot = std::move(callback);
}

}  // namespace

struct TweenSystem::Record {
  uint64_t id = 0;
  std::unique_ptr<detail::TweenChannel> channel;
  std::function<void()> onComplete;
  std::function<void()> onWrite;
  Ref<Object> target;
  Ref<SceneObject> holder;  // the target's scene object, whose destroy also ends the tween
  bool hasTarget = false;
  double elapsed = 0;  // seconds on the tween's clock since it was created, delay included
  float duration = 0;
  float delay = 0;
  Ease ease = kDefaultEase;
  int loops = 1;  // -1 forever
  LoopType loopType = LoopType::Restart;
  bool realTime = false;
  bool paused = false;
  bool started = false;
  bool dead = false;
};

struct TweenSystem::Impl {
  // Records are heap-held so a Record& taken before a callback stays valid whatever the
  // callback starts. Both lists are in creation (= id) order.
  std::vector<std::unique_ptr<Record>> active;
  // Tweens started while user code runs inside the system; merged when it returns.
  std::vector<std::unique_ptr<Record>> pending;
  // Depth of system calls under way; lists change shape only at depth 0.
  int busy = 0;

  struct Busy {
    explicit Busy(Impl& impl) : impl(impl) { ++impl.busy; }
    ~Busy() {
      if (--impl.busy == 0) impl.Merge();
    }
    Impl& impl;
  };

  void Merge() {
    std::erase_if(active, [](const auto& r) { return r->dead; });
    for (auto& r : pending) {
      if (!r->dead) active.push_back(std::move(r));
    }
    pending.clear();
  }

  static Record* FindIn(std::vector<std::unique_ptr<Record>>& list, uint64_t id) {
    auto it = std::lower_bound(list.begin(), list.end(), id,
                               [](const auto& r, uint64_t value) { return r->id < value; });
    if (it == list.end() || (*it)->id != id || (*it)->dead) return nullptr;
    return it->get();
  }

  Record* Find(uint64_t id) {
    if (id == 0) return nullptr;
    if (Record* r = FindIn(active, id)) return r;
    return FindIn(pending, id);
  }

  // Destroyed, or destroy asked for on the target or any ancestor of its object: the frame's
  // deferred destroy has not freed it yet, but it must not be animated any more.
  static bool TargetGone(const Record& r) {
    if (!r.hasTarget) return false;
    const Object* target = r.target.get();
    if (!target || target->destroyRequested()) return true;
    const SceneObject* holder = r.holder.get();
    for (const Transform* t = holder ? &holder->transform() : nullptr; t; t = t->parent()) {
      const SceneObject& o = t->object();
      if (o.destroyRequested() || o.dying()) return true;
    }
    return false;
  }

  // The end state, then the callbacks. The record is marked dead first so the callbacks
  // see the tween as over.
  static void Finish(Record& r) {
    r.dead = true;
    if (!r.started) {
      r.started = true;
      r.channel->Begin();
    }
    const bool endsAtStart = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
    r.channel->Snap(!endsAtStart);
    Notify(r.onWrite);
    Notify(r.onComplete);
  }

  static void Complete(Record& r) {
    if (TargetGone(r)) {
      r.dead = true;
      return;
    }
    Finish(r);
  }

  static void Step(Record& r, double dt, double unscaledDt) {
    if (r.dead) return;
    if (TargetGone(r)) {
      r.dead = true;
      return;
    }
    if (r.paused) return;
    r.elapsed += r.realTime ? unscaledDt : dt;
    if (r.elapsed + kEndTolerance < r.delay) return;
    if (!r.started) {
      r.started = true;
      r.channel->Begin();
    }
    const double position = std::max(0.0, r.elapsed - r.delay);
    const double duration = r.duration;
    if (duration <= 0.0 || (r.loops > 0 && position + kEndTolerance >= duration * r.loops)) {
      Finish(r);
      return;
    }
    const double runs = std::floor(position / duration);
    const double progress = position / duration - runs;
    const bool backward = r.loopType == LoopType::Yoyo && std::fmod(runs, 2.0) == 1.0;
    const float t = static_cast<float>(backward ? 1.0 - progress : progress);
    r.channel->Apply(EaseValue(r.ease, t));
    Notify(r.onWrite);
  }
};

// ---------------------------------------------------------------------------------------------
// The system

TweenSystem::TweenSystem() : impl_(std::make_unique<Impl>()), previous_(g_current) {
  g_current = this;
}

TweenSystem::~TweenSystem() {
  if (g_current == this) g_current = previous_;
}

TweenSystem* TweenSystem::Current() {
  return g_current;
}

void TweenSystem::AdvanceTweens(float dt, float unscaledDt) {
  // A callback that somehow runs the frame again must not advance tweens twice.
  if (impl_->busy > 0) return;
  const double gameDt = std::isfinite(dt) && dt > 0.f ? dt : 0.0;
  const double realDt = std::isfinite(unscaledDt) && unscaledDt > 0.f ? unscaledDt : 0.0;
  Impl::Busy busy(*impl_);
  // Only the tweens that exist now; newer ones wait in `pending` for the next frame.
  const size_t count = impl_->active.size();
  for (size_t i = 0; i < count; ++i) Impl::Step(*impl_->active[i], gameDt, realDt);
}

int TweenSystem::KillAll(const Object& target, bool complete) {
  Impl::Busy busy(*impl_);
  const bool isObject = dynamic_cast<const SceneObject*>(&target) != nullptr;
  auto matches = [&](const Record& r) {
    if (r.dead || !r.hasTarget) return false;
    return r.target.get() == &target || (isObject && r.holder.get() == &target);
  };
  int killed = 0;
  // Tweens started by completion callbacks during this call are left alone.
  for (auto* list : {&impl_->active, &impl_->pending}) {
    const size_t count = list->size();
    for (size_t i = 0; i < count; ++i) {
      Record& r = *(*list)[i];
      if (!matches(r)) continue;
      ++killed;
      if (complete) {
        Impl::Complete(r);
      } else {
        r.dead = true;
      }
    }
  }
  return killed;
}

void TweenSystem::Clear() {
  Impl::Busy busy(*impl_);
  for (auto& r : impl_->active) r->dead = true;
  for (auto& r : impl_->pending) r->dead = true;
}

size_t TweenSystem::ActiveCount() const {
  auto live = [](const auto& r) { return !r->dead; };
  return static_cast<size_t>(std::count_if(impl_->active.begin(), impl_->active.end(), live) +
                             std::count_if(impl_->pending.begin(), impl_->pending.end(), live));
}

Tween TweenSystem::Add(std::unique_ptr<detail::TweenChannel> channel, float duration) {
  if (!channel) {
    Log::Error("tween: started without a value to animate; tween ignored");
    return {};
  }
  auto r = std::make_unique<Record>();
  r->id = g_nextId++;
  r->channel = std::move(channel);
  r->duration = FiniteOrZero(duration, "duration");
  const Tween handle(r->id);
  (impl_->busy > 0 ? impl_->pending : impl_->active).push_back(std::move(r));
  return handle;
}

// ---------------------------------------------------------------------------------------------
// The handle

TweenSystem::Record* TweenSystem::Find(uint64_t id) {
  TweenSystem* s = Current();
  return s ? s->impl_->Find(id) : nullptr;
}

Tween Tween::Ease(rt::Ease ease) const {
  if (TweenSystem::Record* r = TweenSystem::Find(id_)) r->ease = ease;
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  TweenSystem::Record* r = TweenSystem::Find(id_);
  if (r && !r->started) r->delay = FiniteOrZero(seconds, "delay");
  return *this;
}

Tween Tween::InRealTime() const {
  if (TweenSystem::Record* r = TweenSystem::Find(id_)) r->realTime = true;
  return *this;
}

Tween Tween::Repeat(int loops, LoopType type) const {
  TweenSystem::Record* r = TweenSystem::Find(id_);
  if (!r) return *this;
  if (loops < -1) {
    Log::Error("tween: loops " + std::to_string(loops) +
               " is neither -1 (forever) nor a count >= 1; playing once");
    loops = 1;
  }
  r->loops = loops == 0 ? 1 : loops;
  r->loopType = type;
  return *this;
}

Tween Tween::SetTarget(Object* target) const {
  TweenSystem::Record* r = TweenSystem::Find(id_);
  if (!r) return *this;
  r->hasTarget = target != nullptr;
  r->target = target;
  SceneObject* holder = dynamic_cast<SceneObject*>(target);
  if (!holder) {
    if (auto* c = dynamic_cast<Component*>(target)) holder = &c->object();
  }
  r->holder = holder;
  return *this;
}

Tween Tween::Then(std::function<void()> callback) const {
  if (TweenSystem::Record* r = TweenSystem::Find(id_)) r->onComplete = std::move(callback);
  return *this;
}

Tween Tween::OnWrite(std::function<void()> callback) const {
  if (TweenSystem::Record* r = TweenSystem::Find(id_)) r->onWrite = std::move(callback);
  return *this;
}

void Tween::Pause() const {
  if (TweenSystem::Record* r = TweenSystem::Find(id_)) r->paused = true;
}

void Tween::Play() const {
  if (TweenSystem::Record* r = TweenSystem::Find(id_)) r->paused = false;
}

void Tween::Kill(bool complete) const {
  TweenSystem* s = TweenSystem::Current();
  if (!s) return;
  // Completion callbacks may start or kill tweens; the lists settle when this returns.
  TweenSystem::Impl::Busy busy(*s->impl_);
  TweenSystem::Record* r = s->impl_->Find(id_);
  if (!r) return;
  if (complete) {
    TweenSystem::Impl::Complete(*r);
  } else {
    r->dead = true;
  }
}

bool Tween::IsActive() const {
  return TweenSystem::Find(id_) != nullptr;
}

bool Tween::IsPlaying() const {
  const TweenSystem::Record* r = TweenSystem::Find(id_);
  return r && !r->paused;
}

}  // namespace rt
