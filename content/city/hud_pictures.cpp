#include "content/city/hud_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/color.h"

namespace content::hud {
namespace {

constexpr int kSize = 96;

// Coverage of a pixel by a shape whose signed distance (negative inside) is `d` pixels: one
// pixel of soft edge keeps the picture smooth when it is scaled.
float Cover(float d) {
  return std::clamp(0.5f - d, 0.f, 1.f);
}

// Signed distance to the arrow pointing up (or down) through the middle of the picture.
float ArrowDistance(float x, float y, bool up) {
  const float c = kSize * 0.5f;
  float px = x - c;
  float py = up ? c - y : y - c;  // py grows toward the tip
  // Head: the triangle with its tip at py = 26 and its base 28 wide at py = 2.
  const float tip = 26, base = 2, halfBase = 14;
  const float slope = halfBase / (tip - base);
  const float edge = std::fabs(px) - (tip - py) * slope;
  const float head = std::max(edge / std::sqrt(1 + slope * slope), std::max(base - py, py - tip));
  // Shaft: a bar 12 wide from py = -24 to the head.
  const float shaft = std::max(std::fabs(px) - 6, std::max(-24 - py, py - base - 1));
  return std::min(head, shaft);
}

}  // namespace

std::shared_ptr<rt::Sprite> GrabPicture(bool getOn) {
  auto texture = std::make_shared<rt::Texture>();
  texture->name = getOn ? "ui/getOn" : "ui/getOff";
  texture->width = texture->height = kSize;
  texture->pixels.resize(static_cast<size_t>(kSize * kSize * 4));
  const rt::Color disc =
      getOn ? rt::Color{0.18f, 0.7f, 0.32f, 1} : rt::Color{0.95f, 0.5f, 0.12f, 1};
  const float c = kSize * 0.5f, radius = kSize * 0.5f - 2;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      const float inDisc = Cover(std::hypot(fx - c, fy - c) - radius);
      const float inArrow = Cover(ArrowDistance(fx, fy, getOn));
      const rt::Color pixel = rt::Color::Lerp(disc, rt::Color::White(), inArrow);
      uint8_t* p = &texture->pixels[static_cast<size_t>((y * kSize + x) * 4)];
      p[0] = static_cast<uint8_t>(std::lround(pixel.r * 255));
      p[1] = static_cast<uint8_t>(std::lround(pixel.g * 255));
      p[2] = static_cast<uint8_t>(std::lround(pixel.b * 255));
      p[3] = static_cast<uint8_t>(std::lround(inDisc * 255));
    }
  }
  auto sprite = rt::Sprite::FromTexture(texture);
  sprite->name = texture->name;
  return sprite;
}

}  // namespace content::hud
