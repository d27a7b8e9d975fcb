/*
 * Draws each kind of food from a few flat shapes in a unit square whose y axis points down. Shapes
 * are painted back to front, so the order of the calls decides what covers what. Functions passed
 * to Shape return a value below zero inside the outline, and taking the maximum of several keeps
 * only the area they share. PaintGoods chooses a picture by key for any painter region, while
 * GoodsSprite paints it into a texture of its own and keeps the sprite for later calls.
 */
#include "content/pictures/goods_icons.h"

#include <cmath>
#include <map>
#include <string>

namespace content::pictures {
namespace {

const rt::Color kWhite{0.97f, 0.96f, 0.93f, 1};

rt::Color Rgb(int r, int g, int b) {
  return {r / 255.f, g / 255.f, b / 255.f, 1};
}

void Burger(Painter& p) {
  p.Ellipse(0.5f, 0.8f, 0.36f, 0.08f, Rgb(200, 130, 60));                   // bottom bun
  p.RoundRect(0.12f, 0.6f, 0.88f, 0.74f, 0.07f, Rgb(110, 60, 35));          // patty
  p.RoundRect(0.1f, 0.54f, 0.9f, 0.61f, 0.03f, Rgb(250, 200, 40));          // cheese
  p.Curve(0.1f, 0.53f, 0.5f, 0.62f, 0.9f, 0.53f, 0.06f, Rgb(90, 180, 60));  // lettuce
  p.Shape(
      [](float x, float y) {  // top bun
        // An ellipse with radii 0.4 and 0.3, cut off below y = 0.5. At (0.5, 0.35) both terms are
        // -0.15, which is inside; at (0.5, 0.6) the second is 0.1, which is outside.
        const float dx = (x - 0.5f) / 0.4f, dy = (y - 0.5f) / 0.3f;
        const float dome = (std::sqrt(dx * dx + dy * dy) - 1) * 0.3f;
        return std::max(dome, y - 0.5f);
      },
      Rgb(215, 140, 55));
  // Sesame seeds: those between 0.4 and 0.6 sit higher, at 0.3 instead of 0.36, to follow the
  // dome.
  for (float sx : {0.35f, 0.5f, 0.64f, 0.42f, 0.57f})
    p.Ellipse(sx, sx > 0.4f && sx < 0.6f ? 0.3f : 0.36f, 0.025f, 0.014f, Rgb(250, 235, 190));
}

void Pizza(Painter& p) {
  p.Disc(0.5f, 0.5f, 0.42f, Rgb(200, 130, 55));  // crust
  p.Disc(0.5f, 0.5f, 0.35f, Rgb(250, 205, 80));  // cheese
  const float spots[][2] = {{0.38f, 0.36f}, {0.62f, 0.38f}, {0.5f, 0.55f},
                            {0.34f, 0.62f}, {0.66f, 0.64f}, {0.5f, 0.75f}};
  for (const auto& s : spots) p.Disc(s[0], s[1], 0.06f, Rgb(195, 45, 40));
  for (int i = 0; i < 3; ++i) {  // slice cuts
    // Steps of about a third of pi turn three full diameters into six equal slices; the 0.5 only
    // tilts the pattern.
    const float a = 0.5f + static_cast<float>(i) * 1.047f;
    p.Line(0.5f - std::cos(a) * 0.35f, 0.5f - std::sin(a) * 0.35f, 0.5f + std::cos(a) * 0.35f,
           0.5f + std::sin(a) * 0.35f, 0.012f, Rgb(215, 160, 60));
  }
}

void Soda(Painter& p) {
  p.Line(0.56f, 0.06f, 0.5f, 0.3f, 0.05f, Rgb(240, 240, 240));  // straw
  p.Line(0.56f, 0.06f, 0.66f, 0.04f, 0.05f, Rgb(240, 240, 240));
  p.Shape(
      [](float x, float y) {  // the cup narrows to its foot
        // Half the cup's width at height y: 0.27 at the rim (0.28) and about 0.19 at the foot
        // (0.92). The maximum below joins the sides with the top and bottom limits.
        const float half = 0.27f - (y - 0.28f) * 0.12f;
        return std::max(std::fabs(x - 0.5f) - half, std::max(0.28f - y, y - 0.92f));
      },
      Rgb(210, 40, 45));
  // Drawn after the straw and the cup, so it hides the straw's lower end and the cup's top edge.
  p.RoundRect(0.2f, 0.22f, 0.8f, 0.3f, 0.03f, kWhite);  // lid
  p.Disc(0.5f, 0.6f, 0.11f, kWhite);                    // the brand's dot
  p.Curve(0.43f, 0.62f, 0.5f, 0.54f, 0.57f, 0.6f, 0.03f, Rgb(210, 40, 45));
}

void Noodles(Painter& p) {
  p.Line(0.3f, 0.06f, 0.52f, 0.4f, 0.035f, Rgb(170, 110, 60));  // chopsticks
  p.Line(0.4f, 0.04f, 0.58f, 0.4f, 0.035f, Rgb(170, 110, 60));
  // The strands and the chopsticks end at 0.42 and 0.4, below the pail's rim at 0.38, so the pail
  // drawn next covers their ends.
  for (int i = 0; i < 4; ++i) {
    const float x = 0.3f + 0.12f * static_cast<float>(i);
    p.Curve(x, 0.42f, x + 0.05f, 0.3f, x + 0.1f, 0.42f, 0.03f, Rgb(245, 215, 120));
  }
  p.Shape(
      [](float x, float y) {  // the takeaway pail
        // Half the width falls from 0.34 at the rim to 0.21 at the base, y = 0.9.
        const float half = 0.34f - (y - 0.38f) * 0.25f;
        return std::max(std::fabs(x - 0.5f) - half, std::max(0.38f - y, y - 0.9f));
      },
      kWhite);
  p.Disc(0.5f, 0.63f, 0.12f, Rgb(200, 40, 40));
  p.Line(0.44f, 0.63f, 0.56f, 0.63f, 0.03f, kWhite);
}

void Sushi(Painter& p) {
  // The salmon reaches 0.2 to each side of cx, so the two pieces span 0.1 to 0.5 and 0.5 to 0.9
  // and just meet in the middle.
  for (float cx : {0.3f, 0.7f}) {
    p.RoundRect(cx - 0.17f, 0.45f, cx + 0.17f, 0.72f, 0.08f, kWhite);           // rice
    p.RoundRect(cx - 0.2f, 0.36f, cx + 0.2f, 0.52f, 0.08f, Rgb(245, 125, 70));  // salmon
    for (int i = 0; i < 3; ++i)
      p.Line(cx - 0.12f + 0.09f * static_cast<float>(i), 0.38f,
             cx - 0.07f + 0.09f * static_cast<float>(i), 0.5f, 0.015f, Rgb(255, 190, 150));
    // Comes last in each piece because the band wraps over the rice, the salmon and its stripes.
    p.RoundRect(cx - 0.04f, 0.35f, cx + 0.04f, 0.72f, 0.01f, Rgb(30, 50, 35));  // nori
  }
  p.RoundRect(0.08f, 0.74f, 0.92f, 0.84f, 0.03f, Rgb(60, 40, 35));  // the board
}

void Chicken(Painter& p) {
  // The bone's upper end lies inside the drumstick's ellipse, which is painted later and hides the
  // join.
  p.Line(0.6f, 0.62f, 0.8f, 0.84f, 0.09f, Rgb(245, 240, 225));  // bone
  p.Disc(0.8f, 0.88f, 0.05f, Rgb(245, 240, 225));
  p.Disc(0.86f, 0.82f, 0.05f, Rgb(245, 240, 225));
  p.Ellipse(0.42f, 0.42f, 0.3f, 0.27f, Rgb(190, 110, 40));  // the drumstick
  p.Ellipse(0.38f, 0.36f, 0.18f, 0.12f, Rgb(220, 150, 60));
  for (float sx : {0.3f, 0.48f, 0.56f})
    p.Disc(sx, sx > 0.4f ? 0.5f : 0.48f, 0.025f, Rgb(160, 85, 30));
}

void Salad(Painter& p) {
  const rt::Color greens[] = {Rgb(80, 170, 60), Rgb(120, 200, 80), Rgb(60, 140, 50)};
  const float leaves[][2] = {{0.3f, 0.45f},  {0.45f, 0.38f}, {0.6f, 0.42f},
                             {0.72f, 0.48f}, {0.38f, 0.5f},  {0.55f, 0.5f}};
  int i = 0;
  // The index wraps after three, so the six leaves use each green twice and neighbours in the list
  // differ.
  for (const auto& l : leaves) p.Disc(l[0], l[1], 0.12f, greens[i++ % 3]);
  p.Disc(0.42f, 0.44f, 0.05f, Rgb(225, 50, 45));  // tomatoes
  p.Disc(0.63f, 0.4f, 0.05f, Rgb(225, 50, 45));
  p.Ellipse(0.52f, 0.5f, 0.06f, 0.035f, Rgb(250, 230, 120));
  p.Shape(
      [](float x, float y) {  // the bowl: the lower half of a disc
        // A disc of radius 0.4 kept only where y > 0.52. At (0.5, 0.7) the terms are -0.2 and
        // -0.18, so the point is inside. The bowl covers the lower part of the leaves.
        const float r = std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f)) - 0.4f;
        return std::max(r, 0.52f - y);
      },
      Rgb(70, 140, 200));
  p.RoundRect(0.38f, 0.86f, 0.62f, 0.92f, 0.02f, Rgb(50, 110, 170));
}

