/*
 * Dresses the player's house and the gas station with detail laid over the plain shapes the block
 * builder makes. Both helpers append to the same CityDressing: unlit detail goes to the plain
 * batch, windows and lamps to the glowing one, and lettering to the signs batch. A sign is first
 * painted into the atlas, and the cell that comes back supplies the texture corners for its quads.
 * Heights are measured up from the kerb, and small offsets along a wall's normal keep stacked
 * layers from flickering.
 */
#include "content/city/landmarks.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.h"

namespace content {
namespace {

const rt::Color kWhite{0.96f, 0.96f, 0.94f, 1};
const rt::Color kGlass{0.2f, 0.25f, 0.32f, 1};
const rt::Color kRed{0.86f, 0.18f, 0.14f, 1};
const rt::Vector3 kUp{0, 1, 0};

// Paints a framed plate. Coordinates are fractions of the plate's width, so y runs from 0 to
// aspect(); the second rounded rectangle covers the inside of the first and leaves only a thin
// frame of ink.
void SignPlate(pictures::Painter& p, const char* text, rt::Color back, rt::Color ink) {
  p.Fill(back);
  p.RoundRect(0.02f, 0.04f, 0.98f, p.aspect() - 0.04f, 0.03f, ink);
  p.RoundRect(0.035f, 0.07f, 0.965f, p.aspect() - 0.07f, 0.025f, back);
  float size = p.aspect() * 0.5f;
  const float width = p.TextWidth(text, size);
  // Text width grows in step with its size, so one scaling is enough: a width of 1.075 shrinks the
  // size by 0.8 and lands on 0.86, inside the frame.
  if (width > 0.86f) size *= 0.86f / width;
  p.CentredText(text, 0.5f, p.aspect() / 2 + size / 2, size, ink);
}

void House(const CityLayout& city, CityDressing& out) {
  const GroundRect& hr = city.house;
  const float base = city.settings.kerbHeight;
  const float wallTop = base + 6;
  const rt::Color roof{0.6f, 0.24f, 0.18f, 1}, gable{0.93f, 0.87f, 0.75f, 1};
  // A pitched roof, ridge along x, over the flat one the block builder lays.
  const float eave = 0.6f, rise = 3.2f;
  const float x0 = hr.minX - eave, x1 = hr.maxX + eave;
  const float z0 = hr.minZ - eave, z1 = hr.maxZ + eave, zc = (hr.minZ + hr.maxZ) / 2;
  // The eaves start 0.35 m above the wall top and the ridge is 3.2 m higher, 9.55 m above the
  // kerb.
  const float y0 = wallTop + 0.35f, y1 = y0 + rise;
  const float cx = (x0 + x1) / 2;
  // Quad takes a centre and two half-edges, whose signs decide which side is the front. The x edge
  // runs backwards here compared with the south slope, so that both slopes face up and outwards.
  out.plain.Quad({cx, (y0 + y1) / 2, (z1 + zc) / 2}, {(x0 - x1) / 2, 0, 0},
                 {0, (y1 - y0) / 2, (zc - z1) / 2},
                 roof);  // north slope, seen from the north
  out.plain.Quad({cx, (y0 + y1) / 2, (z0 + zc) / 2}, {(x1 - x0) / 2, 0, 0},
                 {0, (y1 - y0) / 2, (zc - z0) / 2}, roof);
  // The corner order is mirrored between the two ends so that each gable faces away from the
  // house. Gables stand on the wall line, with the roof reaching 0.6 m past them.
  out.plain.Triangle({hr.maxX, y0, hr.minZ}, {hr.maxX, y1, zc}, {hr.maxX, y0, hr.maxZ}, gable);
  out.plain.Triangle({hr.minX, y0, hr.maxZ}, {hr.minX, y1, zc}, {hr.minX, y0, hr.minZ}, gable);
  // The front (north) wall: windows with shutters either side of the door, lit at night.
  const rt::Vector3 n{0, 0, 1};
  const float door = city.houseEntrance.position.x;
  for (float along : {-4.5f, -2.4f, 2.4f, 4.5f}) {
    const float x = door + along;
    // Offsets are counted from the door, which need not be in the middle, so a window too near a
    // corner is dropped.
    if (x < hr.minX + 1 || x > hr.maxX - 1) continue;
    for (float y : {base + 1.0f, base + 3.8f}) {
      const rt::Vector3 at{x, y, hr.maxZ + 0.06f};
      // Quads are placed by the middle of their bottom edge. The frame starts 0.1 m lower and is
      // 0.2 m taller than the glass, so it shows 0.1 m above and below it.
      out.plain.WallQuad(at - kUp * 0.1f, n, 1.5f, 1.7f, kWhite);
      out.glowing.WallQuad(at + n * 0.01f, n, 1.2f, 1.5f, kGlass);
      // Shutters are 0.4 m wide and centred 0.95 m out, so their inner edge meets the frame's edge
      // at 0.75 m.
      for (float s : {-1.f, 1.f})
        out.plain.WallQuad(at + rt::Vector3{s * 0.95f, 0, 0.01f}, n, 0.4f, 1.5f,
                           {0.2f, 0.45f, 0.3f, 1});
    }
  }
  const rt::Vector3 entrance{door, base, hr.maxZ + 0.08f};
  out.glowing.Box(entrance + rt::Vector3{1.1f, 2.0f, 0}, {0.22f, 0.34f, 0.22f}, {1, 0.9f, 0.6f, 1});
  out.plain.Box(entrance + rt::Vector3{0, 2.55f, 0.4f}, {2.2f, 0.12f, 0.9f}, roof);
  const SignCell home = out.atlas.Add(256, 96, [](pictures::Painter& p) {
    SignPlate(p, "HOME", {0.98f, 0.94f, 0.84f, 1}, {0.5f, 0.22f, 0.16f, 1});
  });
  out.signs.WallQuad(entrance + rt::Vector3{0, 2.8f, 0.02f}, n, 2.2f, 0.8f, kWhite, home.uvMin,
                     home.uvMax);
  // A hedge along the street side of the garden, open for the path and the door.
  const CityBlock* block = city.BlockAt(city.settings.house[0], city.settings.house[1]);
  // Only the hedge needs the block; everything above has already been added.
  if (!block) return;
  const float hz = block->inner.maxZ - 0.5f;
  // The gap covers both the door and the middle of the house: with the door 2 m off centre it is
  // 5.2 m wide.
  const float gapA = std::min(door, hr.centre().x) - 1.6f,
              gapB = std::max(door, hr.centre().x) + 1.6f;
  const rt::Color hedge{0.2f, 0.42f, 0.18f, 1};
  auto hedgeRun = [&](float a, float b) {
    // Drops stubs of half a metre or less, and also runs turned negative by a gap that reaches
    // past the garden's end.
    if (b - a > 0.5f) out.plain.Box({(a + b) / 2, base, hz}, {b - a, 1.0f, 0.8f}, hedge);
  };
  hedgeRun(block->inner.minX + 0.5f, gapA);
  hedgeRun(gapB, block->inner.maxX - 0.5f);
}

void GasStation(const CityLayout& city, CityDressing& out) {
  const GroundRect& f = city.gasForecourt;
  const float base = city.settings.kerbHeight;
  const rt::Vector3 c = f.centre(base);
  // These margins have to match the block builder's canopy, or the bands and lights come away from
  // it. A 24 by 20 m forecourt gives a 20 by 12 m canopy.
  const float cw = f.width() - 4, cd = f.depth() - 8;  // the canopy the block builder lays
  // White bands round the canopy's edge with "FUEL" in the middle of each side.
  const SignCell fuel = out.atlas.Add(384, 96, [](pictures::Painter& p) {
    SignPlate(p, "FUEL", {0.96f, 0.96f, 0.94f, 1}, {0.86f, 0.18f, 0.14f, 1});
  });
  const float bandY = c.y + 5.05f;
  struct Edge {
    rt::Vector3 n;
    // half is the distance from the canopy's centre out to this edge, span the length along it.
    float half, span;
  };
  for (const Edge& e : {Edge{{0, 0, 1}, cd / 2, cw}, Edge{{0, 0, -1}, cd / 2, cw},
                        Edge{{1, 0, 0}, cw / 2, cd}, Edge{{-1, 0, 0}, cw / 2, cd}}) {
    const rt::Vector3 at = rt::Vector3{c.x, bandY, c.z} + e.n * (e.half + 0.02f);
    out.plain.WallQuad(at, e.n, e.span, 0.5f, kWhite);
    out.signs.WallQuad(at + e.n * 0.02f - kUp * 0.05f, e.n, 3.2f, 0.8f, kWhite, fuel.uvMin,
                       fuel.uvMax);
  }
  // Lights under the canopy.
  for (float sx : {-0.25f, 0.25f}) {
    for (float sz : {-0.25f, 0.25f}) {
      // The negative z half-edge turns the panel's front down towards the forecourt.
      out.glowing.Quad({c.x + sx * cw, c.y + 4.99f, c.z + sz * cd}, {1.2f, 0, 0}, {0, 0, -0.5f},
                       {0.95f, 0.95f, 0.9f, 1});
    }
  }
  // Pumps: a red head, a display and a hose on each side.
  for (const GroundPose& p : city.gasPumps) {
    out.plain.Box(p.position + kUp * 1.6f, {0.9f, 0.35f, 1.3f}, kRed, p.yaw);
    out.plain.Box(p.position, {1.1f, 0.15f, 1.5f}, {0.6f, 0.6f, 0.6f, 1}, p.yaw);
    const rt::Quaternion turn = rt::Quaternion::Euler({0, p.yaw, 0});
    for (float s : {-1.f, 1.f}) {
      // Both sides follow the pump's yaw. The hose offset below isn't mirrored with s, so both
      // hoses hang at the same end of the pump, just clear of the 0.6 m display.
      const rt::Vector3 n = turn * rt::Vector3{s, 0, 0};
      out.glowing.WallQuad(p.position + n * 0.42f + kUp * 1.0f, n, 0.6f, 0.35f,
                           {0.15f, 0.35f, 0.25f, 1});
      out.plain.WallQuad(p.position + n * 0.42f + turn * rt::Vector3{0, 0, 0.4f} + kUp * 0.3f, n,
                         0.08f, 0.9f, {0.1f, 0.1f, 0.1f, 1});
    }
  }
  // The price pylon at the forecourt's corner.
  const rt::Vector3 pylon{f.minX + 1.2f, base, f.maxZ - 1.2f};
  out.plain.Box(pylon, {0.5f, 4.5f, 0.5f}, {0.5f, 0.5f, 0.52f, 1});
  out.plain.Box(pylon + kUp * 4.5f, {0.4f, 2.6f, 2.4f}, kRed);
  const SignCell gas = out.atlas.Add(160, 176, [](pictures::Painter& p) {
    p.Fill({0.86f, 0.18f, 0.14f, 1});
    p.CentredText("GAS", 0.5f, 0.34f, 0.24f, kWhite);
    p.RoundRect(0.1f, 0.46f, 0.9f, 0.98f, 0.04f, {0.1f, 0.1f, 0.1f, 1});
    p.CentredText("1.89", 0.5f, 0.82f, 0.2f, {1, 0.8f, 0.2f, 1});
  });
  for (float s : {-1.f, 1.f}) {
    const rt::Vector3 n{s, 0, 0};
    // The head is 0.4 m thick, so 0.21 m puts the sign 1 cm off its face; at 2.1 by 2.3 m it
    // leaves a 0.15 m red margin all round.
    out.signs.WallQuad(pylon + n * 0.21f + kUp * 4.65f, n, 2.1f, 2.3f, kWhite, gas.uvMin,
                       gas.uvMax);
  }
  // The shop behind the forecourt: a glass front towards the pumps and a "SHOP" sign.
  const rt::Vector3 shopFront{f.maxX + 8 - 6.05f, base, c.z};
  const rt::Vector3 west{-1, 0, 0};
  out.plain.WallQuad(shopFront, west, 10, 0.4f, kRed);
  out.glowing.WallQuad(shopFront + west * 0.01f + kUp * 0.4f, west, 8, 2.2f, kGlass);
  // The door lies 1 cm in front of the glass, which itself lies 1 cm in front of the red base
  // strip.
  out.plain.WallQuad(shopFront + west * 0.02f + kUp * 0.4f, west, 1.4f, 2.3f,
                     {0.15f, 0.15f, 0.17f, 1});
  out.plain.WallQuad(shopFront + kUp * 3.0f, west, 12, 0.9f, kRed);
  const SignCell shop = out.atlas.Add(256, 64, [](pictures::Painter& p) {
    SignPlate(p, "SHOP", {0.86f, 0.18f, 0.14f, 1}, kWhite);
  });
  out.signs.WallQuad(shopFront + west * 0.02f + kUp * 3.05f, west, 3.0f, 0.75f, kWhite, shop.uvMin,
                     shop.uvMax);
}

}  // namespace

void Landmarks::Build(const CityLayout& city, CityDressing& out) {
  House(city, out);
  GasStation(city, out);
}

}  // namespace content
