/*
 * Lays the park's ground as thin tagged boxes on top of the block's slab: lawns, two crossing
 * paths and a dirt lot. The pieces overlap, and each kind has its own lift above the kerb height,
 * so the highest top at a spot decides which tag is met from above. Only the dirt lot also gets a
 * mesh here.
 */
#include "content/city/city_surfaces.h"

#include <string>

#include "content/city/city_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"

namespace content {
namespace {

// The paths that cross the park are this wide (as drawn by CityBuilder).
constexpr float kPathWidth = 6;

rt::SceneObject* Find(rt::SceneObject& root, const std::string& name) {
  for (rt::Transform* t : root.transform().children()) {
    if (t->object().name() == name) return &t->object();
    if (rt::SceneObject* found = Find(t->object(), name)) return found;
  }
  return nullptr;
}

// A flat piece of ground whose top lies `top` above the origin, tagged for the surfaces.
rt::SceneObject& Piece(rt::SceneObject& parent, const std::string& name, const char* tag,
                       const GroundRect& r, float top) {
  constexpr float kThickness = 0.2f;
  rt::SceneObject& o = rt::CreateObject(name, &parent.transform());
  o.SetTag(tag);
  auto& box = o.Add<rt::BoxCollider>();
  // The box hangs down from its top, so changing the thickness leaves the surface height alone.
  box.center = r.centre(top - kThickness / 2);
  box.size = {r.width(), kThickness, r.depth()};
  return o;
}

void DrawDirt(rt::SceneObject& o, const GroundRect& r, float top) {
  rt::MeshPart part;
  part.mesh = rt::Meshes::Box();
  // The drawn slab is 0.01 thick, so lowering its middle by 0.005 puts its upper face level with
  // the collider's top. Position and scale go into the merged mesh and not onto the object, whose
  // transform the collider shares.
  part.position = r.centre(top - 0.005f);
  part.scale = {r.width(), 0.01f, r.depth()};
  part.color = {0.52f, 0.4f, 0.27f, 1};
  o.Add<rt::MeshFilter>().mesh = rt::Meshes::Merge({part});
  o.Add<rt::MeshRenderer>().SetSharedMaterial(CityBuilder::CityMaterial());
}

}  // namespace

// The quarter of the park towards +x and +z, starting at the edges of the paths: an inner area
// from -42 to 42 on both axes gives a lot from 3 to 42.
GroundRect CitySurfaces::DirtLot(const CityBlock& park) {
  const rt::Vector3 c = park.inner.centre();
  return {c.x + kPathWidth / 2, c.z + kPathWidth / 2, park.inner.maxX, park.inner.maxZ};
}

void CitySurfaces::AddParkGround(const CityLayout& city, rt::SceneObject& root) {
  const CitySettings& s = city.settings;
  const CityBlock* park = city.BlockAt(s.park[0], s.park[1]);
  // The configured cell may lie outside the grid or hold another kind of block; the park ground is
  // then left out.
  if (!park || park->kind != BlockKind::Park) return;
  rt::SceneObject* block =
      Find(root, "Block " + std::to_string(park->column) + " " + std::to_string(park->row));
  if (!block) return;
  const GroundRect& in = park->inner;
  const rt::Vector3 c = in.centre();
  const float h = s.kerbHeight;
  Piece(*block, "Park Lawns", kGrass, in, h + kGrassLift);
  Piece(*block, "Park Path X", kPavement,
        {in.minX, c.z - kPathWidth / 2, in.maxX, c.z + kPathWidth / 2}, h + kPathLift);
  Piece(*block, "Park Path Z", kPavement,
        {c.x - kPathWidth / 2, in.minZ, c.x + kPathWidth / 2, in.maxZ}, h + kPathLift);
  const GroundRect lot = DirtLot(*park);
  DrawDirt(Piece(*block, "Dirt Lot", kDirt, lot, h + kDirtLift), lot, h + kDirtLift);
}

}  // namespace content
