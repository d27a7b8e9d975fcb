/*
 * Paints the HUD's mood faces and status icons in code and hands them out as shared sprites.
 * MoodFace and Icon each fill a static array through Made on their first call, painting the whole
 * set at once; later calls only index it. An entry's position is its meaning, so adding a picture
 * means changing the array size, the list and the upper clamp limit together.
 */
#include "content/pictures/hud_icons.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/pictures/painter.h"

namespace content::pictures {
namespace {

constexpr int kSize = 96;
const rt::Color kInk{0.16f, 0.1f, 0.08f, 1};
const rt::Color kWhite{1, 1, 1, 1};

std::shared_ptr<rt::Sprite> Made(const char* name, void (*paint)(Painter&)) {
  auto texture = NewPicture(name, kSize, kSize);
  Painter p(*texture, 0, 0, kSize, kSize);
  paint(p);
  auto sprite = rt::Sprite::FromTexture(texture);
  sprite->name = name;
  return sprite;
}

// A positive mouthCurve smiles and a negative one frowns; positive brows look cross, negative ones
// sad, and 0 draws none. With open set, the grin replaces the curved mouth and mouthCurve is
// ignored.
void Face(Painter& p, rt::Color skin, float mouthCurve, float brows, bool open) {
  p.Disc(0.5f, 0.5f, 0.47f, {0.1f, 0.08f, 0.06f, 0.35f});  // a rim that reads on light panels
  p.Disc(0.5f, 0.5f, 0.44f, skin);
  p.Ellipse(0.35f, 0.4f, 0.055f, 0.08f, kInk);
  p.Ellipse(0.65f, 0.4f, 0.055f, 0.08f, kInk);
  if (brows != 0) {  // brows slope inwards-down when cross, outwards-down when sad
    // y points down: brows = 0.06 puts the outer end at 0.21 and the inner end at 0.33, while
    // -0.03 gives 0.30 and 0.24.
    p.Line(0.24f, 0.27f - brows, 0.43f, 0.27f + brows, 0.04f, kInk);
    p.Line(0.57f, 0.27f + brows, 0.76f, 0.27f - brows, 0.04f, kInk);
  }
  if (open) {
    p.Shape(
        [](float x, float y) {  // a wide open grin: the lower half of a disc
          const float r = std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.6f) * (y - 0.6f)) - 0.23f;
          return std::max(r, 0.6f - y);
        },
        kInk);
    p.Ellipse(0.5f, 0.76f, 0.1f, 0.045f, {0.9f, 0.35f, 0.35f, 1});
    return;
  }
  // The middle moves against the ends: 0.1 gives ends at 0.65 and a middle point at 0.8, a smile;
  // -0.12 gives 0.76 and 0.58, a frown.
  p.Curve(0.3f, 0.7f - mouthCurve * 0.5f, 0.5f, 0.7f + mouthCurve, 0.7f, 0.7f - mouthCurve * 0.5f,
          0.05f, kInk);
}

void Angry(Painter& p) {
  Face(p, {0.92f, 0.3f, 0.22f, 1}, -0.12f, 0.06f, false);
}
void Unhappy(Painter& p) {
  Face(p, {0.98f, 0.62f, 0.2f, 1}, -0.05f, -0.03f, false);
}
void Happy(Painter& p) {
  Face(p, {0.99f, 0.84f, 0.25f, 1}, 0.1f, 0, false);
}
void Delighted(Painter& p) {
  Face(p, {0.45f, 0.85f, 0.35f, 1}, 0, 0, true);
}

void Fuel(Painter& p) {
  p.RoundRect(0.2f, 0.16f, 0.62f, 0.88f, 0.06f, {0.9f, 0.25f, 0.2f, 1});  // the pump
  p.RoundRect(0.28f, 0.26f, 0.54f, 0.46f, 0.03f, kWhite);                 // its window
  p.RoundRect(0.14f, 0.84f, 0.68f, 0.92f, 0.02f, {0.3f, 0.3f, 0.32f, 1});
  p.Curve(0.62f, 0.36f, 0.84f, 0.4f, 0.8f, 0.7f, 0.05f, {0.25f, 0.25f, 0.28f, 1});  // hose
  p.RoundRect(0.74f, 0.2f, 0.84f, 0.38f, 0.03f, {0.25f, 0.25f, 0.28f, 1});          // nozzle
}

