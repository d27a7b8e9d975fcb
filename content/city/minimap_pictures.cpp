/*
 * Draws small interface sprites pixel by pixel at run time. RoutePicture and MapIcon each hand
 * Paint a function of the pixel position, and Paint calls it once per pixel and stores the result
 * as RGBA bytes. Shapes are distance-like values, negative inside, which Cover turns into
 * soft-edged blending weights. Both pictures set their alpha last from Disc, so they come out
 * round with transparent corners.
 */
#include "content/city/minimap_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/color.h"

namespace content::hud {
namespace {

constexpr int kSize = 64;

// Coverage of a pixel whose centre lies `d` pixels from an edge, negative meaning inside: -0.5 or
// less gives 1, 0 gives 0.5 and 0.5 or more gives 0, a ramp one pixel wide.
float Cover(float d) {
  return std::clamp(0.5f - d, 0.f, 1.f);
}

// A picture from a colour-and-coverage function of the pixel centre.
std::shared_ptr<rt::Sprite> Paint(const std::string& name,
                                  const std::function<rt::Color(float, float)>& shade) {
  auto texture = std::make_shared<rt::Texture>();
  texture->name = name;
  texture->width = texture->height = kSize;
  texture->pixels.resize(static_cast<size_t>(kSize * kSize * 4));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const rt::Color c = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      uint8_t* p = &texture->pixels[static_cast<size_t>((y * kSize + x) * 4)];
      p[0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.f, 1.f) * 255));
      p[1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.f, 1.f) * 255));
      p[2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.f, 1.f) * 255));
      p[3] = static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.f, 1.f) * 255));
    }
  }
  auto sprite = rt::Sprite::FromTexture(texture);
  sprite->name = name;
  return sprite;
}

// Radius 30 around (32, 32): the margin of two pixels keeps the soft rim inside the texture.
float Disc(float x, float y) {
  return std::hypot(x - kSize / 2.f, y - kSize / 2.f) - (kSize / 2.f - 2);
}

}  // namespace

std::shared_ptr<rt::Sprite> RoutePicture(bool showing) {
  const rt::Color back =
      showing ? rt::Color{0.15f, 0.45f, 0.8f, 1} : rt::Color{0.35f, 0.35f, 0.38f, 1};
  const rt::Color road = showing ? rt::Color{1, 0.92f, 0.1f, 1} : rt::Color{0.7f, 0.7f, 0.7f, 1};
  return Paint(showing ? "ui/routeShown" : "ui/routeHidden", [=](float x, float y) {
    // An S-shaped road from bottom to top.
    const float u = (y - kSize / 2.f) / (kSize / 2.f);
    const float centre = kSize / 2.f + 10.f * std::sin(u * 3.1f);
    // Multiplying the two coverages keeps only their overlap: 4 pixels either side of the bend,
    // and rows 10 to 54.
    float c = Cover(std::fabs(x - centre) - 4.f) * Cover(std::fabs(y - kSize / 2.f) - 22.f);
    rt::Color out = rt::Color::Lerp(back, road, c);
    if (!showing) {
      // Struck through, corner to corner.
      const float strike = std::fabs(x - y) / std::sqrt(2.f) - 3.f;
      out = rt::Color::Lerp(out, rt::Color{0.85f, 0.2f, 0.2f, 1}, Cover(strike));
    }
    out.a = Cover(Disc(x, y));
    return out;
  });
}

std::shared_ptr<rt::Sprite> MapIcon(bool house, rt::Color color) {
  return Paint(house ? "map/home" : "map/gas", [=](float x, float y) {
    float shape;
    if (house) {
      // A square body with a roof.
      const float body = std::max(std::fabs(x - 32) - 12, std::fabs(y - 40) - 10);
      // `max` keeps what lies within all its limits and `min` joins two shapes. The roof widens
      // from a point at y 14 to 18.7 either side at y 31, past the body's 12, which makes the
      // eaves.
      const float roof = std::max(std::fabs(x - 32) - (y - 14) * 1.1f, std::max(y - 31, 14 - y));
      shape = std::min(body, roof);
    } else {
      // A drop: a circle with a point on top.
      const float round = std::hypot(x - 32, y - 38) - 12;
      const float point = std::max(std::fabs(x - 32) * 1.4f + (y - 14) * 0.7f - 12, y - 38);
      shape = std::min(round, std::max(point, 14 - y));
    }
    rt::Color out = rt::Color::Lerp(color, rt::Color::White(), Cover(shape));
    out.a = Cover(Disc(x, y));
    return out;
  });
}

}  // namespace content::hud
