/*
 * Places the finished city meshes in the scene and adds the objects that need their own position:
 * crossings, ramps and street lamps. The layout supplies the poses and the mesh set supplies the
 * geometry, so both must describe the same city. Materials are created once and shared, which lets
 * one change of the glow material light or darken all the windows that use it. A newly built city
 * starts in its daytime state, with the glow and the lamps off.
 */
#include "content/city/city_builder.h"

#include <algorithm>
#include <cmath>

#include "content/city/city_edge.h"
#include "content/city/city_prebuild.h"
#include "engine/math/quaternion.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace content {
namespace {

rt::Quaternion Yaw(float degrees) {
  return rt::Quaternion::Euler({0, degrees, 0});
}

// The mesh is taken as already placed: the object is left at its parent's origin unless the caller
// moves it, as Build does for ramps.
rt::SceneObject& MeshObject(const std::string& name, rt::Transform& parent,
                            std::shared_ptr<rt::Mesh> mesh) {
  rt::SceneObject& o = rt::CreateObject(name, &parent);
  o.Add<rt::MeshFilter>().mesh = std::move(mesh);
  o.Add<rt::MeshRenderer>().SetSharedMaterial(CityBuilder::CityMaterial());
  return o;
}

rt::SceneObject& GlowObject(const std::string& name, rt::Transform& parent,
                            std::shared_ptr<rt::Mesh> mesh, std::shared_ptr<rt::Material> m) {
  rt::SceneObject& o = rt::CreateObject(name, &parent);
  o.Add<rt::MeshFilter>().mesh = std::move(mesh);
  rt::MeshRenderer& r = o.Add<rt::MeshRenderer>();
  r.SetSharedMaterial(std::move(m));
  r.castShadows = false;  // flat on their walls: nothing to cast
  return o;
}

}  // namespace

std::shared_ptr<rt::Material> CityBuilder::CityMaterial() {
  static std::shared_ptr<rt::Material> material = rt::Material::Create("City");
  return material;
}

// The static keeps one instance for the whole run, so SetNightLights can reach the lit meshes
// without searching the scene.
std::shared_ptr<rt::Material> CityBuilder::NightGlowMaterial() {
  static std::shared_ptr<rt::Material> material = rt::Material::Create("NightGlow");
  return material;
}

std::shared_ptr<rt::Material> CityBuilder::SignMaterial() {
  static std::shared_ptr<rt::Material> material = [] {
    auto m = rt::Material::Create("Signs");
    m->unlit = true;  // signs read the same by day and by night
    return m;
  }();
  return material;
}

void CityBuilder::SetNightLights(float amount) {
  const float a = std::clamp(amount, 0.f, 1.f);
  NightGlowMaterial()->emission = {0.95f * a, 0.78f * a, 0.48f * a, 1};
}

// Only four sides are made; the underside lies on the ground and gets no faces. That comes to 14
// vertices and 6 triangles.
std::shared_ptr<rt::Mesh> CityBuilder::RampMesh(rt::Vector3 size) {
  auto mesh = std::make_shared<rt::Mesh>();
  mesh->name = "Ramp";
  const float w = size.x / 2, h = size.y, l = size.z / 2;
  // Corners: low edge at -z on the ground, high edge at +z, h up.
  const rt::Vector3 a{-w, 0, -l}, b{w, 0, -l}, c{w, h, l}, d{-w, h, l}, e{-w, 0, l}, f{w, 0, l};
  // Corners are added anew for each face, never shared, so the recalculated normals stay flat and
  // the edges sharp. `base` is the index of the face's first corner: the second quad starts at 4
  // and uses 4, 5, 6 and 6, 7, 4.
  auto quad = [&](rt::Vector3 p0, rt::Vector3 p1, rt::Vector3 p2, rt::Vector3 p3) {
    const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
    mesh->vertices.insert(mesh->vertices.end(), {p0, p1, p2, p3});
    mesh->triangles.insert(mesh->triangles.end(),
                           {base, base + 1, base + 2, base + 2, base + 3, base});
  };
  auto tri = [&](rt::Vector3 p0, rt::Vector3 p1, rt::Vector3 p2) {
    const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
    mesh->vertices.insert(mesh->vertices.end(), {p0, p1, p2});
    mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2});
  };
  // The corner order sets which way a face looks: the cross product of the first two edges points
  // outward in all four calls. Swapping two corners would turn that face inside out.
  quad(a, d, c, b);  // the slope, seen from above
  quad(e, f, c, d);  // the high end's face (+z)
  tri(a, e, d);      // left side (-x)
  tri(b, c, f);      // right side (+x)
  for (size_t i = 0; i < mesh->vertices.size(); ++i)
    mesh->colors.push_back({0.85f, 0.55f, 0.15f, 1});
  // Has to come after the last face, since it works from the finished vertices and triangles.
  mesh->RecalculateNormals();
  return mesh;
}

