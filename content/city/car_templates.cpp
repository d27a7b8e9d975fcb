/*
 * Builds the traffic cars from a table of shapes, each row giving size, colour, weight and extras.
 * Every row becomes a template whose build function assembles a car on an empty root: rigid body
 * and collider first, then the drawn body, the traffic component, its four wheels and the
 * anti-roll pairs. Meshes are made on first use and then shared, so later spawns add only objects
 * and components. The car's front is +z and its root lies at road level, and all heights below
 * count from there.
 */
#include "content/city/car_templates.h"

#include <map>
#include <memory>
#include <string>

#include "content/city/city_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"
#include "engine/traffic/traffic_car.h"
#include "game/rider/template_library.h"
#include "game/traffic/es_spring_balance.h"
#include "game/vehicle/es_check_for_crash_state.h"

namespace content {
namespace {

const rt::Color kGlass{0.18f, 0.24f, 0.3f, 1};
const rt::Color kTyre{0.08f, 0.08f, 0.08f, 1};
const rt::Color kRim{0.7f, 0.7f, 0.72f, 1};
const rt::Color kBumper{0.2f, 0.2f, 0.22f, 1};
const rt::Color kLamp{1, 0.95f, 0.8f, 1};
const rt::Color kTail{0.8f, 0.1f, 0.1f, 1};

/// What sets one car apart from the others.
struct CarShape {
  const char* name;
  rt::Color paint;
  /// Body (without the cabin): width, height above its floor, length.
  rt::Vector3 body;
  /// Cabin: width, height, length, and its centre's offset along the car.
  rt::Vector3 cabin;
  // Positive moves the cabin towards the front: the pickup's sits 0.9 forward, the hatchback's 0.3
  // back.
  float cabinOffset;
  // Distance between the axles, split evenly about the root: 2.45 puts them at z = 1.225 and
  // -1.225.
  float wheelbase;
  // Also scales the drive, brake and anti-roll values in BuildCar, so a heavier car isn't left
  // underpowered.
  float mass;
  /// An open load bed behind the cabin (the pickup), a roof sign (the taxi).
  bool bed = false;
  bool sign = false;
};

// Used for both the wheel collider and the drawn tyre, so the two keep the same size.
constexpr float kWheelRadius = 0.34f;
constexpr float kFloor = 0.42f;  // underside of the body above the road at rest
constexpr float kTrack = 0.78f;  // wheel centre from the car's centre line

// The size scales one shared box mesh, and `centre` is the middle of the part, not its base.
rt::MeshPart Box(rt::Vector3 centre, rt::Vector3 size, rt::Color c) {
  static const std::shared_ptr<rt::Mesh> box = rt::Meshes::Box();
  return {box, centre, rt::Quaternion::Identity(), size, c};
}

// Stacks the parts upward from kFloor. For the hatchback the body runs from 0.42 to 1.02, and the
// cabin starts at 1.02.
std::shared_ptr<rt::Mesh> BodyMesh(const CarShape& s) {
  std::vector<rt::MeshPart> parts;
  const float l = s.body.z / 2;
  parts.push_back(Box({0, kFloor + s.body.y / 2, 0}, s.body, s.paint));
  const float cabinBase = kFloor + s.body.y;
  parts.push_back(Box({0, cabinBase + s.cabin.y / 2, s.cabinOffset}, s.cabin * 0.98f, s.paint));
  // Windows: a dark band round the cabin, slightly proud of it.
  parts.push_back(Box({0, cabinBase + s.cabin.y * 0.55f, s.cabinOffset},
                      {s.cabin.x + 0.02f, s.cabin.y * 0.55f, s.cabin.z + 0.02f}, kGlass));
  // The bumper is 0.12 deep and centred 0.05 past the body's end, so it reaches 0.01 into the body
  // and leaves no gap.
  parts.push_back(Box({0, kFloor + 0.12f, l + 0.05f}, {s.body.x, 0.22f, 0.12f}, kBumper));
  parts.push_back(Box({0, kFloor + 0.12f, -l - 0.05f}, {s.body.x, 0.22f, 0.12f}, kBumper));
  // One pass per side, mirrored in x: on the hatchback the lamps sit at x = -0.65 and 0.65, white
  // in front and red behind.
  for (float side : {-1.f, 1.f}) {
    parts.push_back(Box({side * (s.body.x / 2 - 0.2f), kFloor + s.body.y * 0.7f, l + 0.01f},
                        {0.3f, 0.14f, 0.04f}, kLamp));
    parts.push_back(Box({side * (s.body.x / 2 - 0.2f), kFloor + s.body.y * 0.7f, -l - 0.01f},
                        {0.3f, 0.14f, 0.04f}, kTail));
  }
  if (s.bed) {
    // Side walls of the open bed behind the cabin.
    const float bedLength = l - (s.cabinOffset + s.cabin.z / 2);
    const float bedCentre = -l + bedLength / 2;
    for (float side : {-1.f, 1.f}) {
      parts.push_back(Box({side * (s.body.x / 2 - 0.05f), cabinBase + 0.2f, bedCentre},
                          {0.1f, 0.4f, bedLength}, s.paint));
    }
    parts.push_back(Box({0, cabinBase + 0.2f, -l + 0.05f}, {s.body.x, 0.4f, 0.1f}, s.paint));
  }
  if (s.sign) {
    parts.push_back(Box({0, cabinBase + s.cabin.y + 0.12f, s.cabinOffset}, {0.6f, 0.22f, 0.25f},
                        {1, 0.95f, 0.6f, 1}));
  }
  return rt::Meshes::Merge(parts);
}

std::shared_ptr<rt::Mesh> WheelMesh() {
  static const std::shared_ptr<rt::Mesh> mesh = [] {
    // Diameter 1 and length 1, so the sizes below read as diameter, width, diameter. They apply
    // before the turn, which makes the middle value the width along the axle.
    const auto tyre = rt::Meshes::Cylinder(0.5f, 1.f, 14);
    // The cylinder stands on y: turned onto x, the wheel's axle.
    const rt::Quaternion axle = rt::Quaternion::Euler(0, 0, 90);
    std::vector<rt::MeshPart> parts;
    parts.push_back({tyre, {}, axle, {kWheelRadius * 2, 0.24f, kWheelRadius * 2}, kTyre});
    // The rim is 0.02 wider than the tyre, so it shows 0.01 proud on either side instead of being
    // hidden inside.
    parts.push_back({tyre, {}, axle, {kWheelRadius * 1.1f, 0.26f, kWheelRadius * 1.1f}, kRim});
    return rt::Meshes::Merge(parts);
  }();
  return mesh;
}

// The part colours are carried by the mesh itself, which lets bodies and wheels share the city's
// single material.
void Draw(rt::SceneObject& o, std::shared_ptr<rt::Mesh> mesh) {
  o.Add<rt::MeshFilter>().mesh = std::move(mesh);
  o.Add<rt::MeshRenderer>().SetSharedMaterial(CityBuilder::CityMaterial());
}

// Makes two siblings under the root, the collider and its drawn wheel, so the model can be moved
// and turned without disturbing the collider. The model is handed back through `model`.
rt::WheelCollider& Wheel(rt::SceneObject& root, const char* name, rt::Vector3 at,
                         rt::Ref<rt::Transform>& model) {
  rt::SceneObject& o = rt::CreateObject(name, &root.transform());
  o.transform().SetLocalPosition(at);
  auto& w = o.Add<rt::WheelCollider>();
  w.radius = kWheelRadius;
  w.mass = 18;
  // BuildCar mounts the wheel at 0.34 + 0.1 = 0.44. Half of this travel brings the centre down to
  // 0.34, the wheel's radius, so the tyre meets the road at y = 0.
  w.suspensionDistance = 0.2f;
  w.suspensionSpring = {40000, 4500, 0.5f};
  w.forwardFriction = {0.4f, 1.2f, 0.8f, 0.8f, 1.f};
  w.sidewaysFriction = {0.2f, 1.2f, 0.5f, 0.9f, 1.2f};
  rt::SceneObject& m = rt::CreateObject(std::string(name) + " Model", &root.transform());
  m.transform().SetLocalPosition(at);
  Draw(m, WheelMesh());
  model = &m.transform();
  return w;
}

void BuildCar(rt::SceneObject& root, const CarShape& s) {
  root.SetTag("AIVehicle");
  auto& rb = root.Add<rt::Rigidbody>();
  rb.mass = s.mass;
  // At 0.52 the centre of mass lies well below the middle of the collider (1.03 on the hatchback),
  // which helps the car stay upright in bends.
  rb.centerOfMass = {0, kFloor + 0.1f, 0};
  rb.drag = 0.05f;
  rb.angularDrag = 0.8f;
  auto& box = root.Add<rt::BoxCollider>();
  const float height = s.body.y + s.cabin.y;
  box.center = {0, kFloor + height / 2, 0};
  // The extra 0.2 takes in the bumpers, 0.1 at each end, and matches the halfLength given to the
  // traffic component: 3.8 / 2 + 0.1 = 2 for the hatchback.
  box.size = {s.body.x, height, s.body.z + 0.2f};

  rt::SceneObject& body = rt::CreateObject("Body", &root.transform());
  // One merged model per shape, made on the first spawn and shared by every car of it.
  static std::map<const CarShape*, std::shared_ptr<rt::Mesh>> meshes;
  // The slot is taken by reference, so the mesh made below is stored in the map. The key is the
  // shape's address, so shapes must stay in place for the whole run, as the rows of kShapes do.
  std::shared_ptr<rt::Mesh>& mesh = meshes[&s];
  if (!mesh) mesh = BodyMesh(s);
  Draw(body, mesh);

  // Added before the wheels because each Wheel call writes its model straight into this component.
  auto& car = root.Add<rt::TrafficCar>();
  car.halfLength = s.body.z / 2 + 0.1f;
  car.halfWidth = s.body.x / 2;
  // The wheel centres at full compression: the suspension hangs them 0.1 m lower at rest.
  const float y = kWheelRadius + 0.1f;
  const float a = s.wheelbase / 2;
  auto& fl = Wheel(root, "WheelFL", {-kTrack, y, a}, car.frontLeftModel);
  auto& fr = Wheel(root, "WheelFR", {kTrack, y, a}, car.frontRightModel);
  auto& rl = Wheel(root, "WheelRL", {-kTrack, y, -a}, car.rearLeftModel);
  auto& rr = Wheel(root, "WheelRR", {kTrack, y, -a}, car.rearRightModel);
  car.frontLeft = &fl;
  car.frontRight = &fr;
  car.rearLeft = &rl;
  car.rearRight = &rr;
  // Torque follows mass: 577.5 for the 1050 hatchback, 935 for the 1700 van.
  car.motorTorque = s.mass * 0.55f;
  car.brakeTorque = s.mass * 2.2f;

  // One component per axle, as each compares a left and a right wheel; the pairs must not be mixed
  // between front and rear.
  auto& front = root.Add<game::ESSpringBalance>();
  front.m_mywheelleft = &fl;
  front.m_mywheelright = &fr;
  front.AntiRollFactor = s.mass * 5;
  auto& rear = root.Add<game::ESSpringBalance>();
  rear.m_mywheelleft = &rl;
  rear.m_mywheelright = &rr;
  rear.AntiRollFactor = s.mass * 5;

  root.Add<game::ESCheckForCrashState>().OptimizeForMobile = true;
  root.Add<game::ESCheckFlip>();
}

// Row order is template order. The trailing flags default to false, so the taxi has to write out
// `bed` to reach `sign`.
const CarShape kShapes[] = {
    {"Hatchback",
     {0.75f, 0.15f, 0.12f, 1},
     {1.7f, 0.6f, 3.8f},
     {1.55f, 0.62f, 2.0f},
     -0.3f,
     2.45f,
     1050},
    {"Van", {0.92f, 0.92f, 0.9f, 1}, {1.9f, 0.75f, 4.8f}, {1.88f, 1.05f, 3.6f}, -0.45f, 3.0f, 1700},
    {"Taxi",
     {0.98f, 0.78f, 0.12f, 1},
     {1.8f, 0.6f, 4.5f},
     {1.6f, 0.6f, 2.3f},
     -0.1f,
     2.75f,
     1300,
     false,
     true},
    {"Pickup",
     {0.2f, 0.36f, 0.55f, 1},
     {1.85f, 0.7f, 5.0f},
     {1.75f, 0.7f, 1.9f},
     0.9f,
     3.1f,
     1600,
     true},
};

}  // namespace

const std::vector<rt::Template>& CarTemplates::All() {
  static const std::vector<rt::Template> templates = [] {
    std::vector<rt::Template> out;
    for (const CarShape& s : kShapes) {
      // Capturing by reference is sound only because `s` is a row of the static table, which
      // outlives the templates; a shape local to this function would dangle.
      out.push_back({s.name, [&s](rt::SceneObject& root) { BuildCar(root, s); }});
    }
    return out;
  }();
  return templates;
}

void CarTemplates::Register() {
  for (const rt::Template& t : All()) game::TemplateLibrary::RegisterInFolder("CarsSpawn", t);
}

}  // namespace content
