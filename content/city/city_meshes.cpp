/*
 * Builds the city's geometry as merged meshes from a CityLayout. Make lays the ground, gathers the
 * wall spots that facades must leave free, then has BlockMeshes build each block in layout order
 * from coloured primitives, facades and street props. Shop fronts and landmarks fill one shared
 * dressing, which is split into plain, glowing and sign meshes; lane dashes and traffic-light
 * posts come last. Glowing parts go into meshes apart from the plain ones, so they can be lit
 * separately at night. Positions are city coordinates throughout.
 */
#include "content/city/city_meshes.h"

#include <algorithm>
#include <cmath>

#include "content/city/city_edge.h"
#include "content/city/facades.h"
#include "content/city/landmarks.h"
#include "content/city/shopfronts.h"
#include "content/city/street_props.h"
#include "engine/math/quaternion.h"
#include "engine/render/meshes.h"

namespace content {
namespace {

const rt::Color kAsphalt{0.23f, 0.24f, 0.26f, 1};
const rt::Color kPavement{0.62f, 0.61f, 0.58f, 1};
const rt::Color kKerb{0.78f, 0.77f, 0.74f, 1};
const rt::Color kMarking{0.95f, 0.95f, 0.92f, 1};
const rt::Color kGrass{0.33f, 0.55f, 0.27f, 1};
const rt::Color kTrunk{0.42f, 0.3f, 0.2f, 1};
const rt::Color kLeaves{0.2f, 0.45f, 0.2f, 1};
const rt::Color kWater{0.25f, 0.45f, 0.65f, 1};
const rt::Color kMetal{0.3f, 0.32f, 0.35f, 1};

// One set of primitives is shared by the parts of a whole Make call. They measure one metre across
// and are centred on their origin, so a part's scale is simply its size in metres.
struct Shapes {
  std::shared_ptr<rt::Mesh> box = rt::Meshes::Box();
  std::shared_ptr<rt::Mesh> cylinder = rt::Meshes::Cylinder(0.5f, 1.f, 8);
  std::shared_ptr<rt::Mesh> sphere = rt::Meshes::Sphere(0.5f, 8, 6);
};

// Takes a GroundPose's yaw as it is: a +z offset turned by 90 points along +x.
rt::Quaternion Yaw(float degrees) {
  return rt::Quaternion::Euler({0, degrees, 0});
}

// A box part by its bottom centre and size.
rt::MeshPart BoxOn(const Shapes& s, rt::Vector3 bottom, rt::Vector3 size, rt::Color c,
                   float yaw = 0) {
  rt::MeshPart p;
  p.mesh = s.box;
  // The box is centred on its origin, so it is lifted by half its height: a 0.4 m roof with its
  // bottom at 6 gets its centre at 6.2.
  p.position = bottom + rt::Vector3{0, size.y / 2, 0};
  p.rotation = Yaw(yaw);
  p.scale = size;
  p.color = c;
  return p;
}

void AddTree(const Shapes& s, std::vector<rt::MeshPart>& parts, rt::Vector3 at, float scale) {
  parts.push_back({s.cylinder,
                   at + rt::Vector3{0, 1.5f * scale, 0},
                   {},
                   {0.35f * scale, 3 * scale, 0.35f * scale},
                   kTrunk});
  parts.push_back({s.sphere,
                   at + rt::Vector3{0, 4 * scale, 0},
                   {},
                   {3.2f * scale, 3 * scale, 3.2f * scale},
                   kLeaves});
}

// The lamp's head goes with the parts that glow at night.
void AddLampPost(const Shapes& s, std::vector<rt::MeshPart>& parts, QuadBatch& glowing,
                 const GroundPose& lamp) {
  parts.push_back(
      {s.cylinder, lamp.position + rt::Vector3{0, 2.5f, 0}, {}, {0.14f, 5, 0.14f}, kMetal});
  // The arm's centre sits 0.6 m from the post in the direction the lamp faces. Being 0.9 m long,
  // it spans 0.15 to 1.05 m out.
  rt::Vector3 arm = Yaw(lamp.yaw) * rt::Vector3{0, 0, 0.6f};
  parts.push_back(BoxOn(s, lamp.position + arm + rt::Vector3{0, 5.0f, 0}, {0.4f, 0.1f, 0.9f},
                        kMetal, lamp.yaw));
  glowing.Box(lamp.position + arm + rt::Vector3{0, 4.85f, 0}, {0.32f, 0.15f, 0.75f},
              {0.95f, 0.92f, 0.75f, 1}, lamp.yaw);
}

// The index must be b's own position in city.blocks, because buildings are matched to their block
// by it and the facade and prop builders receive it too.
CityMeshes::Block BlockMeshes(const Shapes& s, const CityLayout& city, const CityBlock& b,
                              int index, const std::vector<rt::Vector3>& keepClear) {
  const CitySettings& cs = city.settings;
  const float h = cs.kerbHeight;
  std::vector<rt::MeshPart> parts;
  const rt::Vector3 centre = b.outer.centre();
  // The pavement slab, its kerb stones and the block's own ground inside the pavements.
  parts.push_back(BoxOn(s, centre, {b.outer.width(), h, b.outer.depth()}, kPavement));
  // Kerb stones are shifted inward by half their width, which keeps their outer faces on the
  // block's edge. They stand 1 cm above the slab so that the two top faces don't flicker against
  // each other.
  const float k = 0.25f;
  parts.push_back(
      BoxOn(s, {centre.x, 0, b.outer.maxZ - k / 2}, {b.outer.width(), h + 0.01f, k}, kKerb));
  parts.push_back(
      BoxOn(s, {centre.x, 0, b.outer.minZ + k / 2}, {b.outer.width(), h + 0.01f, k}, kKerb));
  parts.push_back(
      BoxOn(s, {b.outer.maxX - k / 2, 0, centre.z}, {k, h + 0.01f, b.outer.depth()}, kKerb));
  parts.push_back(
      BoxOn(s, {b.outer.minX + k / 2, 0, centre.z}, {k, h + 0.01f, b.outer.depth()}, kKerb));
  const rt::Color inner = b.kind == BlockKind::Park || b.kind == BlockKind::House
                              ? kGrass
                              : rt::Color{0.5f, 0.5f, 0.48f, 1};
  parts.push_back(BoxOn(s, b.inner.centre(h), {b.inner.width(), 0.02f, b.inner.depth()}, inner));

  // A roof colour that can't be parsed falls back to grey.
  const rt::Color roof =
      rt::Color::FromHtml(cs.roofColor).value_or(rt::Color{0.33f, 0.35f, 0.37f, 1});
  for (const CityBuilding& bd : city.buildings) {
    if (bd.block != index) continue;
    parts.push_back(BoxOn(s, bd.base, bd.size, bd.color));
    // Flat roof with a low parapet.
    parts.push_back(BoxOn(s, bd.base + rt::Vector3{0, bd.size.y, 0},
                          {bd.size.x + 0.3f, 0.4f, bd.size.z + 0.3f}, roof));
  }
  FacadeBatches facades;
  Facades::Build(city, index, keepClear, facades);
  // Props join the plain facade batch and so end up in the block's own mesh; this has to happen
  // before that batch is finished below.
  StreetProps::Build(city, index, facades.plain);
  if (b.kind == BlockKind::Park) {
    const rt::Vector3 c = b.inner.centre(h);
    // The paths are 3 cm thick against 2 cm for the grass slab, so they show on top of it.
    parts.push_back(BoxOn(s, c, {b.inner.width(), 0.03f, 6}, kPavement));
    parts.push_back(BoxOn(s, c, {6, 0.03f, b.inner.depth()}, kPavement));
    // This cylinder is placed by its centre, so the water spans 1 to 5 cm above the pavement's
    // height and covers the crossing of the paths.
    parts.push_back({s.cylinder, c + rt::Vector3{0, 0.03f, 0}, {}, {26, 0.04f, 26}, kWater});
    for (int i = 0; i < 4; ++i) {
      const float a = static_cast<float>(i) * 90.f;
      // Angles 0, 90, 180 and 270 put a bench on each arm of the paths, 18 m from the centre and
      // so 5 m beyond the pond's 13 m radius.
      rt::Vector3 at = c + Yaw(a) * rt::Vector3{0, 0, 18};
      parts.push_back(BoxOn(s, at, {2, 0.45f, 0.6f}, {0.5f, 0.35f, 0.2f, 1}, a));
    }
  }
  if (b.kind == BlockKind::House) {
    const GroundRect& hr = city.house;
    parts.push_back(BoxOn(s, hr.centre(h), {hr.width(), 6, hr.depth()}, {0.93f, 0.87f, 0.75f, 1}));
    parts.push_back(BoxOn(s, hr.centre(h + 6), {hr.width() + 0.6f, 0.4f, hr.depth() + 0.6f},
                          {0.55f, 0.25f, 0.2f, 1}));
    // Centred on the front wall's plane, so half of the door's 12 cm thickness stands out of the
    // wall and stays visible.
    parts.push_back(BoxOn(s, {city.houseEntrance.position.x, h, hr.maxZ}, {1.4f, 2.3f, 0.12f},
                          {0.45f, 0.28f, 0.15f, 1}));
    parts.push_back(BoxOn(s, {hr.centre().x, h, hr.maxZ + 2.5f}, {2, 0.02f, 5}, kPavement));
    // Inside: the bed and the mat at the door the rider leaves by.
    parts.push_back(BoxOn(s, {city.bed.position.x, h, city.bed.position.z}, {2, 0.5f, 1},
                          {0.3f, 0.4f, 0.75f, 1}, city.bed.yaw - 90));
    parts.push_back(BoxOn(s, {city.houseEntrance.position.x, h, hr.maxZ - 1.6f}, {1.6f, 0.03f, 1},
                          {0.7f, 0.2f, 0.2f, 1}));
  }
  if (b.kind == BlockKind::GasStation) {
    const GroundRect& f = city.gasForecourt;
    const rt::Vector3 c = f.centre(h);
    parts.push_back(BoxOn(s, c, {f.width(), 0.03f, f.depth()}, {0.4f, 0.4f, 0.42f, 1}));
    parts.push_back(BoxOn(s, c + rt::Vector3{0, 5, 0}, {f.width() - 4, 0.6f, f.depth() - 8},
                          {0.85f, 0.2f, 0.15f, 1}));
    // Pillars reach the canopy's underside at 5 m and stand 2 m in from its edges. For a forecourt
    // 30 m wide the canopy is 26 m, its edge 13 m from the centre, and the pillars are at 11 m.
    for (float sx : {-1.f, 1.f}) {
      for (float sz : {-1.f, 1.f}) {
        parts.push_back(
            BoxOn(s, c + rt::Vector3{sx * (f.width() / 2 - 4), 0, sz * (f.depth() / 2 - 6)},
                  {0.5f, 5, 0.5f}, kKerb));
      }
    }
    for (const GroundPose& p : city.gasPumps)
      parts.push_back(BoxOn(s, p.position, {0.8f, 1.6f, 1.2f}, {0.9f, 0.9f, 0.9f, 1}));
    // The 12 m wide shop is centred 8 m past the forecourt, which leaves a 2 m gap between them.
    parts.push_back(BoxOn(s, {f.maxX + 8, h, c.z}, {12, 4, 14}, {0.95f, 0.95f, 0.93f, 1}));
  }
  // Trees and lamps carry no block index, so they are assigned by position; one that lies outside
  // every block's outer rectangle is not drawn.
  for (const rt::Vector3& t : city.trees) {
    if (b.outer.Contains(t.x, t.z)) AddTree(s, parts, t, 1.f);
  }
  for (const GroundPose& l : city.lamps) {
    // Lamp heads are added to the glowing batch, so this loop must run before that batch is tested
    // and finished.
    if (b.outer.Contains(l.position.x, l.position.z)) AddLampPost(s, parts, facades.glowing, l);
  }
  const std::string name = "Block " + std::to_string(b.column) + " " + std::to_string(b.row);
  if (!facades.plain.empty())
    parts.push_back(
        {facades.plain.Finish(name + " Facades"), {}, {}, {1, 1, 1}, rt::Color::White()});
  CityMeshes::Block out;
  out.name = name;
  out.mesh = rt::Meshes::Merge(parts);
  out.mesh->ReleaseAfterUpload();  // drawn only: its colliders are boxes of their own
  // Without glowing parts, lit stays null and litName empty, so users of the block have to check
  // for that.
  if (!facades.glowing.empty()) {
    out.litName = "LitWindows " + std::to_string(b.column) + " " + std::to_string(b.row);
    out.lit = facades.glowing.Finish(name + " Windows");
    out.lit->ReleaseAfterUpload();
  }
  return out;
}

}  // namespace

CityMeshes CityMeshes::Make(const CityLayout& city) {
  const CitySettings& cs = city.settings;
  Shapes s;
  CityMeshes out;

  // The ground is the asphalt: streets are everything the blocks leave open; a grass border
  // runs round the outside.
  const float side = city.extent * 2;
  std::vector<rt::MeshPart> ground;
  // The grass ends at -0.01 and the asphalt at 0, so the asphalt covers it inside the city; the
  // extra 120 m gives a 60 m border on each side.
  ground.push_back(BoxOn(s, {0, -0.5f, 0}, {side + 120, 0.49f, side + 120}, kGrass));
  ground.push_back(BoxOn(s, {0, -0.02f, 0}, {side, 0.02f, side}, kAsphalt));
  out.ground = rt::Meshes::Merge(ground);

  // Street-level doors and shop windows keep clear of the restaurants' fronts and the
  // customers' doors.
  std::vector<rt::Vector3> keepClear;
  // The list must be complete before the first block is built, since each block's facades are
  // given all of it.
  for (const OrderPoint& p : city.restaurants)
    keepClear.push_back(Shopfronts::WallBehind(city, p, Facades::BuildingBehind(city, p)));
  for (const OrderPoint& p : city.customers)
    keepClear.push_back(Shopfronts::WallBehind(city, p, Facades::BuildingBehind(city, p)));
  for (size_t i = 0; i < city.blocks.size(); ++i)
    out.blocks.push_back(BlockMeshes(s, city, city.blocks[i], static_cast<int>(i), keepClear));

  // Restaurants, customers' doors, the house and the gas station, and the city's edge.
  CityDressing dressing;
  // Both builders add to the same dressing, so its batches are finished only after the second one
  // has run.
  Shopfronts::Build(city, ShopfrontSettings::Load(), dressing);
  Landmarks::Build(city, dressing);
  out.shopfronts = dressing.plain.Finish("Shopfronts");
  out.shopfronts->ReleaseAfterUpload();
  out.placesLit = dressing.glowing.Finish("Shopfront Windows");
  out.placesLit->ReleaseAfterUpload();
  out.signs = dressing.signs.Finish("Signs");
  out.signs->ReleaseAfterUpload();
  out.signAtlas = dressing.atlas.texture();
  out.signAtlas->releaseAfterUpload = true;
  out.edges = CityEdge::Meshes(city);

  // Dashed centre lines on every stretch between two crossings, and traffic-light posts at
  // two opposite corners of each crossing.
  std::vector<rt::MeshPart> marks;
  std::vector<rt::MeshPart> posts;
  // Dashes start 1 m beyond the crossing street's edge. For a 12 m road, crossing is 7: the first
  // dash is centred at 8.5 and covers 7 to 10, and the next is centred at 14.5.
  const float dash = 3, gap = 3, crossing = cs.roadWidth / 2 + 1;
  for (float x : city.roadX) {
    // Written as j + 1 because the size is unsigned: size() - 1 would wrap round on an empty list.
    // Fewer than two crossing streets give no dashes.
    for (size_t j = 0; j + 1 < city.roadZ.size(); ++j) {
      for (float z = city.roadZ[j] + crossing + dash / 2; z < city.roadZ[j + 1] - crossing;
           z += dash + gap) {
        marks.push_back(BoxOn(s, {x, 0, z}, {0.15f, 0.01f, dash}, kMarking));
      }
    }
  }
  for (float z : city.roadZ) {
    for (size_t i = 0; i + 1 < city.roadX.size(); ++i) {
      for (float x = city.roadX[i] + crossing + dash / 2; x < city.roadX[i + 1] - crossing;
           x += dash + gap) {
        marks.push_back(BoxOn(s, {x, 0, z}, {dash, 0.01f, 0.15f}, kMarking));
      }
    }
  }
  // Measured from the crossing's centre, this is 0.6 m past the road's edge, hence the posts' base
  // at kerb height.
  const float corner = cs.roadWidth / 2 + 0.6f;
  for (const rt::Vector3& c : city.intersections) {
    for (float sx : {-1.f, 1.f}) {
      // Equal signs pick only the (-x, -z) and (+x, +z) corners, which lie diagonally opposite.
      const float sz = sx;
      const rt::Vector3 at{c.x + sx * corner, cs.kerbHeight, c.z + sz * corner};
      posts.push_back({s.cylinder, at + rt::Vector3{0, 1.6f, 0}, {}, {0.16f, 3.2f, 0.16f}, kMetal});
      posts.push_back(
          BoxOn(s, at + rt::Vector3{0, 3.2f, 0}, {0.4f, 1.1f, 0.4f}, {0.1f, 0.1f, 0.1f, 1}));
    }
  }
  out.roadMarkings = rt::Meshes::Merge(marks);
  out.trafficLightPosts = rt::Meshes::Merge(posts);
  return out;
}

}  // namespace content
