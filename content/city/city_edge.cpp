/*
 * Makes the visible border of the city as four meshes and puts them in the scene. Meshes lays out
 * one side in a local frame and turns it by a quarter for each of the others; Build then wraps
 * each mesh in an object with the shared city material. Both go through the sides in the same
 * order, which is how a mesh gets its name.
 */
#include "content/city/city_edge.h"

#include "content/city/city_builder.h"
#include "content/city/quad_batch.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"

namespace content {

float CityEdge::WallDistance(const CityLayout& city) {
  // Where CityPlaces puts the boundary walls' colliders.
  return city.extent + city.settings.roadWidth * 2 + 2;
}

std::array<std::shared_ptr<rt::Mesh>, 4> CityEdge::Meshes(const CityLayout& city) {
  std::array<std::shared_ptr<rt::Mesh>, 4> out;
  const float e = WallDistance(city);
  const rt::Color brick{0.62f, 0.3f, 0.22f, 1}, coping{0.78f, 0.74f, 0.68f, 1};
  const rt::Color trunk{0.42f, 0.3f, 0.2f, 1}, leaves{0.22f, 0.46f, 0.2f, 1},
      poplar{0.16f, 0.36f, 0.18f, 1};
  // These shapes measure one unit across, so the scales below are full sizes: the poplar's 12
  // makes it 12 tall, and its centre at 6 stands it on the ground.
  auto sphere = rt::Meshes::Sphere(0.5f, 6, 4);
  auto cylinder = rt::Meshes::Cylinder(0.5f, 1.f, 5);
  const float yaws[] = {0, 90, 180, 270};
  for (int side = 0; side < 4; ++side) {
    const rt::Quaternion turn = rt::Quaternion::Euler({0, yaws[side], 0});
    // Local frame: x along the wall, z outwards; the wall's inner face at z = e.
    auto at = [&](float x, float z) { return turn * rt::Vector3{x, 0, z}; };
    QuadBatch wall;
    // The extra 2 carries each wall 1 past the corner, where it overlaps its neighbour and leaves
    // no gap.
    const float length = 2 * e + 2, panel = 12;
    wall.Box(at(0, e + 0.5f), {length, 3.0f, 0.8f}, brick, yaws[side]);
    wall.Box(at(0, e + 0.5f) + rt::Vector3{0, 3.0f, 0}, {length, 0.15f, 1.0f}, coping, yaws[side]);
    for (float x = -length / 2; x <= length / 2; x += panel)
      wall.Box(at(x, e + 0.5f), {1.1f, 3.5f, 1.1f}, coping, yaws[side]);
    std::vector<rt::MeshPart> parts;
    parts.push_back({wall.Finish("CityEdge"), {}, {}, {1, 1, 1}, rt::Color::White()});
    // Trees in the grass before the wall, poplars behind it hiding the world's end.
    for (float x = -length / 2 + 12; x < length / 2 - 12; x += 24) {
      const rt::Vector3 t = at(x, e - 6);
      parts.push_back({cylinder, t + rt::Vector3{0, 1.5f, 0}, {}, {0.4f, 3, 0.4f}, trunk});
      parts.push_back({sphere, t + rt::Vector3{0, 4.2f, 0}, {}, {4, 3.6f, 4}, leaves});
      // Half a tree step further along, so each poplar fills the gap beside a tree.
      const rt::Vector3 p = at(x + 12, e + 5);
      parts.push_back({sphere, p + rt::Vector3{0, 6, 0}, {}, {3.5f, 12, 3.5f}, poplar});
    }
    out[static_cast<size_t>(side)] = rt::Meshes::Merge(parts);
    out[static_cast<size_t>(side)]->ReleaseAfterUpload();
  }
  return out;
}

void CityEdge::Build(const std::array<std::shared_ptr<rt::Mesh>, 4>& meshes,
                     rt::Transform& parent) {
  const char* names[] = {"CityEdge North", "CityEdge East", "CityEdge South", "CityEdge West"};
  for (size_t side = 0; side < meshes.size(); ++side) {
    rt::SceneObject& o = rt::CreateObject(names[side], &parent);
    o.Add<rt::MeshFilter>().mesh = meshes[side];
    o.Add<rt::MeshRenderer>().SetSharedMaterial(CityBuilder::CityMaterial());
  }
}

}  // namespace content