void Cash(Painter& p) {
  p.RoundRect(0.06f, 0.24f, 0.94f, 0.76f, 0.06f, {0.2f, 0.62f, 0.3f, 1});
  p.RoundRect(0.12f, 0.3f, 0.88f, 0.7f, 0.04f, {0.55f, 0.85f, 0.55f, 1});
  p.Disc(0.5f, 0.5f, 0.16f, {0.2f, 0.62f, 0.3f, 1});
  // The 0.6 is the note's centre plus half the text size, which centres the sign in the disc.
  p.CentredText("$", 0.5f, 0.6f, 0.2f, kWhite);
}

void Clock(Painter& p) {
  p.Disc(0.5f, 0.5f, 0.44f, kWhite);
  p.Ring(0.5f, 0.5f, 0.42f, 0.07f, {0.2f, 0.4f, 0.75f, 1});
  for (int i = 0; i < 12; ++i) {
    // About a sixth of pi per step, so twelve marks go once round the dial.
    const float a = static_cast<float>(i) * 0.5236f;
    p.Disc(0.5f + std::cos(a) * 0.32f, 0.5f + std::sin(a) * 0.32f, 0.02f, kInk);
  }
  p.Line(0.5f, 0.5f, 0.5f, 0.24f, 0.05f, kInk);
  p.Line(0.5f, 0.5f, 0.68f, 0.58f, 0.05f, kInk);
  p.Disc(0.5f, 0.5f, 0.04f, {0.85f, 0.2f, 0.2f, 1});
}

void Day(Painter& p) {
  const rt::Color sun{1, 0.78f, 0.15f, 1};
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 0.7854f;
    // Rays start at 0.3, just outside the orange disc of radius 0.27, so a small gap remains.
    p.Line(0.5f + std::cos(a) * 0.3f, 0.5f + std::sin(a) * 0.3f, 0.5f + std::cos(a) * 0.44f,
           0.5f + std::sin(a) * 0.44f, 0.06f, sun);
  }
  p.Disc(0.5f, 0.5f, 0.27f, {1, 0.55f, 0.1f, 1});
  p.Disc(0.5f, 0.5f, 0.22f, sun);
  p.Disc(0.43f, 0.43f, 0.07f, {1, 0.95f, 0.7f, 1});
}

void Night(Painter& p) {
  p.Disc(0.5f, 0.5f, 0.46f, {0.12f, 0.16f, 0.35f, 1});  // the night sky
  p.Shape(
      [](float x, float y) {  // a crescent: the moon's disc less a disc beside it
        const float moon = std::hypot(x - 0.44f, y - 0.54f) - 0.28f;
        const float bite = std::hypot(x - 0.6f, y - 0.44f) - 0.23f;
        // Negating bite keeps what lies outside the second disc. At (0.3, 0.6) the terms are about
        // -0.13 and -0.11, so it is moon; at (0.55, 0.48) the second is about 0.17, so it is sky.
        return std::max(moon, -bite);
      },
      {0.95f, 0.92f, 0.7f, 1});
  p.Disc(0.74f, 0.7f, 0.035f, {0.95f, 0.92f, 0.7f, 1});  // stars
  p.Disc(0.7f, 0.26f, 0.03f, {0.95f, 0.92f, 0.7f, 1});
}

}  // namespace

std::shared_ptr<rt::Sprite> MoodFace(int level) {
  static const std::array<std::shared_ptr<rt::Sprite>, 4> faces = {
      Made("ui/face-angry", Angry), Made("ui/face-unhappy", Unhappy), Made("ui/face-happy", Happy),
      Made("ui/face-delighted", Delighted)};
  // Levels out of range take the nearest face: -1 is angry and 7 delighted.
  return faces[static_cast<size_t>(std::clamp(level, 0, 3))];
}

std::shared_ptr<rt::Sprite> Icon(HudIcon icon) {
  static const std::array<std::shared_ptr<rt::Sprite>, 5> icons = {
      Made("ui/icon-fuel", Fuel), Made("ui/icon-cash", Cash), Made("ui/icon-clock", Clock),
      Made("ui/icon-day", Day), Made("ui/icon-night", Night)};
  // The list above must follow the numeric order of HudIcon, because the enum value is the index.
  return icons[static_cast<size_t>(std::clamp(static_cast<int>(icon), 0, 4))];
}

}  // namespace content::pictures
