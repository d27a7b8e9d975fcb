#pragma once
// Inverse-kinematics solvers on plain transforms: a two-bone limb (thigh-shin-foot or
// upper arm-forearm-hand) and turning a bone toward a point.

#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace rt::ik {

/// Bends the limb upper -> lower -> end so `end` lands on `target` (world space), moved
/// `weight` (0..1) of the way from where it is. A target out of reach straightens the limb
/// toward it; one too close folds it as far as the bone lengths allow; nothing here divides
/// by a zero length, so the pose stays finite. The knee or elbow bends in the plane of
/// `hint` (a world point) by `hintWeight`; otherwise it keeps the animated bend, or, for a
/// straight limb, bends toward `naturalBend` (a world direction).
void SolveTwoBone(Transform& upper, Transform& lower, Transform& end, Vector3 target, float weight,
                  Vector3 naturalBend, Vector3 hint, float hintWeight);

/// Turns `bone` (about its own position) so that the direction `forward`, which belongs to
/// `bone` or a child of it, moves `weight` of the way toward `point` from `eye`.
void TurnToward(Transform& bone, Vector3 eye, Vector3 forward, Vector3 point, float weight);

}  // namespace rt::ik
