#pragma once
// The boundary between the game's axes and Bullet's (private to the facility).
//
// The game is left-handed and Bullet is usually drawn right-handed, but neither library's
// arithmetic knows about handedness: both use the same cross product, the same quaternion
// product and the same rotation of vectors by quaternions. A torque r x F, an angular
// velocity and a rotation therefore mean exactly the same numbers on both sides, and the
// conversion is a copy. Keeping every crossing in this file means a mirrored convention
// could be introduced in one place.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace rt::detail {

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBt(Vector3 position, Quaternion rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace rt::detail
