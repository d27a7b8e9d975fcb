/*
 * Builds, converts and blends rotations held as unit quaternions. The factories turn angles, axes
 * or directions into a quaternion, and degenerate directions end in the identity instead of
 * dividing by zero. LookRotation goes through FromBasis and falls back on FromToRotation, while
 * Slerp and RotateTowards both hand their blending to SlerpUnclamped. Angles enter and leave in
 * degrees; the half-angle radians stay inside.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar.h"

namespace rt {
namespace {

// fmod keeps the sign of its input, so negatives are lifted by a full turn: -90 becomes 270.
float WrapTo360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0.f) r += 360.f;
  if (r >= 360.f) r -= 360.f;  // fmod of a tiny negative can round back up to 360
  return r;
}

// The three axes must be unit length and at right angles. The branch taken divides by four times
// the largest component, which keeps the divisor well away from zero. For the identity basis the
// trace is 3, s is 4 and w comes out as 1.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 fwd) {
  // Columns are the rotated axes; standard matrix-to-quaternion with the largest pivot.
  float m00 = right.x, m01 = up.x, m02 = fwd.x;
  float m10 = right.y, m11 = up.y, m12 = fwd.y;
  float m20 = right.z, m21 = up.z, m22 = fwd.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.f) {
    float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
  float hx = pitch * scalar::kDeg2Rad * 0.5f;
  float hy = yaw * scalar::kDeg2Rad * 0.5f;
  float hz = roll * scalar::kDeg2Rad * 0.5f;
  Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
  Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
  Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
  // The rightmost factor acts on a vector first, so this order gives roll, then pitch, then yaw.
  // EulerAngles depends on the same order.
  return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
  // Rotation matrix terms for R = Ry * Rx * Rz; m12 = -sin(pitch).
  float m12 = 2.f * (y * z - w * x);
  float sinPitch = std::clamp(-m12, -1.f, 1.f);
  float pitch, yaw, roll;
  // The limit is reached about 0.26 degrees short of straight up or down. There cos(pitch) is
  // nearly zero, so the terms used in the other branch are too small to separate yaw from roll.
  if (std::abs(sinPitch) > 0.99999f) {
    // Gimbal lock: fold the roll into the yaw.
    pitch = std::copysign(90.f, sinPitch);
    float m00 = 1.f - 2.f * (y * y + z * z);
    float m20 = 2.f * (x * z - w * y);
    yaw = std::atan2(-m20, m00) * scalar::kRad2Deg;
    roll = 0.f;
  } else {
    pitch = std::asin(sinPitch) * scalar::kRad2Deg;
    float m02 = 2.f * (x * z + w * y);
    float m22 = 1.f - 2.f * (x * x + y * y);
    float m10 = 2.f * (x * y + w * z);
    float m11 = 1.f - 2.f * (x * x + z * z);
    // Both arguments carry the same positive factor cos(pitch), which atan2 cancels. The roll
    // below works the same way.
    yaw = std::atan2(m02, m22) * scalar::kRad2Deg;
    roll = std::atan2(m10, m11) * scalar::kRad2Deg;
  }
  return {WrapTo360(pitch), WrapTo360(yaw), WrapTo360(roll)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.f) return Identity();
  float h = degrees * scalar::kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.f) return Identity();
  // With +Y up and +Z forward this cross product gives +X. It vanishes when the two directions are
  // parallel.
  Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r.SqrMagnitude() == 0.f) {
    // Forward parallel to up: keep the rotation that takes +Z to forward.
    return FromToRotation(Vector3::Forward(), f);
  }
  // f and r are perpendicular unit vectors, so u needs no normalising. It replaces the caller's
  // up, which need not be perpendicular to forward.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  if (a.SqrMagnitude() == 0.f || b.SqrMagnitude() == 0.f) return Identity();
  float d = Vector3::Dot(a, b);
  if (d >= 1.f - 1e-6f) return Identity();
  // For opposite directions the cross product and 1 + d both vanish, so the axis is chosen here:
  // perpendicular to a, built from X, or from Y when a lies almost along X.
  if (d <= -1.f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(angle) and w is 1 + cos(angle), so normalising yields the
  // half-angle form without trigonometry. At 90 degrees both are 1 and become 0.7071.
  return Quaternion{c.x, c.y, c.z, 1.f + d}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q count as the same rotation.
  float d = std::min(std::abs(Dot(a, b)), 1.f);
  return d > 0.999999f ? 0.f : 2.f * std::acos(d) * scalar::kRad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  // Negating b leaves its rotation unchanged but makes the blend take the shorter way round.
  if (d < 0.f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal inputs make sin(theta) tiny, so a normalised straight blend replaces the division
  // by it.
  if (d > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                 a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float theta = std::acos(std::clamp(d, -1.f, 1.f));
  float s = std::sin(theta);
  float wa = std::sin((1.f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, scalar::Clamp01(t));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = scalar::Clamp01(t);
  if (Dot(a, b) < 0.f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  // Angle reports 0 below roughly 0.16 degrees, so small remainders snap to the target and the
  // division below never sees zero.
  if (angle == 0.f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 stops the turn at the target.
  return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  Quaternion q = Normalized();
  // Choosing the sign with w at or above 0 keeps the reported angle within 0 to 180 degrees.
  if (q.w < 0.f) q = {-q.x, -q.y, -q.z, -q.w};
  degrees = 2.f * std::acos(std::clamp(q.w, -1.f, 1.f)) * scalar::kRad2Deg;
  float s = std::sqrt(std::max(0.f, 1.f - q.w * q.w));
  // A rotation this close to none has no usable axis, so +X stands in for it.
  axis = s < 1e-6f ? Vector3::Right() : Vector3{q.x / s, q.y / s, q.z / s};
}

// Preserves the vector's length only for a unit quaternion, since nothing is normalised here.
Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(u x v) + 2u x (u x v), u = (x, y, z)
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.f;
  return v + t * w + Vector3::Cross(u, t);
}

}  // namespace rt
