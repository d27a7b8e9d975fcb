#pragma once
// Matrices and frustum tests for the renderer. Column-major like OpenGL; points transform as
// M * p. World space is the game's left-handed, y-up space; view matrices built here already
// flip z, so clip space is OpenGL's.

#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace rt {

/// A 4x4 matrix, column-major: m[column * 4 + row].
struct Matrix4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4 Identity() { return {}; }
  /// Translation * rotation * scale.
  static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  /// The view matrix of a camera at `position` looking along its rotation's +z (z flipped
  /// into OpenGL's eye space, where the camera looks down -z).
  static Matrix4 View(Vector3 position, Quaternion rotation);
  /// OpenGL perspective; `fovY` in degrees, `aspect` width / height.
  static Matrix4 Perspective(float fovY, float aspect, float nearPlane, float farPlane);
  /// OpenGL orthographic box, `halfHeight` world units above and below the centre.
  static Matrix4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);
  /// Screen pixels (origin bottom-left) to clip space.
  static Matrix4 Pixels(float width, float height);

  Matrix4 operator*(const Matrix4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;  ///< with the perspective divide
  Vector4 Multiply(Vector4 p) const;
  Vector3 MultiplyVector(Vector3 v) const;  ///< upper 3x3 only
  /// General inverse; identity when the matrix is singular.
  Matrix4 Inverse() const;
  float operator()(int row, int col) const { return m[col * 4 + row]; }
};

/// An axis-aligned box by centre and half sizes.
struct Aabb {
  Vector3 center;
  Vector3 extents;
  /// The box around this one after `m` (rotation grows it to stay axis-aligned).
  Aabb Transformed(const Matrix4& m) const;
};

/// The six planes of a view-projection, for culling.
struct Frustum {
  std::array<Vector4, 6> planes;  ///< inward normals (x, y, z) and offset w
  static Frustum FromMatrix(const Matrix4& viewProjection);
  /// False only when the box lies wholly outside one plane.
  bool Intersects(const Aabb& box) const;
};

}  // namespace rt
