/*
 * Paints shapes and text on the CPU into a texture's bytes, four per pixel. The named shapes turn
 * their geometry into distance functions for Shape, which samples them and hands the resulting
 * cover to Blend; Text takes its cover from glyph bitmaps and ends in the same Blend. Calls stack
 * in order, later ones on top, while Fill replaces what was there. A painter refers to its
 * texture, which must outlive it, and a nested painter writes to the same one.
 */
#include "content/pictures/painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/ui/font.h"

namespace content::pictures {
namespace {

float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

// Projects the point onto the segment's line and clamps to the ends, which is what gives strokes
// round caps. From (0, 0) to (1, 0), the point (2, 0) has t = 2, clamped to 1, so the distance is
// 1. A zero-length segment uses t = 0 instead of dividing by zero.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float len2 = dx * dx + dy * dy;
  const float t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.f, 1.f) : 0;
  return Length(px - ax - dx * t, py - ay - dy * t);
}

// Cap height of the bold font as a share of its em size: text is sized by what reads.
constexpr float kCapShare = 0.73f;

}  // namespace

std::shared_ptr<rt::Texture> NewPicture(const std::string& name, int w, int h) {
  auto t = std::make_shared<rt::Texture>();
  t->name = name;
  t->width = w;
  t->height = h;
  t->pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  return t;
}

// Sizes are raised to at least 1 because shape coordinates and aspect() divide by the width.
Painter::Painter(rt::Texture& target, int x, int y, int w, int h)
    : t_(target), x_(x), y_(y), w_(std::max(1, w)), h_(std::max(1, h)) {
  // Blend and Fill index the pixels without a check of their own and rely on this.
  RT_ASSERT(x >= 0 && y >= 0 && x + w <= target.width && y + h <= target.height &&
                target.pixels.size() >= static_cast<size_t>(target.width * target.height * 4),
            "a painter's region lies inside its picture");
}

// Everything is multiplied by the outer width, y included, as that is the unit. In a 96-pixel
// region, (0.25, 0.5) with size 0.5 gives a 48-pixel square 24 right and 48 down; fractions of a
// pixel are cut off.
Painter::Painter(const Painter& outer, float x, float y, float size)
    : Painter(outer.t_, outer.x_ + static_cast<int>(x * static_cast<float>(outer.w_)),
              outer.y_ + static_cast<int>(y * static_cast<float>(outer.w_)),
              static_cast<int>(size * static_cast<float>(outer.w_)),
              static_cast<int>(size * static_cast<float>(outer.w_))) {}

// Source-over blending with straight alpha. Red at half cover over a transparent pixel stores full
// red with alpha 128; over opaque black it stores red 128 with alpha 255. (px, py) counts from the
// region's corner and must lie inside it.
void Painter::Blend(int px, int py, rt::Color c, float cover) {
  if (cover <= 0) return;
  uint8_t* p = &t_.pixels[static_cast<size_t>(((y_ + py) * t_.width + x_ + px) * 4)];
  const float a = std::clamp(c.a * cover, 0.f, 1.f);
  const float da = p[3] / 255.f;
  const float outA = a + da * (1 - a);
  auto mix = [&](uint8_t dst, float src) {
    // Both sides fully transparent: the division below would be by zero.
    if (outA <= 0) return uint8_t{0};
    const float v = (src * a + dst / 255.f * da * (1 - a)) / outA;
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
  };
  p[0] = mix(p[0], c.r);
  p[1] = mix(p[1], c.g);
  p[2] = mix(p[2], c.b);
  p[3] = static_cast<uint8_t>(std::lround(outA * 255));
}

// Writes the bytes directly, since blending a transparent colour would change nothing. Channels
// are not clamped, so they must lie in 0..1.
void Painter::Fill(rt::Color c) {
  for (int py = 0; py < h_; ++py) {
    for (int px = 0; px < w_; ++px) {
      uint8_t* p = &t_.pixels[static_cast<size_t>(((y_ + py) * t_.width + x_ + px) * 4)];
      p[0] = static_cast<uint8_t>(std::lround(c.r * 255));
      p[1] = static_cast<uint8_t>(std::lround(c.g * 255));
      p[2] = static_cast<uint8_t>(std::lround(c.b * 255));
      p[3] = static_cast<uint8_t>(std::lround(c.a * 255));
    }
  }
}