void Cake(Painter& p) {
  p.RoundRect(0.14f, 0.5f, 0.86f, 0.86f, 0.05f, Rgb(250, 185, 200));  // sponge and icing
  p.RoundRect(0.14f, 0.64f, 0.86f, 0.7f, 0.0f, kWhite);
  p.RoundRect(0.12f, 0.44f, 0.88f, 0.54f, 0.05f, kWhite);
  // The drips are centred on the icing's lower edge at 0.54, so only their lower halves show, down
  // to 0.58.
  for (int i = 0; i < 5; ++i)
    p.Disc(0.2f + 0.15f * static_cast<float>(i), 0.54f, 0.04f, kWhite);  // drips
  for (float x : {0.35f, 0.5f, 0.65f}) {
    // Candles end at 0.44, exactly where the icing begins.
    p.RoundRect(x - 0.025f, 0.26f, x + 0.025f, 0.44f, 0.01f, Rgb(90, 160, 230));  // candles
    p.Ellipse(x, 0.2f, 0.03f, 0.05f, Rgb(255, 190, 40));
  }
  p.Disc(0.5f, 0.77f, 0.04f, Rgb(220, 40, 60));
}

void TakeawayBox(Painter& p) {
  p.RoundRect(0.14f, 0.3f, 0.86f, 0.86f, 0.06f, Rgb(205, 160, 105));
  // The lid is 0.04 wider than the box on each side; the red strip goes on last to run across
  // both.
  p.RoundRect(0.1f, 0.24f, 0.9f, 0.38f, 0.04f, Rgb(180, 135, 85));
  p.RoundRect(0.42f, 0.24f, 0.58f, 0.86f, 0.0f, Rgb(215, 60, 45));
}

}  // namespace

