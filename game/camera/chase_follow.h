#pragma once
// The follow step shared by the smooth chase cameras: ease the heading toward the target's,
// sit behind it at a distance, ease the height, look at it.

#include "engine/core/transform.h"

namespace game {

/// How a chase camera moves toward its desired place.
enum class LerpType { Linear = 0, spherical = 1 };

/// One chase step. `headingOffset` (degrees) turns the place behind the target; the heading
/// eases by the fraction `rotationFraction`, the height by `heightFraction` (both clamped to
/// 0..1); the position moves by `blend` toward the place behind the target: as a spherical
/// interpolation of the two position vectors (from the world origin, the blend clamped to 0..1)
/// for `spherical`, straight for `Linear` (blend clamped to 0..1). The height replaces the
/// moved position's y: old height + (target height + `height` - old height) * heightFraction.
void ChaseFollow(rt::Transform& camera, const rt::Transform& target, float headingOffset,
                 float distance, float height, float rotationFraction, float heightFraction,
                 float blend, LerpType lerp);

}  // namespace game
