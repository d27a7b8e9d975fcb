#pragma once
// Components: the game's behaviour, attached to scene objects and driven by lifecycle calls.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace rt {

class SceneObject;
class Transform;
class Collider;
struct Collision;

/// A piece of behaviour on a scene object. Override the calls you need; every call runs on the
/// main thread. Calls stop while the component is disabled or its object is inactive in the
/// hierarchy, except that routines keep running when only the component is disabled.
class Component : public Object {
 public:
  ~Component() override;

  SceneObject& object() const { return *owner_; }
  Transform& transform() const;
  /// The enabled flag: a disabled component gets no calls, but its routines go on.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object active in the hierarchy.
  bool IsLive() const;
  const std::string& tag() const;
  bool HasTag(std::string_view tag) const;
  std::string ToString() const override;

  // --- lifecycle calls (all optional) ---
  /// Once, when the object first becomes active (inside instantiate, scene load or activation).
  virtual void OnCreate() {}
  virtual void OnEnabled() {}
  /// Once, before the component's first frame or physics step.
  virtual void OnStart() {}
  virtual void OnFrame() { idlePhases_ |= 1u << kFramePhase; }
  /// Every physics step; Time::frameDelta() is the fixed step here.
  virtual void OnStep() { idlePhases_ |= 1u << kStepPhase; }
  virtual void OnAfterFrame() { idlePhases_ |= 1u << kAfterFramePhase; }
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnAppFocus(bool /*focused*/) {}
  virtual void OnAppQuit() {}
  virtual void OnVolumeEnter(Collider& /*other*/) {}
  virtual void OnVolumeStay(Collider& /*other*/) {}
  virtual void OnVolumeExit(Collider& /*other*/) {}
  virtual void OnContactBegin(const Collision& /*collision*/) {}
  virtual void OnContactStay(const Collision& /*collision*/) {}
  virtual void OnContactEnd(const Collision& /*collision*/) {}
  /// The animation pass's inverse-kinematics call for an animator on this object.
  virtual void OnPoseIK(int /*layer*/) {}
  /// Components with a lower order run earlier in each phase; ties keep creation order.
  virtual int RunOrder() const { return 0; }

  // --- routines: owned by this component ---
  /// Starts a routine; it runs at once up to its first wait. Stopped when this component is
  /// destroyed or its object is deactivated; disabling the component alone leaves it running.
  RoutineHandle StartRoutine(Routine routine);
  /// Stopping an ended or empty routine does nothing.
  void StopRoutine(RoutineHandle handle);
  void StopRoutines();

  // --- delayed calls by name: die only with this component ---
  /// Calls `fn` after `delay` seconds of game time.
  void CallLater(std::string name, float delay, std::function<void()> fn);
  template <class C>
  void CallLater(std::string name, float delay, void (C::*method)()) {
    C* self = static_cast<C*>(this);
    CallLater(std::move(name), delay, [self, method] { (self->*method)(); });
  }
  /// Calls `fn` after `delay`, then every `repeatRate` seconds of game time.
  void CallEvery(std::string name, float delay, float repeatRate, std::function<void()> fn);
  template <class C>
  void CallEvery(std::string name, float delay, float repeatRate, void (C::*method)()) {
    C* self = static_cast<C*>(this);
    CallEvery(std::move(name), delay, repeatRate, [self, method] { (self->*method)(); });
  }
  /// Like CallLater but in real time (unaffected by the time scale).
  void CallLaterReal(std::string name, float delay, std::function<void()> fn);
  void CancelCalls();
  void CancelCalls(std::string_view name);
  bool HasPendingCall() const;
  bool HasPendingCall(std::string_view name) const;

 protected:
  Component() = default;

  // The per-frame phases, for the engine's phase lists.
  enum Phase : int { kStepPhase, kFramePhase, kAfterFramePhase, kPhaseCount };

 private:
  friend class SceneObject;
  friend class Engine;

  SceneObject* owner_ = nullptr;
  uint64_t sequence_ = 0;  // creation order, for stable phase order
  int order_ = 0;          // RunOrder() captured when listed
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool dying_ = false;      // being destroyed this frame: skipped by every phase
  uint8_t idlePhases_ = 0;  // phases whose call is the base no-op
};

}  // namespace rt
