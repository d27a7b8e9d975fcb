/*
 * Turns a getter, a setter and an end value into a running tween. Each To overload fixes the value
 * type and forwards to Start, which wraps the parts in a ValueChannel and gives it to the current
 * TweenSystem; the system sees only the untyped interface. The getter isn't called until the tween
 * begins.
 */
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_channel.h"

namespace rt::tween {
namespace {

template <class T>
Tween Start(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
  TweenSystem* system = TweenSystem::Current();
  if (!system) {
    Log::Error(
        "tween: no TweenSystem is running; make one and add it to the Engine before "
        "starting tweens (tween ignored)");
    return {};
  }
  // Calling an empty std::function throws, so it is caught here rather than in the middle of an
  // advance.
  if (!getter || !setter) {
    Log::Error("tween: To() needs both a getter and a setter; tween ignored");
    return {};
  }
  return system->Add(
      std::make_unique<detail::ValueChannel<T>>(std::move(getter), std::move(setter), end),
      duration);
}

}  // namespace

// A lambda converts to std::function here because the parameter types are concrete; the template
// alone couldn't deduce T from it.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration) {
  return Start(std::move(getter), std::move(setter), end, duration);
}

Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
         float duration) {
  return Start(std::move(getter), std::move(setter), end, duration);
}

Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
         float duration) {
  return Start(std::move(getter), std::move(setter), end, duration);
}

Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
         float duration) {
  return Start(std::move(getter), std::move(setter), end, duration);
}

Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
         float duration) {
  return Start(std::move(getter), std::move(setter), end, duration);
}

int KillAll(const Object& target, bool complete) {
  TweenSystem* system = TweenSystem::Current();
  return system ? system->KillAll(target, complete) : 0;
}

}  // namespace rt::tween
