/*
 * Turns a bike's tuning into coloured box, rod and sphere parts and merges them into one named
 * mesh per piece. LayoutFor comes first: it derives the heights and wheel size that BodyMesh and
 * HeadMesh place their parts by, and that the rider's seat, pegs and bag are placed by too. The
 * body is built in bike space, while the head, grip, phone, wheel and swing arm are built round
 * their own origins, so their owners position them.
 */
#include "content/bikes/bike_model.h"

#include <vector>

#include "engine/math/color.h"
#include "engine/render/meshes.h"

namespace content {

namespace {

// Text that does not parse as a colour yields the fallback, so a bad look entry still gives a
// painted bike.
rt::Color Html(const std::string& text, rt::Color fallback) {
  return rt::Color::FromHtml(text).value_or(fallback);
}

rt::MeshPart Box(rt::Vector3 size, rt::Vector3 at, rt::Color c, rt::Vector3 euler = {}) {
  return {rt::Meshes::Box(size), at, rt::Quaternion::Euler(euler), {1, 1, 1}, c};
}

// A cylinder lying along x (wheels, bars) or z (exhaust, frame tubes).
rt::MeshPart RodX(float radius, float length, rt::Vector3 at, rt::Color c) {
  return {
      rt::Meshes::Cylinder(radius, length, 12), at, rt::Quaternion::Euler(0, 0, 90), {1, 1, 1}, c};
}
// The cylinder starts upright, so a pitch of 90 lays it level along z. The exhaust's 80 leaves it
// ten degrees off level, its ends about 0.11 m apart in height over 0.65 m.
rt::MeshPart RodZ(float radius, float length, rt::Vector3 at, rt::Color c, float pitch = 90) {
  return {rt::Meshes::Cylinder(radius, length, 12),
          at,
          rt::Quaternion::Euler(pitch, 0, 0),
          {1, 1, 1},
          c};
}

const rt::Color kChrome{0.72f, 0.72f, 0.75f, 1};
const rt::Color kRubber{0.08f, 0.08f, 0.09f, 1};
const rt::Color kLamp{1, 0.96f, 0.8f, 1};
const rt::Color kTail{0.8f, 0.05f, 0.05f, 1};

}  // namespace

BikeLayout LayoutFor(const BikeTuning& t) {
  BikeLayout l;
  l.wheelbase = t.wheels.wheelbase;
  float wheelheight = t.wheels.WheelRaduis + t.wheels.RestLenght;
  l.wheelRadius = wheelheight - 0.013f;
  // At rest each spring carries half the weight and the two fixed 500 N pushes.
  float load = (t.mass * 9.81f + 1000.f) * 0.5f;
  // A spring constant of zero or less counts as no compression, which avoids the division. With
  // 150 kg and 25000 N/m the load is 1235.75 N and the spring gives 0.049 m; a wheelheight of 0.35
  // then leaves a hitDistance of 0.301 and a unitHeight of 0.376.
  float compression = t.wheels.SpringConstant > 0.f ? load / t.wheels.SpringConstant : 0.f;
  float hitDistance = wheelheight - compression;
  l.unitHeight = 0.075f + hitDistance;
  l.headHeight = l.wheelRadius * 2.f + 0.28f;
  l.seatHeight = l.wheelRadius * 2.f + 0.1f;
  return l;
}

std::shared_ptr<rt::Mesh> BodyMesh(const BikeTuning& t, const BikeLayout& l) {
  rt::Color body = Html(t.look.body, {0.8f, 0.2f, 0.2f, 1});
  rt::Color frame = Html(t.look.frame, {0.15f, 0.15f, 0.15f, 1});
  rt::Color seat = Html(t.look.seat, {0.1f, 0.1f, 0.1f, 1});
  // The hubs lie half a wheelbase either side of the origin, so +half is the front and -half the
  // rear.
  const float half = l.wheelbase * 0.5f;
  const float r = l.wheelRadius;
  const std::string& style = t.look.style;
  std::vector<rt::MeshPart> parts;

  // Engine and frame, common to every bike.
  parts.push_back(Box({0.28f, 0.26f, 0.42f}, {0, r + 0.05f, -0.05f}, frame));
  parts.push_back(
      Box({0.06f, 0.06f, half * 1.3f}, {0, l.headHeight - 0.12f, half * 0.35f}, frame, {22, 0, 0}));
  // The box is 0.09 thick, so its top is seatHeight + 0.045, the same height AddRiderSeat uses for
  // the rider. Change both together.
  parts.push_back(Box({0.28f, 0.09f, 0.55f}, {0, l.seatHeight, -0.3f}, seat));
  parts.push_back(
      Box({0.15f, 0.04f, 0.42f}, {0, r * 2.f + 0.06f, -half + 0.05f}, body, {-12, 0, 0}));
  parts.push_back(Box({0.12f, 0.05f, 0.04f}, {0, l.seatHeight - 0.05f, -half - 0.12f}, kTail));
  // Exhaust on the right, ending behind the rear hub.
  parts.push_back(RodZ(0.045f, 0.65f, {0.17f, r * 0.9f, -half * 0.55f}, kChrome, 80));
  // Foot pegs.
  parts.push_back(Box({0.1f, 0.03f, 0.04f}, {-0.2f, r + 0.02f, -0.1f}, frame));
  // The peg's top is r + 0.035; AddRiderSeat adds the foot joint's 0.04 to that same height.
  parts.push_back(Box({0.1f, 0.03f, 0.04f}, {0.2f, r + 0.02f, -0.1f}, frame));

  if (style == "scooter" || style == "moped") {
    parts.push_back(Box({0.34f, 0.06f, 0.6f}, {0, r * 0.9f, 0.08f}, frame));
    parts.push_back(Box({0.42f, 0.55f, 0.08f}, {0, r + 0.35f, half - 0.3f}, body, {-12, 0, 0}));
    parts.push_back(Box({0.36f, 0.32f, 0.62f}, {0, l.seatHeight - 0.2f, -0.32f}, body));
    if (style == "scooter") {
      parts.push_back(Box({0.3f, 0.2f, 0.25f}, {0, l.headHeight - 0.05f, half + 0.12f}, kChrome));
    }
  } else {
    // Any style other than scooter or moped lands here, an unknown or empty one included, and gets
    // the plain tank and tail.
    parts.push_back(Box({0.3f, 0.22f, 0.45f}, {0, l.seatHeight + 0.04f, 0.2f}, body));
    parts.push_back(Box({0.32f, 0.18f, 0.3f}, {0, l.seatHeight - 0.12f, -0.55f}, body));
    if (style == "sport" || style == "racer") {
      parts.push_back(Box({0.4f, 0.34f, 0.5f}, {0, r + 0.32f, half - 0.38f}, body, {-25, 0, 0}));
      parts.push_back(Box({0.2f, 0.12f, 0.3f}, {0, l.seatHeight + 0.06f, -0.55f}, body));
    }
  }
  auto mesh = rt::Meshes::Merge(parts);
  mesh->name = "BikeBody";
  return mesh;
}

std::shared_ptr<rt::Mesh> HeadMesh(const BikeTuning& t, const BikeLayout& l) {
  rt::Color frame = Html(t.look.frame, {0.15f, 0.15f, 0.15f, 1});
  rt::Color body = Html(t.look.body, {0.8f, 0.2f, 0.2f, 1});
  // The fork legs hang from the pivot to the front hub: with a wheel radius of 0.337 the head is
  // at 0.954 and the drop is 0.617. Each leg is centred at half the drop because a cylinder's
  // origin is its middle.
  const float drop = l.headHeight - l.wheelRadius;
  std::vector<rt::MeshPart> parts;
  parts.push_back(
      {rt::Meshes::Cylinder(0.025f, drop, 10), {-0.09f, -drop * 0.5f, 0}, {}, {1, 1, 1}, kChrome});
  parts.push_back(
      {rt::Meshes::Cylinder(0.025f, drop, 10), {0.09f, -drop * 0.5f, 0}, {}, {1, 1, 1}, kChrome});
  parts.push_back(Box({0.24f, 0.05f, 0.08f}, {0, 0, 0}, frame));
  // Measured from the hub up, this sits 0.06 above the tyre's top, matching the rear mudguard in
  // BodyMesh.
  parts.push_back(Box({0.2f, 0.04f, 0.34f}, {0, -drop + l.wheelRadius + 0.06f, 0}, body));
  // Handlebar with the left grip; the right grip twists on its own object.
  parts.push_back(RodX(0.016f, 0.64f, {0, 0.14f, -0.12f}, kChrome));
  // Thicker than the bar, so it sleeves the bar's end. LeftIkTarget uses this same centre, so the
  // rider's hand misses the grip if only one moves.
  parts.push_back(RodX(0.022f, 0.12f, {-0.33f, 0.14f, -0.12f}, kRubber));
  parts.push_back({rt::Meshes::Sphere(0.085f, 14, 10), {0, -0.02f, 0.12f}, {}, {1, 1, 1}, kLamp});
  auto mesh = rt::Meshes::Merge(parts);
  mesh->name = "BikeHead";
  return mesh;
}

std::shared_ptr<rt::Mesh> GripMesh() {
  auto mesh = rt::Meshes::Merge({RodX(0.022f, 0.12f, {}, kRubber)});
  mesh->name = "ThrottleGrip";
  return mesh;
}

// The glass faces -z with its surface at -0.008; AddHandlebarPhone puts the canvas at -0.0085,
// just in front, sized to this 0.075 by 0.14 pane.
std::shared_ptr<rt::Mesh> PhoneMesh() {
  auto mesh = rt::Meshes::Merge({
      Box({0.03f, 0.1f, 0.03f}, {0, -0.08f, 0.02f}, {0.2f, 0.2f, 0.2f, 1}),
      Box({0.085f, 0.16f, 0.012f}, {}, {0.05f, 0.05f, 0.06f, 1}),
      Box({0.075f, 0.14f, 0.002f}, {0, 0, -0.007f}, {0.2f, 0.45f, 0.85f, 1}),
  });
  mesh->name = "Phone";
  return mesh;
}

std::shared_ptr<rt::Mesh> WheelMesh(const BikeTuning& t, float radius) {
  rt::Color rim = Html(t.look.frame, {0.15f, 0.15f, 0.15f, 1});
  // The radius must exceed this thickness, or the rim's radius drops to zero or below.
  const float tyre = 0.06f;
  std::vector<rt::MeshPart> parts;
  parts.push_back(RodX(radius, 0.1f, {}, kRubber));
  // Slightly wider than the tyre, so the rim's end faces stand 2 mm proud on each side instead of
  // coinciding with the rubber's.
  parts.push_back(RodX(radius - tyre, 0.104f, {}, rim));
  parts.push_back(RodX(0.06f, 0.14f, {}, kChrome));
  // Three spokes across the rim: enough to see the wheel turn.
  for (float angle : {0.f, 60.f, 120.f}) {
    parts.push_back(Box({0.02f, (radius - tyre) * 2.f, 0.035f}, {}, kChrome, {angle, 0, 0}));
  }
  auto mesh = rt::Meshes::Merge(parts);
  mesh->name = "Wheel";
  return mesh;
}

// The two beams leave a 0.12 gap between them, enough for the 0.104 wide rim of a centred wheel to
// turn in.
std::shared_ptr<rt::Mesh> SwingArmMesh(const BikeTuning& t, float length) {
  rt::Color frame = Html(t.look.frame, {0.15f, 0.15f, 0.15f, 1});
  auto mesh = rt::Meshes::Merge({
      Box({0.04f, 0.05f, length}, {-0.08f, 0, -length * 0.5f}, frame),
      Box({0.04f, 0.05f, length}, {0.08f, 0, -length * 0.5f}, frame),
  });
  mesh->name = "SwingArm";
  return mesh;
}

}  // namespace content
