/*
 * Turns a component's calls into requests to its scene object or to the running engine. Tag,
 * transform and name questions go to the owner, while routines and delayed calls are filed with
 * the engine's schedulers under this component's pointer, so they can later be stopped or
 * cancelled by owner. Those paths need a running engine.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace rt {

Component::~Component() = default;

Transform& Component::transform() const {
  return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, so a component that has not awoken just keeps it, and
  // Engine::ActivateComponent reads it later. A dying component gets no more enable or disable
  // calls from here.
  if (!awoken_ || dying_ || !owner_ || !owner_->IsActive()) return;
  if (enabled) {
    OnEnabled();
    // Does nothing once OnStart has run, so enabling again does not start the component twice.
    Engine::Current().QueueStart(*this);
  } else {
    OnDisabled();
  }
}

bool Component::IsLive() const {
  return enabled_ && owner_ && owner_->IsActive();
}

const std::string& Component::tag() const {
  return owner_->tag();
}
bool Component::HasTag(std::string_view tag) const {
  return owner_->HasTag(tag);
}
std::string Component::ToString() const {
  return owner_ ? owner_->name() : name();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Current().routines().Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
  Engine::Current().routines().Stop(handle);
}
void Component::StopRoutines() {
  Engine::Current().routines().StopAll(this);
}

void Component::CallLater(std::string name, float delay, std::function<void()> fn) {
  // The due time is absolute: at game time 10 a delay of 2.5 gives 12.5. The 0 stands where
  // CallEvery passes its repeat rate.
  Engine::Current().delayedCalls().Add(this, std::move(name), Time::gameAsDouble() + delay, 0,
                                       false, std::move(fn));
}
void Component::CallEvery(std::string name, float delay, float repeatRate,
                          std::function<void()> fn) {
  Engine::Current().delayedCalls().Add(this, std::move(name), Time::gameAsDouble() + delay,
                                       repeatRate, false, std::move(fn));
}
void Component::CallLaterReal(std::string name, float delay, std::function<void()> fn) {
  // The true flag must go with a due time taken from the real clock, as here.
  Engine::Current().delayedCalls().Add(this, std::move(name), Time::realAsDouble() + delay, 0, true,
                                       std::move(fn));
}
void Component::CancelCalls() {
  Engine::Current().delayedCalls().Cancel(this);
}
void Component::CancelCalls(std::string_view name) {
  Engine::Current().delayedCalls().Cancel(this, name);
}
bool Component::HasPendingCall() const {
  return Engine::Current().delayedCalls().HasPendingCall(this);
}
bool Component::HasPendingCall(std::string_view name) const {
  return Engine::Current().delayedCalls().HasPendingCall(this, name);
}

}  // namespace rt
