#include "content/city/city_traffic.h"

#include <memory>
#include <string>

#include "content/city/city_places.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "engine/traffic/traffic_system.h"
#include "game/traffic/destroy_ai.h"
#include "game/traffic/es_traffic_lght_ctrl.h"
#include "game/traffic/traffic_manager.h"
#include "game/traffic/traffic_start.h"

namespace content {
namespace {

struct LampLooks {
  std::shared_ptr<rt::Mesh> mesh = rt::Meshes::Sphere(0.13f, 8, 6);
  std::shared_ptr<rt::Material> red = Lit("TrafficLampRed", {1, 0.1f, 0.05f, 1});
  std::shared_ptr<rt::Material> yellow = Lit("TrafficLampYellow", {1, 0.75f, 0.1f, 1});
  std::shared_ptr<rt::Material> green = Lit("TrafficLampGreen", {0.1f, 1, 0.3f, 1});

  static std::shared_ptr<rt::Material> Lit(const char* name, rt::Color c) {
    auto m = rt::Material::Create(name, c);
    m->unlit = true;  // lamps glow by day and night alike
    return m;
  }
};

rt::SceneObject& Lamp(const LampLooks& looks, const char* name, rt::Transform& parent,
                      rt::Vector3 local, std::shared_ptr<rt::Material> material) {
  rt::SceneObject& o = rt::CreateObject(name, &parent);
  o.transform().SetLocalPosition(local);
  o.Add<rt::MeshFilter>().mesh = looks.mesh;
  auto& r = o.Add<rt::MeshRenderer>();
  r.SetSharedMaterial(std::move(material));
  r.castShadows = false;
  return o;
}

// One light on the post at `corner`, its lamps facing the cars it governs.
game::ESTrafficLghtCtrl& Light(const LampLooks& looks, int junction, int axis, rt::Vector3 corner,
                               float yaw, rt::Transform& parent, rt::TrafficSystem& system) {
  rt::SceneObject& o = rt::CreateObject(
      "TrafficLight " + std::to_string(junction) + " " + std::to_string(axis), &parent);
  o.transform().SetPositionAndRotation(corner, rt::Quaternion::Euler(0, yaw, 0));
  auto& signal = o.Add<rt::TrafficSignal>();
  signal.junction = junction;
  signal.axis = axis;
  signal.state = rt::SignalState::Stop;
  system.AddSignal(signal);
  auto& light = o.Add<game::ESTrafficLghtCtrl>();
  // The lamps sit on the face of the post's head (3.2 to 4.3 m up), red on top.
  const float face = -0.22f;
  light.RedLight = &Lamp(looks, "Red", o.transform(), {0, 4.05f, face}, looks.red);
  light.YellowLight = &Lamp(looks, "Yellow", o.transform(), {0, 3.75f, face}, looks.yellow);
  light.Greenlight = &Lamp(looks, "Green", o.transform(), {0, 3.45f, face}, looks.green);
  light.YellowLight->SetActive(false);
  light.Greenlight->SetActive(false);
  return light;
}

}  // namespace

void CityTraffic::Build(const CityLayout& city, rt::Transform& parent) {
  const CitySettings& s = city.settings;
  rt::SceneObject& traffic = rt::CreateObject("TrafficSystem", &parent);
  auto& system = traffic.Add<rt::TrafficSystem>();
  for (const CityLane& lane : city.lanes) system.network.lanes.push_back({lane.points});
  system.network.junctions = city.intersections;
  system.network.junctionRadius = s.roadWidth / 2 + 1;
  system.occluderMask = 1u << CityPlaces::kWallLayer;
  system.seed = s.seed;
  // Only cars that can meet the rider soon need wheels and contacts; the rest glide.
  system.physicsDistance = 45;
  system.network.Build();
  traffic.Add<game::TrafficStart>();

  // Lights: the posts stand at two opposite corners of each crossing (CityBuilder draws them);
  // the (+x, +z) post faces cars driving along z, the (-x, -z) post cars driving along x.
  LampLooks looks;
  rt::SceneObject& lights = rt::CreateObject("TrafficLights", &parent);
  const float corner = s.roadWidth / 2 + 0.6f;
  for (size_t k = 0; k < city.intersections.size(); ++k) {
    const int j = static_cast<int>(k);
    const rt::Vector3 c = city.intersections[k];
    rt::SceneObject& junction =
        rt::CreateObject("Lights " + std::to_string(j), &lights.transform());
    auto& cycle = junction.Add<game::TrafficLightCycle>();
    cycle.phaseSeconds = kTurnSeconds;
    for (int axis = 0; axis < 2; ++axis) {
      rt::SceneObject& group = rt::CreateObject(
          "LightGroup " + std::to_string(j) + " " + std::to_string(axis), &junction.transform());
      auto& manager = group.Add<game::TrafficManager>();
      manager.S_time = kGreenSeconds;
      const float side = axis == 0 ? 1.f : -1.f;
      const rt::Vector3 at{c.x + side * corner, s.kerbHeight, c.z + side * corner};
      manager.trafficlights.push_back(
          &Light(looks, j, axis, at, axis == 0 ? 180.f : 90.f, group.transform(), system));
      cycle.groups.push_back(&manager);
    }
    // Neighbouring junctions start at different points of their turn, as real lights do.
    cycle.current = j % 2;
    cycle.timer = static_cast<float>((j * 5) % 13);
  }

  for (size_t i = 0; i < city.removalZones.size(); ++i) {
    if (rt::SceneObject* zone =
            rt::FindObjectIncludingInactive("TrafficRemoval " + std::to_string(i))) {
      zone->Add<game::DestroyAi>();
    }
  }
}

}  // namespace content
