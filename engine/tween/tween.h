#pragma once
// Tweens: values driven from where they are to an end value over time, with easing.
//
// Start one with tween::To (or a transform helper from transform_tweens.h), then shape it
// through the returned handle:
//   tween::Scale(panel.transform(), 1.f, 0.3f).Ease(Ease::OutBack).Then([] { ... });
//
// Colour, fade and fill tweens for images, text, canvas groups and materials are plain To()
// calls with a getter/setter pair and the animated component as the target:
//   tween::To([&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); },
//             0.f, 0.3f).SetTarget(&group);
// The target makes the tween die with the component before the lambdas could touch freed
// memory, so capturing the component by reference is safe as long as it is the target.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/tween/ease.h"

namespace rt {

namespace detail {
class TweenChannel;
}

/// What a looping tween does at the end of each run.
enum class LoopType {
  /// Jumps back to the start value and runs again.
  Restart,
  /// Runs back to the start value, then forward again, and so on.
  Yoyo,
};

/// Handle to one tween. Copies name the same tween; the handle never dangles: once the tween
/// has completed, been killed or lost its target (or its TweenSystem is gone), every call is a
/// no-op and IsActive() reads false. The setters return the handle for chaining.
class Tween {
 public:
  /// An empty handle, as returned when a tween could not be started.
  Tween() = default;

  /// The curve from start to end; the default is kDefaultEase (OutQuad).
  Tween Ease(rt::Ease ease) const;
  /// Seconds (in the tween's clock) to wait before it reads its start value and begins.
  /// Negative or non-finite values log an error and count as 0. Ignored once it has begun.
  Tween SetDelay(float seconds) const;
  /// Runs on real (unscaled) time, so it goes on at time scale 0; the default is game time.
  Tween InRealTime() const;
  /// Plays `loops` runs (1 = once, -1 = forever; 0 counts as 1; below -1 logs an error and
  /// plays once). A yoyo with an even count ends at the start value. A tween looping forever
  /// never completes by itself.
  Tween Repeat(int loops, LoopType type = LoopType::Restart) const;
  /// The object the tween animates (a component or a scene object); nullptr for none. Once
  /// that object is destroyed, or its destroy has been asked for (on it or an ancestor), the
  /// tween dies silently: no more writes, no completion. Replaces any earlier target.
  Tween SetTarget(Object* target) const;
  /// Called once when the tween reaches its end or is killed with complete = true. Not
  /// called when it is killed without completing or its target dies. Replaces an earlier one.
  Tween Then(std::function<void()> callback) const;
  /// Called after every write of the value, the final one included.
  Tween OnWrite(std::function<void()> callback) const;

  /// Holds the tween where it is (time stops for it, its delay included).
  void Pause() const;
  /// Resumes a paused tween.
  void Play() const;
  /// Ends the tween. complete = false: the value stays where it is and no completion runs.
  /// complete = true: the value jumps to where the tween would end and Then runs
  /// (unless its target is dead). Killing an inactive tween does nothing.
  void Kill(bool complete = false) const;

  /// True until the tween completes, is killed or loses its target.
  bool IsActive() const;
  /// Active and not paused (a tween still in its delay counts as playing).
  bool IsPlaying() const;

  /// Unique for the life of the process; 0 for an empty handle.
  uint64_t id() const { return id_; }
  bool operator==(const Tween&) const = default;

 private:
  friend class TweenSystem;
  explicit Tween(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

/// Runs every tween. Add one to the Engine (it advances after routines, before animation);
/// tween::To and the helpers reach it through Current(). Tweens advance once per frame in
/// creation order; those created while the system is advancing (from a completion or update
/// callback) first advance on the next frame. Tweens on hidden objects keep running.
class TweenSystem final : public Subsystem {
 public:
  /// Becomes Current() until it is destroyed (or a newer system is made).
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// The most recently constructed system still alive, or nullptr.
  static TweenSystem* Current();

  /// Moves every live tween on by `dt` seconds of game time or `unscaledDt` of real time.
  /// Negative or non-finite deltas count as 0.
  void AdvanceTweens(float dt, float unscaledDt) override;

  /// Kills every tween whose target is `target` (or, for a scene object, one of its
  /// components), completing them when `complete`. Returns how many were killed.
  int KillAll(const Object& target, bool complete = false);
  /// Kills every tween without completing any.
  void Clear();
  /// Tweens alive right now (waiting, playing or paused).
  size_t ActiveCount() const;

  /// Starts a tween over `duration` seconds (negative or non-finite: an error line, then 0,
  /// which sets the end value on the next advance). Used by tween::To and the helpers.
  Tween Add(std::unique_ptr<detail::TweenChannel> channel, float duration);

 private:
  friend class Tween;
  struct Record;
  struct Impl;
  /// The live record `id` names in the current system, or nullptr.
  static Record* Find(uint64_t id);
  std::unique_ptr<Impl> impl_;
  TweenSystem* previous_ = nullptr;
};

namespace tween {

/// Tweens a value from what `getter` reads when the tween begins (after any delay) to `end`
/// over `duration` seconds, writing it through `setter` each frame and `end` exactly at the
/// end. A duration of 0 writes `end` on the next advance and completes. Without a running
/// TweenSystem, or with an empty getter or setter, an error line is logged and an empty
/// handle returned. Give the tween a target (SetTarget) when the setter touches an object.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
         float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
         float duration);
/// Per channel, alpha included.
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
         float duration);
/// Spherical interpolation along the shorter arc.
Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
         float duration);

/// TweenSystem::KillAll on the current system; 0 when there is none.
int KillAll(const Object& target, bool complete = false);

}  // namespace tween
}  // namespace rt