void PaintGoods(Painter& p, std::string_view key) {
  // Compares contents, not pointers: each picture answers to a picture key and a model key.
  auto is = [&](const char* a, const char* b) { return key == a || key == b; };
  // A soft plate behind every picture keeps it readable on any panel.
  p.Disc(0.5f, 0.5f, 0.49f, {1, 1, 1, 0.9f});
  if (is("goods_burger", "burger_box")) return Burger(p);
  if (is("goods_pizza", "pizza_box")) return Pizza(p);
  if (is("goods_soda", "drink_cup")) return Soda(p);
  if (is("goods_noodles", "noodle_box")) return Noodles(p);
  if (is("goods_sushi", "sushi_tray")) return Sushi(p);
  if (is("goods_chicken", "chicken_bucket")) return Chicken(p);
  if (is("goods_salad", "salad_bowl")) return Salad(p);
  if (is("goods_cake", "cake_box")) return Cake(p);
  // Reached only when no key matched, since every branch above returns.
  TakeawayBox(p);
}

std::shared_ptr<rt::Sprite> GoodsSprite(std::string_view key) {
  // Holds a reference to each sprite until the program ends. std::less<> allows a lookup by
  // string_view without building a string. Entries go by key, not by picture, so "goods_pizza" and
  // "pizza_box" get separate sprites.
  static std::map<std::string, std::shared_ptr<rt::Sprite>, std::less<>> made;
  if (auto it = made.find(key); it != made.end()) return it->second;
  constexpr int kSize = 128;
  auto texture = NewPicture("goods/" + std::string(key), kSize, kSize);
  Painter painter(*texture, 0, 0, kSize, kSize);
  PaintGoods(painter, key);
  auto sprite = rt::Sprite::FromTexture(texture);
  sprite->name = std::string(key);
  made.emplace(std::string(key), sprite);
  return sprite;
}

}  // namespace content::pictures
