/*
 * Turns lines, sprites and particle systems into flat triangles for one camera view. Each builder
 * takes texture, blend and sorting order from the renderer through Setup, appends six vertices per
 * quad to the batch and stores a distance for sorting. Material colour is multiplied into the
 * vertex colours, and a fill limit travels with the vertices so that a sprite can be cut off part
 * way. A false result means that no vertices were added.
 */
#include "engine/render/dynamic_geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace rt::gl {
namespace {

// Far above the fill coordinates used here (0 to 1), so nothing is discarded.
constexpr float kNoFill = 1e9f;

float FillLimit(const std::shared_ptr<Material>& m) {
  return m && m->HasProperty("_FillAmount") ? m->fill() : kNoFill;
}

FlatVertex V(Vector3 p, float u, float v, Color c, float fillCoord, float fillLimit) {
  return {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a, fillCoord, fillLimit};
}

Color Mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Two triangles for the quad a (bottom-left), b (top-left), c (top-right), d (bottom-right).
void PushQuad(std::vector<FlatVertex>& out, const FlatVertex& a, const FlatVertex& b,
              const FlatVertex& c, const FlatVertex& d) {
  out.insert(out.end(), {a, b, c, a, c, d});
}

void Setup(Renderer& r, FlatBatch& out, BlendMode fallback) {
  std::shared_ptr<Material> m = r.sharedMaterial();
  out.texture = m ? m->mainTexture : nullptr;
  // An opaque or missing material takes the fallback, which is Transparent for all three builders.
  out.blend = m && m->blend != BlendMode::Opaque ? m->blend : fallback;
  out.sortingOrder = r.sortingOrder;
}

}  // namespace

bool BuildLine(LineRenderer& line, const ViewInfo& view, FlatBatch& out) {
  // A copy, because closing the loop and moving to world space must not alter the renderer's own
  // points.
  std::vector<Vector3> pts = line.positions;
  if (pts.size() < 2) return false;
  if (line.loop) pts.push_back(pts.front());
  if (!line.useWorldSpace) {
    for (Vector3& p : pts) p = line.transform().TransformPoint(p);
  }
  Setup(line, out, BlendMode::Transparent);
  std::shared_ptr<Material> m = line.sharedMaterial();
  const Color tint = m ? m->color : Color::White();
  // Running length, so blending follows distance and not point index: points at 0, 1 and 4 metres
  // get t = 0, 0.25 and 1.
  std::vector<float> along(pts.size(), 0.f);
  for (size_t i = 1; i < pts.size(); ++i)
    along[i] = along[i - 1] + Vector3::Distance(pts[i], pts[i - 1]);
  // Keeps the division below defined when all points coincide; t is then 0.
  const float total = std::max(along.back(), 1e-6f);
  const Vector3 facing = line.transform().forward();
  std::vector<FlatVertex> left, right;
  Vector3 centre;
  for (size_t i = 0; i < pts.size(); ++i) {
    // Inner points take the direction between both neighbours, so adjoining quads share one
    // slanted edge; the ends have only one neighbour to go by.
    Vector3 prev = pts[i > 0 ? i - 1 : i], next = pts[i + 1 < pts.size() ? i + 1 : i];
    Vector3 tangent = (next - prev).Normalized();
    if (tangent == Vector3::Zero()) tangent = Vector3::Forward();
    Vector3 normal = line.alignment == LineAlignment::View ? view.position - pts[i] : facing;
    Vector3 side = Vector3::Cross(tangent, normal).Normalized();
    // The cross product vanishes when the line runs along the facing direction, for instance
    // straight at the camera; without a substitute the ribbon would have no width there.
    if (side == Vector3::Zero()) side = view.right;
    float t = along[i] / total;
    float w = line.startWidth + (line.endWidth - line.startWidth) * t;
    Color c = Mul(Color::Lerp(line.startColor, line.endColor, t), tint);
    left.push_back(V(pts[i] - side * (w / 2), 0, t, c, 0, kNoFill));
    right.push_back(V(pts[i] + side * (w / 2), 1, t, c, 0, kNoFill));
    centre += pts[i];
  }
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    PushQuad(out.vertices, left[i], left[i + 1], right[i + 1], right[i]);
  }
  centre /= static_cast<float>(pts.size());
  out.distance = Vector3::Distance(centre, view.position);
  return true;
}

