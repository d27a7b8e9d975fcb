#pragma once
// Tweens of a transform's position, rotation and scale. Each one targets the transform, so it
// dies silently with its object; each reads its start value when it begins (after any delay).
// Shape them through the returned handle like any tween (tween.h).

#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace rt::tween {

/// Local scale to `end` over `duration` seconds.
Tween Scale(Transform& transform, Vector3 end, float duration);
/// Uniform local scale: every axis to `end`.
Tween Scale(Transform& transform, float end, float duration);

/// World position to `end`.
Tween Move(Transform& transform, Vector3 end, float duration);
/// One world axis to `end`; the other two stay free for other code to move.
Tween MoveX(Transform& transform, float end, float duration);
Tween MoveY(Transform& transform, float end, float duration);
Tween MoveZ(Transform& transform, float end, float duration);

/// Local position (relative to the parent) to `end`.
Tween LocalMove(Transform& transform, Vector3 end, float duration);
/// One local axis to `end`.
Tween LocalMoveX(Transform& transform, float end, float duration);
Tween LocalMoveY(Transform& transform, float end, float duration);
Tween LocalMoveZ(Transform& transform, float end, float duration);

/// World rotation to Euler degrees `end` (pitch, yaw, roll), along the shorter arc: a full
/// turn (0 to 360) is no turn at all.
Tween Rotate(Transform& transform, Vector3 end, float duration);
Tween Rotate(Transform& transform, Quaternion end, float duration);
/// Local rotation to Euler degrees `end`, along the shorter arc.
Tween LocalRotate(Transform& transform, Vector3 end, float duration);
Tween LocalRotate(Transform& transform, Quaternion end, float duration);

/// Turns the transform until its +Z faces `worldPoint` (with +Y toward `up`). The direction
/// is taken when the tween begins; when the point is at the transform's own position the
/// rotation is left as it is.
Tween LookAt(Transform& transform, Vector3 worldPoint, float duration, Vector3 up = Vector3::Up());

}  // namespace rt::tween
