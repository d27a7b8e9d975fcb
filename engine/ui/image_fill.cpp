/*
 * Cuts a rectangle into the shapes of partly filled and nine-sliced images and adds them to a
 * mesh. Fills are worked out in a unit square, and each resulting point is then mapped to both the
 * rectangle and the texture region, which keeps the picture in place while the fill moves.
 * Straight fills are one trimmed rectangle; radial ones are a fan of triangles whose outer points
 * lie on the square's border. Throughout, uvMin belongs to the bottom-left corner and uvMax to the
 * top-right, with v growing downwards.
 */
#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/scalar.h"

namespace rt::ui_detail {
namespace {

// fmod keeps the sign of its input, so -90 first stays -90 and is then lifted to 270.
float Mod360(float a) {
  float m = std::fmod(a, 360.f);
  return m < 0 ? m + 360.f : m;
}

// Where a ray from `c` (inside or on the edge of the unit square) at `degrees` leaves it.
Vector2 ExitPoint(Vector2 c, float degrees) {
  const float rad = degrees * scalar::kDeg2Rad;
  const float dx = std::cos(rad), dy = std::sin(rad);
  float t = 1e9f;
  // The nearest side the ray heads for ends it. Nearly zero components are skipped: from (0.5, 0)
  // at 180 degrees, rounding can leave dy a tiny negative, and the bottom side would then stop the
  // ray at once instead of at (0, 0).
  if (dx > 1e-6f) t = std::min(t, (1.f - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -c.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1.f - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -c.y / dy);
  if (t > 1e8f) t = 0;
  return {std::clamp(c.x + dx * t, 0.f, 1.f), std::clamp(c.y + dy * t, 0.f, 1.f)};
}

struct Radial {
  Vector2 center;
  float start;  // degrees, anticlockwise from +x
  float span;
};

// Gives the fan's centre, first angle and full span. Partial turns start half a span to one side
// of the inward direction: a clockwise Radial90 at origin 0 starts at 45 + 45 = 90 degrees and
// sweeps down to 0. A full turn starts at the same angle either way round.
Radial RadialFor(FillMethod method, int origin, bool clockwise) {
  const int o = origin >= 0 && origin < 4 ? origin : 0;
  if (method == FillMethod::Radial90) {
    static constexpr Vector2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr float middle[] = {45, -45, -135, 135};
    return {corners[o], clockwise ? middle[o] + 45 : middle[o] - 45, 90};
  }
  if (method == FillMethod::Radial180) {
    static constexpr Vector2 edges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static constexpr float inward[] = {90, 0, -90, 180};
    return {edges[o], clockwise ? inward[o] + 90 : inward[o] - 90, 180};
  }
  static constexpr float starts[] = {-90, 0, 90, 180};
  return {{0.5f, 0.5f}, starts[o], 360};
}

}  // namespace

void SpriteUv(const Sprite* sprite, Vector2& uvMin, Vector2& uvMax) {
  uvMin = {0, 1};
  uvMax = {1, 0};
  if (!sprite || !sprite->texture) return;
  const float w = static_cast<float>(sprite->texture->width);
  const float h = static_cast<float>(sprite->texture->height);
  if (!(w > 0 && h > 0) || !(sprite->width > 0 && sprite->height > 0)) return;
  // The sprite's y counts from the texture's top, so its bottom edge has the larger v. A 32 by 32
  // sprite at (32, 0) in a 64 by 64 texture gives uvMin (0.5, 0.5) and uvMax (1, 0).
  uvMin = {sprite->x / w, (sprite->y + sprite->height) / h};
  uvMax = {(sprite->x + sprite->width) / w, sprite->y / h};
}

void AddFilled(UiMesh& mesh, const UiBox& r, Vector2 uvMin, Vector2 uvMax, FillMethod method,
               float amount, int origin, bool clockwise, Color color,
               const std::shared_ptr<Texture>& texture) {
  amount = std::isfinite(amount) ? std::clamp(amount, 0.f, 1.f) : 0.f;
  if (amount <= 0.f) return;
  // A full fill is the plain rectangle whatever the method, which also spares the fan a sweep
  // whose two ends meet.
  if (amount >= 1.f) {
    mesh.AddRect(r, uvMin, uvMax, color, texture);
    return;
  }
  auto local = [&](Vector2 p) { return Vector2{r.x + p.x * r.width, r.y + p.y * r.height}; };
  auto uv = [&](Vector2 p) {
    return Vector2{uvMin.x + (uvMax.x - uvMin.x) * p.x, uvMin.y + (uvMax.y - uvMin.y) * p.y};
  };
  if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
    const bool fromFar = origin == 1;
    Vector2 lo{0, 0}, hi{1, 1};
    // The reference picks the one coordinate that moves. Horizontal from the right at 0.25 sets
    // lo.x to 0.75, leaving the right quarter.
    float& a = method == FillMethod::Horizontal ? (fromFar ? lo.x : hi.x) : (fromFar ? lo.y : hi.y);
    a = fromFar ? 1.f - amount : amount;
    const Vector2 p0 = local(lo), p1 = local(hi);
    mesh.AddRect({p0.x, p0.y, p1.x - p0.x, p1.y - p0.y}, uv(lo), uv(hi), color, texture);
    return;
  }
  // A fan about the centre over the part of the square the swept angle covers.
  const Radial rad = RadialFor(method, origin, clockwise);
  const float sweep = rad.span * amount;
  const float dir = clockwise ? -1.f : 1.f;
  struct Corner {
    float s;
    Vector2 p;
  };
  std::vector<Corner> inside;
  static constexpr Vector2 square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (Vector2 q : square) {
    const Vector2 d = q - rad.center;
    // A corner that is itself the centre, as in Radial90, has no direction to measure.
    if (d.SqrMagnitude() < 1e-10f) continue;
    const float angle = std::atan2(d.y, d.x) * scalar::kRad2Deg;
    const float s = clockwise ? Mod360(rad.start - angle) : Mod360(angle - rad.start);
    // s is how far the sweep has turned on reaching the corner. Corners at either end are left out
    // because ExitPoint supplies those points, and a repeat would add an empty triangle. Clockwise
    // Radial360 from the bottom at 0.5 sweeps 180 degrees and keeps (0, 0) at 45 and (0, 1) at
    // 135.
    if (s > 1e-4f && s < sweep - 1e-4f) inside.push_back({s, q});
  }
  // The square lists its corners anticlockwise from bottom-left, but the rim must follow the sweep
  // or the triangles would cross.
  std::sort(inside.begin(), inside.end(),
            [](const Corner& a, const Corner& b) { return a.s < b.s; });
  std::vector<Vector2> rim;
  rim.push_back(ExitPoint(rad.center, rad.start));
  for (const Corner& c : inside) rim.push_back(c.p);
  rim.push_back(ExitPoint(rad.center, rad.start + dir * sweep));
  for (size_t i = 0; i + 1 < rim.size(); ++i) {
    mesh.AddTriangle(local(rad.center), local(rim[i]), local(rim[i + 1]), uv(rad.center),
                     uv(rim[i]), uv(rim[i + 1]), color, texture);
  }
}

void AddSliced(UiMesh& mesh, const UiBox& r, Vector4 border, Vector2 uvMin, Vector2 uvMax,
               Vector4 uvBorder, bool fillCenter, Color color,
               const std::shared_ptr<Texture>& texture) {
  // Borders wider than the rectangle shrink in proportion instead of overlapping.
  const float bw = border.x + border.z, bh = border.y + border.w;
  // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, leaving the middle column
  // empty. The texture border is untouched, so the corners are squeezed, not cropped.
  if (bw > r.width && bw > 0) {
    const float k = std::max(0.f, r.width) / bw;
    border.x *= k;
    border.z *= k;
  }
  if (bh > r.height && bh > 0) {
    const float k = std::max(0.f, r.height) / bh;
    border.y *= k;
    border.w *= k;
  }
  const float xs[4] = {r.x, r.x + border.x, r.x + r.width - border.z, r.x + r.width};
  const float ys[4] = {r.y, r.y + border.y, r.y + r.height - border.w, r.y + r.height};
  const float us[4] = {uvMin.x, uvMin.x + uvBorder.x, uvMax.x - uvBorder.z, uvMax.x};
  // v grows downwards in the texture: the bottom border moves v up from uvMin.y.
  const float vs[4] = {uvMin.y, uvMin.y - uvBorder.y, uvMax.y + uvBorder.w, uvMax.y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      const UiBox cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // Zero borders give empty cells, so an image without a border comes down to its centre cell.
      if (!(cell.width > 0 && cell.height > 0)) continue;
      mesh.AddRect(cell, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, color, texture);
    }
  }
}

}  // namespace rt::ui_detail
