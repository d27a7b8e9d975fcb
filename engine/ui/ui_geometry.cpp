/*
 * Intersects rectangles, and composes and inverts affine maps in float arithmetic.
 */
#include "engine/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace rt {

UiBox UiBox::Intersect(const UiBox& a, const UiBox& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  // Negative extents clamp to zero: x spans 0..10 and 20..30 give x 20, width 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

Affine2 Affine2::operator*(const Affine2& m) const {
  return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
          b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

bool Affine2::Invert(Affine2& out) const {
  const float det = a * d - b * c;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
  const float inv = 1.f / det;
  out.a = d * inv;
  out.b = -b * inv;
  out.c = -c * inv;
  out.d = a * inv;
  // The translation uses the inverted linear part, so it comes last. `out` must be a different
  // object from this map, whose fields are still being read.
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  return true;
}

}  // namespace rt
