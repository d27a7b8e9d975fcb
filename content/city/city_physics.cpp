/*
 * Gives the city's existing scene objects their colliders, layers and surface tags, and supplies
 * the navigation mesh. AddColliders looks objects up by name under the root, so it has to run
 * once, after they are created; a name that isn't found is skipped silently. BuildNavMesh takes
 * its mesh from CityPrebuild, whose worker thread calls back into MakeNavMesh. That mesh is made
 * from the layout alone, not from the colliders, so a change to the shape of a slab, a building or
 * the house has to be made in both places.
 */
#include "content/city/city_physics.h"

#include <memory>

#include "content/city/city_builder.h"
#include "content/city/city_places.h"
#include "content/city/city_prebuild.h"
#include "content/city/city_surfaces.h"
#include "content/city/order_points.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/plane_collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/orders/drop_pos.h"
#include "game/orders/pick_up_pos.h"

namespace content {
namespace {

rt::BoxCollider& Box(rt::SceneObject& o, rt::Vector3 center, rt::Vector3 size,
                     bool trigger = false) {
  auto& box = o.Add<rt::BoxCollider>();
  box.center = center;
  box.size = size;
  box.isTrigger = trigger;
  return box;
}

// Searches depth first and returns the first exact match, or null, so the names looked up here
// have to be unique under the root.
rt::SceneObject* Child(rt::SceneObject& root, std::string_view name) {
  for (rt::Transform* t : root.transform().children()) {
    if (t->object().name() == name) return &t->object();
    if (rt::SceneObject* found = Child(t->object(), name)) return found;
  }
  return nullptr;
}

// Appends one level rectangle, so several can share the same lists: with four vertices already
// present the new indices are 4, 5, 6, 6, 7, 4. Both triangles are wound the same way, with their
// normals pointing up.
void Quad(std::vector<rt::Vector3>& v, std::vector<int>& idx, const GroundRect& r, float y) {
  const int base = static_cast<int>(v.size());
  v.push_back({r.minX, y, r.minZ});
  v.push_back({r.minX, y, r.maxZ});
  v.push_back({r.maxX, y, r.maxZ});
  v.push_back({r.maxX, y, r.minZ});
  idx.insert(idx.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

// The street level: an endless plane rather than one box the size of the city, so a wheel's
// short ray reads the street to the millimetre anywhere (GJK on a box hundreds of metres wide
// misses a few rays in a hundred) and cars rest on one face instead of a box's.
void AddGround(rt::SceneObject& ground) {
  ground.Add<rt::PlaneCollider>();
}

}  // namespace

void CityPhysics::AddColliders(const CityLayout& city, rt::SceneObject& root) {
  const CitySettings& s = city.settings;
  if (rt::SceneObject* ground = Child(root, "Ground")) AddGround(*ground);
  if (rt::SceneObject* ground = Child(root, "Ground")) ground->SetTag(CitySurfaces::kRoad);

  for (size_t i = 0; i < city.blocks.size(); ++i) {
    const CityBlock& b = city.blocks[i];
    rt::SceneObject* block =
        Child(root, "Block " + std::to_string(b.column) + " " + std::to_string(b.row));
    if (!block) continue;
    block->SetTag(CitySurfaces::kPavement);
    // Centred at half its height, the slab runs from the street at 0 up to the kerb height: with
    // 0.15 the centre is at 0.075.
    Box(*block, b.outer.centre(s.kerbHeight / 2), {b.outer.width(), s.kerbHeight, b.outer.depth()});
    // The walls get a child object of their own because the layer is set per object; the slab must
    // not end up on the camera wall layer.
    rt::SceneObject& walls = rt::CreateObject(block->name() + " Walls", &block->transform());
    walls.SetLayer(CityPlaces::kWallLayer);
    for (const CityBuilding& bd : city.buildings) {
      // A building names its block by index into city.blocks, so that list must keep its order
      // once the buildings are placed.
      if (bd.block != static_cast<int>(i)) continue;
      Box(walls, bd.base + rt::Vector3{0, bd.size.y / 2, 0}, bd.size);
    }
    if (b.kind == BlockKind::House) {
      // Hollow, so the rider can walk about inside; he comes and goes by the door triggers.
      const GroundRect& hr = city.house;
      const float t = 0.3f;
      // The shell is 6 high and starts at the pavement, so its middle is 3 above the kerb height.
      // Each wall is moved inwards by half its thickness, which keeps the outer faces flush with
      // the house rectangle. The last box is the roof; the block's slab serves as the floor.
      const rt::Vector3 c = hr.centre(s.kerbHeight + 3);
      Box(walls, {c.x, c.y, hr.maxZ - t / 2}, {hr.width(), 6, t});
      Box(walls, {c.x, c.y, hr.minZ + t / 2}, {hr.width(), 6, t});
      Box(walls, {hr.maxX - t / 2, c.y, c.z}, {t, 6, hr.depth()});
      Box(walls, {hr.minX + t / 2, c.y, c.z}, {t, 6, hr.depth()});
      Box(walls, {c.x, c.y + 3 - t / 2, c.z}, {hr.width(), t, hr.depth()});
    }
    if (b.kind == BlockKind::GasStation) {
      const GroundRect& f = city.gasForecourt;
      // Being 12 wide and centred 8 past the forecourt, this box starts 2 beyond the forecourt's
      // edge and ends 14 beyond it.
      Box(walls, {f.maxX + 8, s.kerbHeight + 2, f.centre().z}, {12, 4, 14});
    }
  }

  for (size_t i = 0; i < city.ramps.size(); ++i) {
    rt::SceneObject* ramp = Child(root, "Ramp " + std::to_string(i));
    if (!ramp) continue;
    std::shared_ptr<rt::Mesh> mesh = CityBuilder::RampMesh(city.ramps[i].size);
    auto physics = std::make_shared<rt::PhysicsMesh>();
    physics->vertices = mesh->vertices;
    physics->triangles.assign(mesh->triangles.begin(), mesh->triangles.end());
    ramp->Add<rt::MeshCollider>().SetMesh(physics);
    ramp->SetTag(CitySurfaces::kRoad);
  }
  CitySurfaces::AddParkGround(city, root);

  // Has to equal the distance CityPlaces::Build uses to place these walls, because the box length
  // is derived from it.
  const float e = city.extent + s.roadWidth * 2 + 2;
  for (const char* name : {"Wall North", "Wall East", "Wall South", "Wall West"}) {
    // The half metre along the wall's own z puts the inner face exactly on the wall's position and
    // the thickness outside the map. The length of 2e + 2 reaches 1 past each corner, as far as
    // the neighbouring wall is thick, so no gap is left there.
    if (rt::SceneObject* wall = Child(root, name)) Box(*wall, {0, 3, 0.5f}, {2 * e + 2, 6, 1});
  }

  // Trigger volumes.
  for (const char* name : {"HouseEntrance", "HouseExitDoor"}) {
    if (rt::SceneObject* o = Child(root, name)) Box(*o, {0, 1.25f, 0}, {2.5f, 2.5f, 2.5f}, true);
  }
  if (rt::SceneObject* gas = Child(root, "GasStation")) {
    Box(*gas, {0, 1.5f, 0}, {city.gasForecourt.width(), 3, city.gasForecourt.depth()}, true);
  }
  for (size_t i = 0; i < city.removalZones.size(); ++i) {
    if (rt::SceneObject* zone = Child(root, "TrafficRemoval " + std::to_string(i))) {
      Box(*zone, {0, 1.5f, 0}, {city.removalZones[i].width(), 3, city.removalZones[i].depth()},
          true);
    }
  }
  auto sphere = [](rt::SceneObject& o) -> rt::SphereCollider& {
    auto& c = o.Add<rt::SphereCollider>();
    c.center = {0, 1, 0};
    c.radius = OrderPoints::kTriggerRadius;
    c.isTrigger = true;
    return c;
  };
  // These searches take no root, so they cover the order points of the whole scene. Each point
  // keeps a pointer to its own trigger in col.
  for (game::PickUpPos* p : rt::FindAll<game::PickUpPos>(true)) p->col = &sphere(p->object());
  for (game::DropPos* d : rt::FindAll<game::DropPos>(true)) d->col = &sphere(d->object());
}

bool CityPhysics::BuildNavMesh(const CityLayout& city) {
  // Waits for the worker if the mesh is still being built, and starts it first if nothing was
  // prepared for these settings.
  std::shared_ptr<rt::NavMeshData> mesh = CityPrebuild::TakeNavMesh(city);
  // Returning here leaves whichever navigation mesh was current before in place.
  if (!mesh) return false;
  rt::NavMesh::SetNavMesh(std::move(mesh));
  return true;
}

std::shared_ptr<rt::NavMeshData> CityPhysics::MakeNavMesh(const CityLayout& city) {
  const CitySettings& s = city.settings;
  rt::NavMeshBuilder builder;
  std::vector<rt::Vector3> v;
  std::vector<int> idx;
  Quad(v, idx, {-city.extent, -city.extent, city.extent, city.extent}, 0);
  builder.AddTriangles(v, idx, kRoadArea);
  // Without clearing, the road square would be submitted a second time as pavement.
  v.clear();
  idx.clear();
  for (const CityBlock& b : city.blocks) Quad(v, idx, b.outer, s.kerbHeight);
  builder.AddTriangles(v, idx, kPavementArea);
  for (const CityBuilding& bd : city.buildings) {
    builder.AddObstacleBox(bd.base + rt::Vector3{0, bd.size.y / 2, 0}, bd.size);
  }
  // The house is one solid obstacle here although its colliders are hollow, so routes go round it
  // and not through its rooms.
  builder.AddObstacleBox(city.house.centre(s.kerbHeight + 3),
                         {city.house.width(), 6, city.house.depth()});
  rt::NavMeshBuildSettings settings;
  settings.cellSize = 1.f;
  settings.cellHeight = 0.1f;
  std::string error;
  std::shared_ptr<rt::NavMeshData> mesh = builder.Build(settings, &error);
  if (!mesh) rt::Log::Error("city: the navigation mesh could not be built (" + error + ")");
  return mesh;
}

}  // namespace content
