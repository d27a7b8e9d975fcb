#pragma once
// Rotations. Euler angles are degrees applied in Z, X, Y order (R = Ry * Rx * Rz), in the
// left-handed, Y-up convention: positive yaw turns clockwise seen from above, positive pitch
// tips the nose down, positive roll raises the right side (so a negative roll leans right).

#include "engine/math/vector.h"

namespace rt {

/// Unit quaternion (x, y, z, w).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  /// From Euler degrees (pitch about X, yaw about Y, roll about Z), applied Z, X, then Y.
  static Quaternion Euler(float pitch, float yaw, float roll);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  /// Euler degrees with each component in [0, 360); pitch is taken in [-90, 90] first.
  Vector3 EulerAngles() const;
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  /// Rotation whose +Z looks along `forward` with +Y toward `up`; identity for a zero forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  /// Shortest rotation taking direction `from` to direction `to`.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  /// Angle in degrees between two rotations: 2 acos(min(|dot|, 1)), 0 when |dot| > 0.999999.
  static float Angle(Quaternion a, Quaternion b);
  /// Spherical interpolation, t clamped to [0, 1], along the shorter arc.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  /// Normalised linear interpolation, t clamped.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  /// Rotates `from` toward `to` by at most `maxDegrees`.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  Quaternion Normalized() const;
  /// Angle (degrees) and unit axis of this rotation.
  void ToAngleAxis(float& degrees, Vector3& axis) const;

  constexpr Quaternion operator*(Quaternion b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
            w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  /// Rotates a vector.
  Vector3 operator*(Vector3 v) const;
  constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace rt
