/*
 * Pairs a transform's getter and setter member functions with an end value and starts a tween over
 * them. The Move, Scale and Rotate families only choose the pair, plus an index for a single axis;
 * Vec3, Axis and Turn wrap it in lambdas for To and set the transform as target. LookAt hands its
 * own channel to the TweenSystem instead, because its end rotation isn't known until the tween
 * begins. When no system is running the handle is empty, and chained calls on it do nothing.
 */
#include "engine/tween/transform_tweens.h"

#include <functional>
#include <memory>

#include "engine/core/log.h"
#include "engine/tween/tween_channel.h"

namespace rt::tween {
namespace {

// The getters and setters hold the transform through a Ref: the tween's target normally
// ends it first, but game code may retarget the tween, and a dead transform must still
// never be touched.
using Get = Vector3 (Transform::*)() const;
using Set = void (Transform::*)(Vector3);

Tween Vec3(Transform& transform, Get get, Set set, Vector3 end, float duration) {
  Ref<Transform> ref(transform);
  // The zero vector is only a filler for a dead transform; the setter then writes nothing, so it
  // never reaches one.
  return To([ref, get] { return ref ? (ref.get()->*get)() : Vector3{}; },
            [ref, set](Vector3 v) {
              if (Transform* t = ref.get()) (t->*set)(v);
            },
            end, duration)
      .SetTarget(&transform);
}

// Each write reads the whole vector again and replaces one component, so tweens on different axes
// of one transform can overlap. With the vector at (1, 2, 3), writing 5 on axis 0 stores (5, 2,
// 3); y and z keep whatever other code last gave them.
Tween Axis(Transform& transform, Get get, Set set, int axis, float end, float duration) {
  Ref<Transform> ref(transform);
  return To([ref, get, axis] { return ref ? (ref.get()->*get)()[axis] : 0.f; },
            [ref, get, set, axis](float value) {
              Transform* t = ref.get();
              if (!t) return;
              Vector3 v = (t->*get)();
              v[axis] = value;
              (t->*set)(v);
            },
            end, duration)
      .SetTarget(&transform);
}

using GetRotation = Quaternion (Transform::*)() const;
using SetRotation = void (Transform::*)(Quaternion);

// The quaternion blend is unclamped, so an easing value above 1 turns past `end` until the final
// exact write.
Tween Turn(Transform& transform, GetRotation get, SetRotation set, Quaternion end, float duration) {
  Ref<Transform> ref(transform);
  return To([ref, get] { return ref ? (ref.get()->*get)() : Quaternion::Identity(); },
            [ref, set](Quaternion q) {
              if (Transform* t = ref.get()) (t->*set)(q);
            },
            end, duration)
      .SetTarget(&transform);
}

}  // namespace

Tween Scale(Transform& transform, Vector3 end, float duration) {
  return Vec3(transform, &Transform::localScale, &Transform::SetLocalScale, end, duration);
}
Tween Scale(Transform& transform, float end, float duration) {
  return Scale(transform, Vector3{end, end, end}, duration);
}

Tween Move(Transform& transform, Vector3 end, float duration) {
  return Vec3(transform, &Transform::position, &Transform::SetPosition, end, duration);
}
Tween MoveX(Transform& transform, float end, float duration) {
  return Axis(transform, &Transform::position, &Transform::SetPosition, 0, end, duration);
}
Tween MoveY(Transform& transform, float end, float duration) {
  return Axis(transform, &Transform::position, &Transform::SetPosition, 1, end, duration);
}
Tween MoveZ(Transform& transform, float end, float duration) {
  return Axis(transform, &Transform::position, &Transform::SetPosition, 2, end, duration);
}

Tween LocalMove(Transform& transform, Vector3 end, float duration) {
  return Vec3(transform, &Transform::localPosition, &Transform::SetLocalPosition, end, duration);
}
Tween LocalMoveX(Transform& transform, float end, float duration) {
  return Axis(transform, &Transform::localPosition, &Transform::SetLocalPosition, 0, end, duration);
}
Tween LocalMoveY(Transform& transform, float end, float duration) {
  return Axis(transform, &Transform::localPosition, &Transform::SetLocalPosition, 1, end, duration);
}
Tween LocalMoveZ(Transform& transform, float end, float duration) {
  return Axis(transform, &Transform::localPosition, &Transform::SetLocalPosition, 2, end, duration);
}

Tween Rotate(Transform& transform, Vector3 end, float duration) {
  // The end becomes a quaternion here, so the size of the turn is lost: from 0, a yaw of 270 turns
  // 90 degrees the other way.
  return Rotate(transform, Quaternion::Euler(end), duration);
}
Tween Rotate(Transform& transform, Quaternion end, float duration) {
  return Turn(transform, &Transform::rotation, &Transform::SetRotation, end, duration);
}
Tween LocalRotate(Transform& transform, Vector3 end, float duration) {
  return LocalRotate(transform, Quaternion::Euler(end), duration);
}
Tween LocalRotate(Transform& transform, Quaternion end, float duration) {
  return Turn(transform, &Transform::localRotation, &Transform::SetLocalRotation, end, duration);
}

Tween LookAt(Transform& transform, Vector3 worldPoint, float duration, Vector3 up) {
  TweenSystem* system = TweenSystem::Current();
  if (!system) {
    Log::Error(
        "tween: no TweenSystem is running; make one and add it to the Engine before "
        "starting tweens (tween ignored)");
    return {};
  }
  Ref<Transform> ref(transform);
  auto get = [ref] { return ref ? ref->rotation() : Quaternion::Identity(); };
  auto set = [ref](Quaternion q) {
    if (Transform* t = ref.get()) t->SetRotation(q);
  };
  // The direction depends on where the transform is when the tween begins, not when it is
  // made, so a delayed look-at still ends facing the point.
  auto resolve = [ref, worldPoint, up](Quaternion start) {
    if (!ref) return start;
    Vector3 direction = worldPoint - ref->position();
    // Comparing squares avoids a square root. A direction this short gives no heading, so the
    // start rotation becomes the end: the tween still runs its full duration and completes,
    // without turning.
    if (direction.SqrMagnitude() < kNormalizeEpsilon * kNormalizeEpsilon) return start;
    return Quaternion::LookRotation(direction, up);
  };
  // The identity end is a placeholder that Begin overwrites with resolve's result. Completing a
  // tween that hasn't started also calls Begin first, so Kill(true) during the delay snaps to the
  // look rotation. After Begin the end stays fixed, even if the transform moves.
  return system
      ->Add(std::make_unique<detail::ValueChannel<Quaternion>>(get, set, Quaternion::Identity(),
                                                               resolve),
            duration)
      .SetTarget(&transform);
}

}  // namespace rt::tween