bool BuildSprite(SpriteRenderer& sr, const ViewInfo& view, FlatBatch& out) {
  Setup(sr, out, BlendMode::Transparent);
  std::shared_ptr<Material> m = sr.sharedMaterial();
  const Sprite* sprite = sr.sprite.get();
  // Without a usable sprite the quad is 1 by 1 before scaling and shows the material's whole
  // texture.
  float w = 1, h = 1, u0 = 0, u1 = 1, v0 = 0, v1 = 1;
  if (sprite && sprite->texture && sprite->texture->width > 0 && sprite->texture->height > 0) {
    out.texture = sprite->texture;
    const float tw = static_cast<float>(sprite->texture->width);
    const float th = static_cast<float>(sprite->texture->height);
    // A picture 200 pixels wide at 100 pixels per unit becomes 2 units wide before scaling.
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.f;
    w = sprite->width / ppu;
    h = sprite->height / ppu;
    u0 = sprite->x / tw;
    u1 = (sprite->x + sprite->width) / tw;
    v0 = sprite->y / th;
    v1 = (sprite->y + sprite->height) / th;
  }
  // Flipping swaps texture coordinates only; the corners and the fill direction stay put.
  if (sr.flipX) std::swap(u0, u1);
  if (sr.flipY) std::swap(v0, v1);
  const Transform& t = sr.transform();
  Vector3 scale = t.lossyScale();
  Vector3 right = sr.billboard ? view.right : t.right();
  Vector3 up = sr.billboard ? view.up : t.up();
  Vector3 hx = right * (w * scale.x / 2), hy = up * (h * scale.y / 2);
  Vector3 c = t.position();
  Color col = Mul(sr.color, m ? m->color : Color::White());
  // The left corners carry 0 and the right ones 1, so a limit of 0.25 keeps the left quarter.
  float limit = FillLimit(m);
  // Rows of the picture run top (v0) to bottom (v1).
  PushQuad(out.vertices, V(c - hx - hy, u0, v1, col, 0, limit),
           V(c - hx + hy, u0, v0, col, 0, limit), V(c + hx + hy, u1, v0, col, 1, limit),
           V(c + hx - hy, u1, v1, col, 1, limit));
  out.distance = Vector3::Distance(c, view.position);
  return true;
}

bool BuildParticles(ParticleSystem& ps, const ViewInfo& view, FlatBatch& out) {
  if (ps.particleCount() == 0) return false;
  Setup(ps, out, BlendMode::Transparent);
  if (!out.texture) out.texture = SoftDot();
  std::shared_ptr<Material> m = ps.sharedMaterial();
  const Color tint = m ? m->color : Color::White();
  const Transform& t = ps.transform();
  out.vertices.reserve(out.vertices.size() + ps.particles().size() * 6);
  for (const ParticleSystem::Particle& p : ps.particles()) {
    // With sizes 1 to 3, a particle of age 1 and lifetime 4 has f = 0.25 and size 1.5.
    float f = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    float size = ps.startSize + (ps.endSize - ps.startSize) * f;
    Color c = Mul(Color::Lerp(ps.startColor, ps.endColor, f), tint);
    Vector3 pos = ps.worldSpace ? p.position : t.TransformPoint(p.position);
    Vector3 hx = view.right * (size / 2), hy = view.up * (size / 2);
    PushQuad(out.vertices, V(pos - hx - hy, 0, 1, c, 0, kNoFill),
             V(pos - hx + hy, 0, 0, c, 0, kNoFill), V(pos + hx + hy, 1, 0, c, 0, kNoFill),
             V(pos + hx - hy, 1, 1, c, 0, kNoFill));
  }
  // One distance serves the whole system, measured from its transform even when particles live in
  // world space.
  out.distance = Vector3::Distance(t.position(), view.position);
  return true;
}

std::shared_ptr<Texture> SoftDot() {
  // Built on the first call and shared by later ones.
  static std::shared_ptr<Texture> dot = [] {
    auto t = Texture::Solid(32, 32, 255, 255, 255, 0);
    t->name = "SoftDot";
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        float dx = (static_cast<float>(x) + 0.5f) / 16.f - 1,
              dy = (static_cast<float>(y) + 0.5f) / 16.f - 1;
        // Squaring softens the falloff: halfway out, a = 0.5 gives alpha 63, and the corners clamp
        // to 0.
        float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
        t->pixels[static_cast<size_t>(y * 32 + x) * 4 + 3] = static_cast<uint8_t>(a * a * 255);
      }
    }
    return t;
  }();
  return dot;
}

}  // namespace rt::gl