void Painter::Shape(const std::function<float(float, float)>& distance, rt::Color c) {
  const float unit = static_cast<float>(w_);  // pixels per region unit
  for (int py = 0; py < h_; ++py) {
    for (int px = 0; px < w_; ++px) {
      // Samples the pixel's centre; dividing both axes by the width keeps circles round in a
      // region that is not square.
      const float d =
          distance((static_cast<float>(px) + 0.5f) / unit, (static_cast<float>(py) + 0.5f) / unit);
      // d * unit is the distance in pixels: cover is 0.5 on the outline, 0.25 a quarter pixel
      // outside and 0 from half a pixel outside.
      Blend(px, py, c, std::clamp(0.5f - d * unit, 0.f, 1.f));
    }
  }
}

void Painter::Disc(float cx, float cy, float r, rt::Color c) {
  Shape([=](float x, float y) { return Length(x - cx, y - cy) - r; }, c);
}

void Painter::Ellipse(float cx, float cy, float rx, float ry, rt::Color c) {
  // Scaled distance: exact enough for the soft edge of a picture this size.
  const float m = std::min(rx, ry);
  // Exact along the shorter axis only: with rx = 0.4 and ry = 0.2, a point 0.1 past the long end
  // yields (1.25 - 1) * 0.2 = 0.05, so the edge is softer there. Both radii must be non-zero.
  Shape([=](float x, float y) { return (Length((x - cx) / rx, (y - cy) / ry) - 1) * m; }, c);
}

// `r` is the middle of the band: r = 0.4 with thickness 0.1 covers radii 0.35 to 0.45.
void Painter::Ring(float cx, float cy, float r, float thickness, rt::Color c) {
  Shape([=](float x, float y) { return std::fabs(Length(x - cx, y - cy) - r) - thickness / 2; }, c);
}

void Painter::RoundRect(float x0, float y0, float x1, float y1, float radius, rt::Color c) {
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const float hx = std::fabs(x1 - x0) / 2, hy = std::fabs(y1 - y0) / 2;
  const float r = std::min({radius, hx, hy});
  Shape(
      [=](float x, float y) {
        // Measures from the rectangle shrunk by r, folded into one quadrant. With half sizes 0.4
        // and 0.2 and r = 0.1, the centre gives q = (-0.3, -0.1), hence -0.1 - 0.1 = -0.2, the
        // distance to the nearest side.
        const float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
        return Length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
      },
      c);
}

void Painter::Line(float x0, float y0, float x1, float y1, float thickness, rt::Color c) {
  Shape([=](float x, float y) { return SegmentDistance(x, y, x0, y0, x1, y1) - thickness / 2; }, c);
}

void Painter::Curve(float x0, float y0, float cx, float cy, float x1, float y1, float thickness,
                    rt::Color c) {
  // Twelve straight pieces stand in for the curve; their round ends close the joints.
  constexpr int kSteps = 12;
  float px[kSteps + 1], py[kSteps + 1];
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps, u = 1 - t;
    px[i] = u * u * x0 + 2 * u * t * cx + t * t * x1;
    py[i] = u * u * y0 + 2 * u * t * cy + t * t * y1;
  }
  // Capturing the point arrays by reference works because Shape is done with the function before
  // this returns.
  Shape(
      [&](float x, float y) {
        float d = 1e9f;
        for (int i = 0; i < kSteps; ++i)
          d = std::min(d, SegmentDistance(x, y, px[i], py[i], px[i + 1], py[i + 1]));
        return d - thickness / 2;
      },
      c);
}

