/*
 * Turns the order points of a city layout into shopfronts and front doors, with looks read from
 * JSON. Build handles the restaurants first and the customers after them: for each it finds the
 * building behind the order point, lets WallBehind move the point back onto the wall, and stacks
 * thin layers outwards along the wall normal n. A sign is painted into the atlas first, since the
 * cell that comes back supplies the texture coordinates of its quad. Build takes indices modulo
 * the sizes of both look lists, so neither may be empty; Load guarantees that.
 */
#include "content/city/shopfronts.h"

#include <algorithm>
#include <cmath>

#include "content/city/facades.h"
#include "content/data_files.h"
#include "content/pictures/goods_icons.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/math/quaternion.h"

// Has to be declared before Load calls ReadText, which needs the field lists of both structs.
template <>
struct rt::json::Fields<content::RestaurantLook> {
  using E = content::RestaurantLook;
  static constexpr auto list = rt::json::fields(RT_JSON_FIELD(E, Name), RT_JSON_FIELD(E, Picture),
                                                RT_JSON_FIELD(E, Color), RT_JSON_FIELD(E, Awning));
};
template <>
struct rt::json::Fields<content::ShopfrontSettings> {
  using E = content::ShopfrontSettings;
  static constexpr auto list =
      rt::json::fields(RT_JSON_FIELD(E, restaurants), RT_JSON_FIELD(E, doorColors),
                       RT_JSON_FIELD(E, firstDoorNumber));
};

