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
  if (!awoken_ || dying_ || !owner_ || !owner_->activeInHierarchy()) return;
  if (enabled) {
    OnEnable();
    Engine::Current().QueueStart(*this);
  } else {
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

const std::string& Component::tag() const {
  return owner_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
  return owner_->CompareTag(tag);
}
std::string Component::ToString() const {
  return owner_ ? owner_->name() : name();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return Engine::Current().routines().Start(this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) {
  Engine::Current().routines().Stop(handle);
}
void Component::StopAllCoroutines() {
  Engine::Current().routines().StopAll(this);
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
  Engine::Current().delayedCalls().Add(this, std::move(name), Time::timeAsDouble() + delay, 0,
                                       false, std::move(fn));
}
void Component::InvokeRepeating(std::string name, float delay, float repeatRate,
                                std::function<void()> fn) {
  Engine::Current().delayedCalls().Add(this, std::move(name), Time::timeAsDouble() + delay,
                                       repeatRate, false, std::move(fn));
}
void Component::InvokeRealtime(std::string name, float delay, std::function<void()> fn) {
  Engine::Current().delayedCalls().Add(this, std::move(name), Time::realtimeAsDouble() + delay, 0,
                                       true, std::move(fn));
}
void Component::CancelInvoke() {
  Engine::Current().delayedCalls().Cancel(this);
}
void Component::CancelInvoke(std::string_view name) {
  Engine::Current().delayedCalls().Cancel(this, name);
}
bool Component::IsInvoking() const {
  return Engine::Current().delayedCalls().IsInvoking(this);
}
bool Component::IsInvoking(std::string_view name) const {
  return Engine::Current().delayedCalls().IsInvoking(this, name);
}

}  // namespace rt