void Painter::Triangle(float ax, float ay, float bx, float by, float qx, float qy, rt::Color c) {
  Shape(
      [=](float x, float y) {
        const float d =
            std::min({SegmentDistance(x, y, ax, ay, bx, by), SegmentDistance(x, y, bx, by, qx, qy),
                      SegmentDistance(x, y, qx, qy, ax, ay)});
        auto side = [&](float x0, float y0, float x1, float y1) {
          return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
        };
        const float s0 = side(ax, ay, bx, by), s1 = side(bx, by, qx, qy), s2 = side(qx, qy, ax, ay);
        // Equal signs mean the point is inside; accepting both signs lets the corners come in
        // either winding.
        const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
        return inside ? -d : d;
      },
      c);
}

// Must add kerning and advances just as Text does, or CentredText drifts off centre.
float Painter::TextWidth(const std::string& text, float height) const {
  std::shared_ptr<rt::Font> font = rt::Font::Default(rt::FontStyle::Bold);
  if (!font) return 0;
  const float em = height / kCapShare;
  float w = 0;
  int previous = -1;
  for (unsigned char ch : text) {
    const int g = font->GlyphIndex(ch);
    if (previous >= 0) w += font->Kerning(previous, g, em);
    w += font->Advance(g, em);
    previous = g;
  }
  return w;
}

float Painter::Text(const std::string& text, float x, float y, float height, rt::Color c) {
  std::shared_ptr<rt::Font> font = rt::Font::Default(rt::FontStyle::Bold);
  if (!font) return 0;
  const float unit = static_cast<float>(w_);
  const float em = height / kCapShare;
  // Bitmaps are made at whole pixel sizes from 1 to 256 and `scale` makes up the difference: an em
  // of 512 pixels uses size 256 at scale 2.
  const int pixelSize = std::clamp(static_cast<int>(std::lround(em * unit)), 1, 256);
  const float scale = em * unit / static_cast<float>(pixelSize);
  float pen = x * unit;
  int previous = -1;
  for (unsigned char ch : text) {
    const int g = font->GlyphIndex(ch);
    if (previous >= 0) pen += font->Kerning(previous, g, em) * unit;
    previous = g;
    rt::AtlasGlyph glyph;
    const std::vector<uint8_t> coverage = font->GlyphBitmap(g, pixelSize, glyph);
    const float advance = font->Advance(g, em) * unit;
    const int gw = glyph.x1 - glyph.x0, gh = glyph.y1 - glyph.y0;
    // A glyph with no bitmap area, such as a space, still moves the pen.
    if (gw <= 0 || gh <= 0) {
      pen += advance;
      continue;
    }
    const float ox = pen + static_cast<float>(glyph.x0) * scale;
    const float oy = y * unit + static_cast<float>(glyph.y0) * scale;
    const int dw = static_cast<int>(std::ceil(static_cast<float>(gw) * scale));
    const int dh = static_cast<int>(std::ceil(static_cast<float>(gh) * scale));
    for (int dy = 0; dy < dh; ++dy) {
      for (int dx = 0; dx < dw; ++dx) {
        const int px = static_cast<int>(ox) + dx, py = static_cast<int>(oy) + dy;
        // Text may run past the region; clipping here meets Blend's precondition.
        if (px < 0 || py < 0 || px >= w_ || py >= h_) continue;
        // Takes the nearest bitmap pixel: at scale 2, columns 4 and 5 both read column 2. The min
        // stops rounding from stepping past the last one.
        const int sx = std::min(gw - 1, static_cast<int>(static_cast<float>(dx) / scale));
        const int sy = std::min(gh - 1, static_cast<int>(static_cast<float>(dy) / scale));
        Blend(px, py, c, coverage[static_cast<size_t>(sy * gw + sx)] / 255.f);
      }
    }
    pen += advance;
  }
  return pen / unit - x;
}

void Painter::CentredText(const std::string& text, float cx, float y, float height, rt::Color c) {
  Text(text, cx - TextWidth(text, height) / 2, y, height, c);
}

}  // namespace content::pictures
