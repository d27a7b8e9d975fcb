/*
 * Draws the built-in interface pictures from distance functions and keeps them in one map by name,
 * together with pictures registered by other code. A built-in is drawn on first use and the same
 * shared sprite is handed out afterwards. Register, Find and Names fill in the built-ins before
 * they touch the map. The value operations at the end write a sprite to JSON as its name and turn
 * a name back into a sprite through Find; a texture can only be read out.
 */
#include "engine/ui/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/inspect/json_value.h"
#include "engine/inspect/value_ops.h"
#include "engine/ui/sprite_field.h"

namespace rt {
namespace {

// Coverage of a pixel by a shape given as a signed distance (negative inside), with one pixel
// of soft edge.
uint8_t Coverage(float distance) {
  // The edge itself gets half coverage: distance 0 gives 128, -0.5 and below give 255, 0.5 and
  // above give 0.
  const float c = std::clamp(0.5f - distance, 0.f, 1.f);
  return static_cast<uint8_t>(std::lround(c * 255.f));
}

std::shared_ptr<Sprite> Draw(const std::string& name, int w, int h,
                             const std::function<float(float x, float y)>& distance) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->width = w;
  t->height = h;
  t->pixels.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Row 0 is the top of the picture: with h = 64 its centre is at y = 63.5 for the distance
      // function, and the last row's is at 0.5.
      const size_t i = (static_cast<size_t>(y) * w + x) * 4;
      // The colour stays white even where alpha is 0, so the shape lives in alpha alone and soft
      // edges bring in no darker colour.
      t->pixels[i] = t->pixels[i + 1] = t->pixels[i + 2] = 255;
      // Pixel centres, y up from the bottom row.
      t->pixels[i + 3] = Coverage(distance(x + 0.5f, h - y - 0.5f));
    }
  }
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->texture = std::move(t);
  s->width = static_cast<float>(w);
  s->height = static_cast<float>(h);
  return s;
}

// Measures to a box shrunk by the radius, then takes the radius off, which rounds the corners. hx
// and hy are half sizes. For the panel, the pixel at (0.5, 0.5) has qx = qy = 15.5, so its
// distance is about 21.9 - 16 = 5.9 and it stays clear; the centre gives -16 - 16 = -32.
float RoundedBox(float x, float y, float cx, float cy, float hx, float hy, float radius) {
  const float qx = std::fabs(x - cx) - (hx - radius);
  const float qy = std::fabs(y - cy) - (hy - radius);
  const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// Distance to a convex polygon given anticlockwise (negative inside).
float Polygon(float x, float y, const std::vector<std::pair<float, float>>& pts) {
  // Inside, the nearest edge line is the one with the greatest (least negative) side value.
  // Outside, lines run on past the corners, so the distance to the edge segments is kept as well.
  // Neighbouring points must differ, since the edge length is a divisor.
  float inside = -1e9f;
  float outside = 1e9f;
  bool out = false;
  for (size_t i = 0; i < pts.size(); ++i) {
    const auto [ax, ay] = pts[i];
    const auto [bx, by] = pts[(i + 1) % pts.size()];
    const float ex = bx - ax, ey = by - ay;
    const float len = std::hypot(ex, ey);
    // Outward normal of an anticlockwise edge.
    const float side = ((x - ax) * ey - (y - ay) * ex) / len;
    inside = std::max(inside, side);
    if (side > 0) out = true;
    const float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (len * len), 0.f, 1.f);
    outside = std::min(outside, std::hypot(x - (ax + t * ex), y - (ay + t * ey)));
  }
  return out ? outside : inside;
}

// The transparent comparator lets Find search with a string_view without building a string, and
// the map's order is what sorts Names.
struct Library {
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> byName;
  bool builtIns = false;
};
Library& Lib() {
  static Library lib;
  return lib;
}

void EnsureBuiltIns() {
  Library& lib = Lib();
  // The built-ins go in once only, so one that was removed or replaced later does not come back.
  if (lib.builtIns) return;
  lib.builtIns = true;
  lib.byName.emplace("ui/panel", UiSprites::RoundedPanel());
  lib.byName.emplace("ui/circle", UiSprites::Circle());
  lib.byName.emplace("ui/ring", UiSprites::Ring());
  lib.byName.emplace("ui/arrow", UiSprites::Arrow());
  lib.byName.emplace("ui/white", UiSprites::White());
}

}  // namespace

