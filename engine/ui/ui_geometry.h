#pragma once
// Rectangles and 2D affine maps for interface layout (y up, like the screen).

#include "engine/math/vector.h"

namespace rt {

/// An axis-aligned rectangle: `x`, `y` of its bottom-left corner, then its size (a negative
/// size is an empty rectangle).
struct UiBox {
  float x = 0, y = 0, width = 0, height = 0;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  /// Inclusive of the edges; an empty rectangle contains nothing.
  bool Contains(Vector2 p) const {
    return width >= 0 && height >= 0 && p.x >= x && p.y >= y && p.x <= x + width &&
           p.y <= y + height;
  }
  /// The overlap of two rectangles (zero size when they do not meet).
  static UiBox Intersect(const UiBox& a, const UiBox& b);
  bool operator==(const UiBox&) const = default;
};

/// A 2D affine map: p' = (a x + c y + tx, b x + d y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// Directions: no translation.
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// This map after `inner`: (this * inner)(p) = this(inner(p)).
  Affine2 operator*(const Affine2& inner) const;
  /// False (and `out` untouched) when the map squashes the plane to a line or a point.
  bool Invert(Affine2& out) const;

  static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  /// The map taking (1, 0) to `xAxis`, (0, 1) to `yAxis` and the origin to `origin`.
  static Affine2 FromAxes(Vector2 xAxis, Vector2 yAxis, Vector2 origin) {
    return {xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y};
  }
};

}  // namespace rt
