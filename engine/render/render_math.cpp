/*
 * Builds and applies the 4x4 matrices that take points from model to clip space, and tests boxes
 * against the view volume they define. Elements are stored column by column, so row r of column c
 * is m[c * 4 + r] and the translation sits in m[12] to m[14]. View looks down -z, as Perspective
 * and Orthographic expect, and a projection times a view can go to Frustum::FromMatrix, whose
 * planes then cull world-space boxes.
 */
#include "engine/render/render_math.h"

#include <cmath>

namespace rt {

// Scales first, then rotates, then translates. Each rotation column is multiplied by one scale
// component; the quaternion must be unit length, or the formula adds scaling of its own.
Matrix4 Matrix4::TRS(Vector3 p, Quaternion q, Vector3 s) {
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  const float xx = x * x, yy = y * y, zz = z * z;
  const float xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
  Matrix4 r;
  r.m = {(1 - 2 * (yy + zz)) * s.x,
         2 * (xy + wz) * s.x,
         2 * (xz - wy) * s.x,
         0,
         2 * (xy - wz) * s.y,
         (1 - 2 * (xx + zz)) * s.y,
         2 * (yz + wx) * s.y,
         0,
         2 * (xz + wy) * s.z,
         2 * (yz - wx) * s.z,
         (1 - 2 * (xx + yy)) * s.z,
         0,
         p.x,
         p.y,
         p.z,
         1};
  return r;
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
  // Inverse of a rigid transform: transpose the rotation, rotate the negated position.
  Matrix4 rot = TRS({}, Quaternion::Inverse(rotation.Normalized()), {1, 1, 1});
  Vector3 t = rot.MultiplyVector(-position);
  rot.m[12] = t.x;
  rot.m[13] = t.y;
  rot.m[14] = t.z;
  // Negates the z row so that the camera's +z forward becomes -z: a point 5 units ahead ends at z
  // = -5. It runs after the translation is stored, because that column's z must flip too.
  for (int c = 0; c < 4; ++c) rot.m[c * 4 + 2] = -rot.m[c * 4 + 2];
  return rot;
}

// Takes the full vertical angle in degrees. The -1 puts -z into w, so the later divide shrinks
// distant points; after it, z = -n maps to -1 and z = -f to 1. The planes n and f must differ, and
// aspect must not be zero.
Matrix4 Matrix4::Perspective(float fovY, float aspect, float n, float f) {
  const float t = 1.f / std::tan(fovY * 0.5f * 3.14159265f / 180.f);
  Matrix4 r;
  r.m = {t / aspect,          0, 0, 0, 0, t, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0,
         2 * f * n / (n - f), 0};
  return r;
}

// Depth maps linearly, from -1 at z = -n to 1 at z = -f, and w stays 1. With halfHeight 10 and
// aspect 2, x from -20 to 20 fills the width.
Matrix4 Matrix4::Orthographic(float halfHeight, float aspect, float n, float f) {
  const float w = halfHeight * aspect;
  Matrix4 r;
  r.m = {1 / w, 0, 0, 0, 0, 1 / halfHeight, 0, 0, 0, 0, -2 / (f - n), 0, 0, 0, -(f + n) / (f - n),
         1};
  return r;
}

// Puts (0, 0) at the lower left corner of clip space and (width, height) at the upper right: for
// width 800, x = 400 lands on 0.
Matrix4 Matrix4::Pixels(float width, float height) {
  Matrix4 r;
  r.m = {2 / width, 0, 0, 0, 0, 2 / height, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
  return r;
}

// The right-hand matrix acts first on a point, so projection * view applies the view before the
// projection.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = v;
    }
  }
  return r;
}

Vector4 Matrix4::Multiply(Vector4 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12] * p.w,
          m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13] * p.w,
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14] * p.w,
          m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15] * p.w};
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  Vector4 r = Multiply({p.x, p.y, p.z, 1});
  // Affine matrices give w = 1 and pass through unchanged. A w near zero has no finite image, so
  // the undivided coordinates are returned.
  if (std::fabs(r.w) > 1e-12f) return {r.x / r.w, r.y / r.w, r.z / r.w};
  return {r.x, r.y, r.z};
}

// Leaves out the translation column, so directions turn and scale but do not shift.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// Fills inv with the transposed cofactors, then divides by the determinant, so it works for
// projections as well as rigid transforms.
Matrix4 Matrix4::Inverse() const {
  const auto& a = m;
  std::array<float, 16> inv{};
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first stored column, reusing the cofactors already computed.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // A singular matrix yields the identity, with no other signal to the caller. The limit is
  // absolute: a uniform scale of 1e-7 has determinant 1e-21 and counts as singular.
  if (std::fabs(det) < 1e-20f) return Identity();
  Matrix4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

// Gives an axis-aligned box that encloses the transformed one, for affine matrices; the extents
// ignore the bottom row.
Aabb Aabb::Transformed(const Matrix4& mat) const {
  Aabb r;
  r.center = mat.MultiplyPoint(center);
  for (int row = 0; row < 3; ++row) {
    // Absolute values add up the farthest reach along each axis: unit extents turned 45 degrees
    // about z become about 1.414 in x and y and stay 1 in z.
    r.extents[row] = std::fabs(mat(row, 0)) * extents.x + std::fabs(mat(row, 1)) * extents.y +
                     std::fabs(mat(row, 2)) * extents.z;
  }
  return r;
}

Frustum Frustum::FromMatrix(const Matrix4& vp) {
  Frustum f;
  auto row = [&](int r) { return Vector4{vp(r, 0), vp(r, 1), vp(r, 2), vp(r, 3)}; };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](Vector4 a, Vector4 b, float s) {
    return Vector4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
  };
  // Clip space keeps -w <= x <= w, so row 3 plus row 0 is the left plane and row 3 minus row 0 the
  // right; y and z follow likewise. A point is inside when all six give zero or more. The planes
  // are not normalised.
  f.planes = {add(r3, r0, 1),  add(r3, r0, -1), add(r3, r1, 1),
              add(r3, r1, -1), add(r3, r2, 1),  add(r3, r2, -1)};
  return f;
}

bool Frustum::Intersects(const Aabb& b) const {
  for (const Vector4& p : planes) {
    float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
    float r =
        std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
    // Both d and r carry the plane normal's length, so their sum has the right sign without
    // normalising. With d = -3, r = 2 rejects the box, while r = 3 just touches and keeps it. A
    // box outside near a corner can still pass, so true means possibly visible.
    if (d + r < 0) return false;
  }
  return true;
}

}  // namespace rt