std::shared_ptr<Sprite> UiSprites::RoundedPanel() {
  static const std::shared_ptr<Sprite> s = Draw(
      "ui/panel", 64, 64, [](float x, float y) { return RoundedBox(x, y, 32, 32, 32, 32, 16); });
  return s;
}

std::shared_ptr<Sprite> UiSprites::Circle() {
  // A radius of 31 leaves a one-pixel margin in the 64-pixel picture, so the soft edge is not cut
  // off.
  static const std::shared_ptr<Sprite> s =
      Draw("ui/circle", 64, 64, [](float x, float y) { return std::hypot(x - 32, y - 32) - 31.f; });
  return s;
}

std::shared_ptr<Sprite> UiSprites::Ring() {
  static const std::shared_ptr<Sprite> s = Draw("ui/ring", 128, 128, [](float x, float y) {
    // Covers radii 47 to 63: within 8 of the middle line at 55.
    return std::fabs(std::hypot(x - 64, y - 64) - 55.f) - 8.f;
  });
  return s;
}

std::shared_ptr<Sprite> UiSprites::Arrow() {
  static const std::shared_ptr<Sprite> s = Draw("ui/arrow", 64, 64, [](float x, float y) {
    const float head = Polygon(x, y, {{6, 30}, {58, 30}, {32, 60}});
    // The shaft reaches y = 32 and the head starts at y = 30, so they overlap without a seam; the
    // smaller distance joins the two shapes.
    const float shaft = RoundedBox(x, y, 32, 17, 9, 15, 2);
    return std::min(head, shaft);
  });
  return s;
}

std::shared_ptr<Sprite> UiSprites::White() {
  static const std::shared_ptr<Sprite> s =
      Draw("ui/white", 4, 4, [](float, float) { return -10.f; });
  return s;
}

void UiSprites::Register(const std::string& name, std::shared_ptr<Sprite> sprite) {
  // Must come before the change: a built-in name erased from a map not yet filled would be put
  // back by the next lookup.
  EnsureBuiltIns();
  if (sprite) {
    Lib().byName[name] = std::move(sprite);
  } else {
    Lib().byName.erase(name);
  }
}

std::shared_ptr<Sprite> UiSprites::Find(std::string_view name) {
  EnsureBuiltIns();
  auto it = Lib().byName.find(name);
  return it == Lib().byName.end() ? nullptr : it->second;
}

std::vector<std::string> UiSprites::Names() {
  EnsureBuiltIns();
  std::vector<std::string> out;
  for (const auto& [name, s] : Lib().byName) out.push_back(name);
  return out;
}

}  // namespace rt

namespace rt::inspect::detail {

const ValueOps* Ops<std::shared_ptr<rt::Sprite>>::Get() {
  static const ValueOps ops = [] {
    ValueOps o;
    o.read = [](const void* v, Json& out) {
      const auto& s = *static_cast<const std::shared_ptr<rt::Sprite>*>(v);
      // Writes the sprite's own name, not its key in the registry, so it reads back only if a
      // sprite is registered under that name.
      out = s ? Json(s->name) : Json(nullptr);
    };
    // Null clears the pointer. On an error the old sprite stays, because it is replaced only after
    // the lookup succeeds.
    o.write = [](void* v, const Json& j, std::string& error) {
      auto& s = *static_cast<std::shared_ptr<rt::Sprite>*>(v);
      if (j.is_null()) {
        s.reset();
        return true;
      }
      if (!j.is_string()) {
        error = std::string("expected a picture name, got ") + JsonKind(j);
        return false;
      }
      std::shared_ptr<rt::Sprite> found = rt::UiSprites::Find(j.get<std::string>());
      if (!found) {
        error = "no picture named '" + j.get<std::string>() + "'";
        return false;
      }
      s = std::move(found);
      return true;
    };
    return o;
  }();
  return &ops;
}

const ValueOps* Ops<std::shared_ptr<rt::Texture>>::Get() {
  static const ValueOps ops = [] {
    ValueOps o;
    o.read = [](const void* v, Json& out) {
      const auto& t = *static_cast<const std::shared_ptr<rt::Texture>*>(v);
      out = t ? Json(t->name) : Json(nullptr);
    };
    return o;
  }();
  return &ops;
}

}  // namespace rt::inspect::detail