rt::SceneObject& CityBuilder::Build(const CityLayout& city) {
  return Build(city, CityPrebuild::TakeMeshes(city));
}

rt::SceneObject& CityBuilder::Build(const CityLayout& city, const CityMeshes& meshes) {
  rt::SceneObject& root = rt::CreateObject("City");
  rt::Transform& rootT = root.transform();
  MeshObject("Ground", rootT, meshes.ground);

  rt::SceneObject& blocks = rt::CreateObject("Blocks", &rootT);
  rt::SceneObject& lit = rt::CreateObject("LitWindows", &rootT);
  for (const CityMeshes::Block& b : meshes.blocks) {
    MeshObject(b.name, blocks.transform(), b.mesh);
    // A block may have no lit mesh. Its windows go under "LitWindows" rather than beside the
    // block, which keeps the glowing parts together.
    if (b.lit) GlowObject(b.litName, lit.transform(), b.lit, NightGlowMaterial());
  }
  // Restaurants, customers' doors, the house and the gas station, and the city's edge.
  MeshObject("Shopfronts", rootT, meshes.shopfronts);
  GlowObject("LitWindows Places", lit.transform(), meshes.placesLit, NightGlowMaterial());
  auto signMaterial = SignMaterial();
  // The material is shared and outlives a city, so each build puts its own atlas on it; signs left
  // from an earlier build would show the new picture.
  signMaterial->mainTexture = meshes.signAtlas;
  GlowObject("Signs", rootT, meshes.signs, signMaterial);
  CityEdge::Build(meshes.edges, rootT);
  // The glow material may still hold a night value from an earlier city, so it is reset here.
  SetNightLights(0);

  // An object at each crossing; its light posts are in the posts' mesh.
  rt::SceneObject& crossings = rt::CreateObject("Intersections", &rootT);
  for (size_t k = 0; k < city.intersections.size(); ++k) {
    rt::SceneObject& o =
        rt::CreateObject("Intersection " + std::to_string(k), &crossings.transform());
    // Sets a world position; the object carries no mesh and only marks the crossing.
    o.transform().SetPosition(city.intersections[k]);
  }
  MeshObject("RoadMarkings", rootT, meshes.roadMarkings);
  MeshObject("TrafficLightPosts", rootT, meshes.trafficLightPosts);

  rt::SceneObject& ramps = rt::CreateObject("Ramps", &rootT);
  for (size_t i = 0; i < city.ramps.size(); ++i) {
    const CityRamp& r = city.ramps[i];
    rt::SceneObject& o =
        MeshObject("Ramp " + std::to_string(i), ramps.transform(), RampMesh(r.size));
    // The mesh is centred on its footprint and rises towards +z, so the yaw turns the high end to
    // face the way the layout asks.
    o.transform().SetPositionAndRotation(r.pose.position, Yaw(r.pose.yaw));
  }

  // Street lamps give light at night; the clock switches them.
  rt::SceneObject& lamps = rt::CreateObject("StreetLamps", &rootT);
  for (size_t i = 0; i < city.lamps.size(); ++i) {
    const GroundPose& l = city.lamps[i];
    rt::SceneObject& o = rt::CreateObject("Lamp " + std::to_string(i), &lamps.transform());
    // The light hangs 4.8 above the lamp's foot and 0.6 out along its facing. The offset is turned
    // by the yaw first, so the light stays on the side the lamp faces.
    o.transform().SetPosition(l.position + Yaw(l.yaw) * rt::Vector3{0, 4.8f, 0.6f});
    rt::Light& light = o.Add<rt::Light>();
    light.type = rt::LightType::Point;
    light.color = {1, 0.9f, 0.7f, 1};
    light.range = 14;
    light.intensity = 0;  // day: off until the clock says night
  }
  return root;
}

}  // namespace content