namespace content {
namespace {

rt::Color Html(const std::string& text, rt::Color fallback) {
  return rt::Color::FromHtml(text).value_or(fallback);
}

// Yaw 0 gives {0, 0, 1}. The result is level and of unit length, so WallBehind can use a dot
// product with it as a distance.
rt::Vector3 Forward(float yaw) {
  return rt::Quaternion::Euler({0, yaw, 0}) * rt::Vector3{0, 0, 1};
}

const rt::Color kWhite{0.95f, 0.95f, 0.92f, 1};
const rt::Color kGlass{0.2f, 0.25f, 0.32f, 1};

// Coordinates are fractions of the region's width on both axes. For the 500 x 100 cell h is 0.2,
// so the picture is 0.16 square and the name starts at 0.22.
void PaintRestaurantSign(pictures::Painter& p, const RestaurantLook& look, rt::Color colour) {
  const float h = p.aspect();  // region height in width units
  p.Fill(colour);
  p.RoundRect(0.008f, 0.03f, 0.992f, h - 0.03f, 0.02f, kWhite);
  // Filling a smaller rectangle with the ground colour leaves the white one visible only as a thin
  // border line.
  p.RoundRect(0.016f, 0.05f, 0.984f, h - 0.05f, 0.016f, colour);
  // The food's picture on a white disc at the left.
  pictures::Painter picture(p, 0.02f, 0.02f, h - 0.04f);
  pictures::PaintGoods(picture, look.Picture);
  const float left = h + 0.02f, room = 0.96f - left;
  float size = 0.11f;
  const float width = p.TextWidth(look.Name, size);
  // Long names shrink to fit: with room 0.74, a name measuring 0.925 is scaled by 0.8, from size
  // 0.11 to 0.088. Short names keep their size.
  if (width > room) size *= room / width;
  p.CentredText(look.Name, left + room / 2, h / 2 + size / 2, size, kWhite);
}

}  // namespace

ShopfrontSettings ShopfrontSettings::Load() {
  ShopfrontSettings s;
  if (std::optional<std::string> text = ReadDataFile("shopfronts.json")) {
    std::string error;
    if (!rt::json::ReadText(*text, s, error)) {
      rt::Log::Error("shopfronts.json is unusable (" + error + "); using the built-in looks");
      // A failed read may have filled some fields already, so start again from the defaults.
      s = ShopfrontSettings{};
    }
  }
  // Also catches a file that parses well but lists nothing; Build would otherwise divide by zero
  // in its modulo.
  if (s.restaurants.empty()) s.restaurants = {{"DINER", "goods_burger", "#C8372D", "#F2F2EA"}};
  if (s.doorColors.empty()) s.doorColors = {"#2F5E8C"};
  return s;
}

// An index outside the building list, such as -1 for none, returns the order point unchanged.
rt::Vector3 Shopfronts::WallBehind(const CityLayout& city, const OrderPoint& p, int building) {
  if (building < 0 || building >= static_cast<int>(city.buildings.size())) return p.pose.position;
  const CityBuilding& b = city.buildings[static_cast<size_t>(building)];
  const rt::Vector3 n = Forward(p.pose.yaw);
  // Half the building's extent along n, taking its sides as parallel to the axes. With n = {0, 0,
  // 1} and size.z = 10 this is 5; a point 8 in front of the centre then gives d = 3 and moves back
  // by 3.
  const float half = std::fabs(n.x) * b.size.x / 2 + std::fabs(n.z) * b.size.z / 2;
  const float d = rt::Vector3::Dot(p.pose.position - b.base, n) - half;
  // A point already on or behind the wall plane has d <= 0 and stays where it is, apart from its
  // height.
  rt::Vector3 wall = p.pose.position - n * std::max(0.f, d);
  wall.y = b.base.y;
  return wall;
}

void Shopfronts::Build(const CityLayout& city, const ShopfrontSettings& looks, CityDressing& out) {
  for (size_t r = 0; r < city.restaurants.size(); ++r) {
    const OrderPoint& p = city.restaurants[r];
    // Looks repeat when there are more restaurants than looks: with three looks, restaurant 4 gets
    // look 1.
    const RestaurantLook& look = looks.restaurants[r % looks.restaurants.size()];
    const rt::Color colour = Html(look.Color, {0.8f, 0.2f, 0.2f, 1});
    const rt::Color awning = Html(look.Awning, kWhite);
    int building = -1;
    // The search runs to the end, so the last building assigned to r wins. Only if there is none
    // does the position decide.
    for (size_t i = 0; i < city.buildings.size(); ++i)
      if (city.buildings[i].restaurant == static_cast<int>(r)) building = static_cast<int>(i);
    if (building < 0) building = Facades::BuildingBehind(city, p);
    const rt::Vector3 n = Forward(p.pose.yaw), right = WallRight(n), up{0, 1, 0};
    // The 0.07 gap keeps the front from flickering against the wall in the same plane. The layers
    // below add 0.02 and 0.03 for the same reason.
    const rt::Vector3 wall = WallBehind(city, p, building) + n * 0.07f;
    // The glass front either side of a glass door; it glows at night like a lit dining room.
    out.plain.WallQuad(wall, n, 7.2f, 2.7f, rt::Color::Lerp(colour, {0, 0, 0, 1}, 0.35f));
    // Each pane is 2.5 wide around an offset of 2, so it covers 0.75 to 3.25 from the middle and
    // clears the door's edge at 0.65.
    for (float side : {-1.f, 1.f})
      out.glowing.WallQuad(wall + n * 0.02f + right * (side * 2.0f) + up * 0.45f, n, 2.5f, 2.0f,
                           kGlass);
    out.plain.WallQuad(wall + n * 0.02f, n, 1.3f, 2.4f, {0.15f, 0.17f, 0.2f, 1});
    // Smaller than the dark quad behind it and raised by 0.15, which leaves a frame 0.15 wide at
    // the sides, top and bottom.
    out.glowing.WallQuad(wall + n * 0.03f + up * 0.15f, n, 1.0f, 2.1f, kGlass);
    // The striped awning over it, sloping down towards the street, with its front flap.
    const int stripes = 8;
    const float width = 7.f, stripe = width / stripes;
    const rt::Vector3 top = wall + up * 2.85f, bottom = wall + n * 1.7f + up * 2.35f;
    for (int i = 0; i < stripes; ++i) {
      const rt::Color c = i % 2 == 0 ? awning : colour;
      // Centre of stripe i: each is 0.875 wide, so they run from -3.0625 to 3.0625 along the wall.
      const rt::Vector3 along = right * (-width / 2 + stripe * (static_cast<float>(i) + 0.5f));
      out.plain.Quad((top + bottom) * 0.5f + along, right * (stripe / 2), (top - bottom) * 0.5f, c);
      // Negating the half-width vector turns the quad over, so the same strip also has a face on
      // its underside.
      out.plain.Quad((top + bottom) * 0.5f + along, right * (-stripe / 2), (top - bottom) * 0.5f,
                     rt::Color::Lerp(c, {0, 0, 0, 1}, 0.3f));  // seen from below
      out.plain.WallQuad(bottom + along - up * 0.3f, n, stripe, 0.3f, c);
    }
    // The sign above the awning: a board with the name and the food's picture on its face.
    const rt::Vector3 board = wall + up * 3.05f;
    // The box is 0.2 deep around an offset of 0.1, so its face lies at 0.2 and the sign quad at
    // 0.21 sits just in front.
    out.plain.Box(board + n * 0.1f, {6.4f, 1.3f, 0.2f}, colour, p.pose.yaw);
    // Add runs the painting function before it returns, so capturing loop variables by reference
    // is fine here.
    const SignCell cell = out.atlas.Add(
        500, 100, [&](pictures::Painter& paint) { PaintRestaurantSign(paint, look, colour); });
    out.signs.WallQuad(board + n * 0.21f + up * 0.05f, n, 6.2f, 1.2f, kWhite, cell.uvMin,
                       cell.uvMax);
  }

  for (size_t k = 0; k < city.customers.size(); ++k) {
    const OrderPoint& p = city.customers[k];
    const int building = Facades::BuildingBehind(city, p);
    const rt::Vector3 n = Forward(p.pose.yaw), right = WallRight(n), up{0, 1, 0};
    const rt::Vector3 wall = WallBehind(city, p, building) + n * 0.07f;
    const rt::Color door =
        Html(looks.doorColors[k % looks.doorColors.size()], {0.2f, 0.3f, 0.5f, 1});
    out.plain.WallQuad(wall, n, 1.8f, 2.7f, kWhite);
    // Narrower and lower than the white quad behind, which shows as a door frame 0.25 wide at the
    // sides and 0.35 high on top.
    out.plain.WallQuad(wall + n * 0.02f, n, 1.3f, 2.35f, door);
    out.plain.WallQuad(wall + n * 0.03f + up * 1.6f, n, 0.6f, 0.5f, kGlass);
    // Half the depth is used as the offset, so the step starts at the wall and reaches 0.5 out;
    // the canopy below does the same with 0.7.
    out.plain.Box(wall + n * 0.25f, {2.0f, 0.14f, 0.5f}, {0.7f, 0.7f, 0.68f, 1}, p.pose.yaw);
    out.plain.Box(wall + up * 2.75f + n * 0.35f, {2.0f, 0.1f, 0.7f}, door, p.pose.yaw);
    // The lamp by the door, and the number plate on the other side.
    out.glowing.Box(wall + right * 1.2f + up * 1.9f, {0.22f, 0.34f, 0.22f}, {0.95f, 0.9f, 0.65f, 1},
                    p.pose.yaw);
    const std::string number = std::to_string(Shopfronts::DoorNumber(looks, static_cast<int>(k)));
    // The cell's 96 x 64 pixels have the same 3:2 shape as the 0.6 x 0.4 plate, so the digits are
    // not stretched.
    const SignCell cell = out.atlas.Add(96, 64, [&](pictures::Painter& paint) {
      paint.Fill({0.12f, 0.3f, 0.62f, 1});
      paint.RoundRect(0.04f, 0.04f, 0.96f, paint.aspect() - 0.04f, 0.06f, kWhite);
      paint.RoundRect(0.08f, 0.08f, 0.92f, paint.aspect() - 0.08f, 0.05f, {0.12f, 0.3f, 0.62f, 1});
      paint.CentredText(number, 0.5f, paint.aspect() / 2 + 0.17f, 0.34f, kWhite);
    });
    out.signs.WallQuad(wall + n * 0.04f - right * 1.25f + up * 1.75f, n, 0.6f, 0.4f, kWhite,
                       cell.uvMin, cell.uvMax);
  }
}

}  // namespace content
