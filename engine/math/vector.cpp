/*
 * Implements the vector operations that need square roots, trigonometry or scalar helpers.
 * Near-zero lengths are tested before division, so they yield zero or a simpler result. Angles are
 * returned in degrees, and SmoothDamp passes each axis to its scalar namesake.
 */
#include "engine/math/vector.h"

#include <algorithm>

#include "engine/math/scalar.h"

namespace rt {

Vector2 Vector2::Normalized() const {
  float m = Magnitude();
  return m > kNormalizeEpsilon ? *this / m : Vector2{};
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = scalar::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector3 Vector3::Normalized() const {
  float m = Magnitude();
  return m > kNormalizeEpsilon ? *this / m : Vector3{};
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  return LerpUnclamped(a, b, scalar::Clamp01(t));
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float sq = d.SqrMagnitude();
  // The zero test guards the division below. A negative maxDelta skips the arrival test and moves
  // away from the target.
  if (sq == 0.f || (maxDelta >= 0.f && sq <= maxDelta * maxDelta)) return target;
  return current + d / std::sqrt(sq) * maxDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denom < 1e-15f) return 0.f;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  float c = std::clamp(Dot(from, to) / denom, -1.f, 1.f);
  return std::acos(c) * scalar::kRad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float angle = Angle(from, to);
  // Forward to right about up gives +90; swapping the two gives -90.
  return Dot(axis, Cross(from, to)) < 0.f ? -angle : angle;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
  float sq = onNormal.SqrMagnitude();
  if (sq < 1e-15f) return {};
  // Dividing by the squared length means onNormal need not be unit length.
  return onNormal * (Dot(v, onNormal) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
  return v - Project(v, planeNormal);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float sq = v.SqrMagnitude();
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = scalar::Clamp01(t);
  float la = a.Magnitude(), lb = b.Magnitude();
  if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
  Vector3 na = a / la, nb = b / lb;
  float c = std::clamp(Dot(na, nb), -1.f, 1.f);
  float theta = std::acos(c) * t;
  // What remains of nb after removing its part along na is the direction to turn toward.
  Vector3 rel = nb - na * c;
  if (rel.SqrMagnitude() < 1e-12f) {
    // Parallel or opposite: any perpendicular axis serves for the opposite case.
    if (c > 0.f) return na * scalar::LerpUnclamped(la, lb, t);
    // Crossing with X fails when na lies almost along it, so Y takes over from 0.9.
    Vector3 axis = std::abs(na.x) < 0.9f ? Cross(na, Right()) : Cross(na, Up());
    rel = axis.Normalized();
  } else {
    rel = rel.Normalized();
  }
  Vector3 dir = na * std::cos(theta) + rel * std::sin(theta);
  return dir * scalar::LerpUnclamped(la, lb, t);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float frameDelta, float maxSpeed) {
  // Each axis is damped alone, so maxSpeed limits components, not the combined speed.
  return {scalar::SmoothDamp(current.x, target.x, velocity.x, smoothTime, frameDelta, maxSpeed),
          scalar::SmoothDamp(current.y, target.y, velocity.y, smoothTime, frameDelta, maxSpeed),
          scalar::SmoothDamp(current.z, target.z, velocity.z, smoothTime, frameDelta, maxSpeed)};
}

}  // namespace rt
