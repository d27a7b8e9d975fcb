/*
 * Creates the named marker objects of the city at the poses given by the layout. They carry no
 * colliders yet: CityPhysics::AddColliders later finds the entrance, the exit door, the gas
 * station, the removal zones and the boundary walls by these exact names and adds their boxes, so
 * a rename has to be made in both.
 */
#include "content/city/city_places.h"

namespace content {
namespace {

// Poses are passed in city coordinates, also for the children of House, which is itself away from
// the origin.
rt::SceneObject& Place(const std::string& name, rt::Transform& parent, const GroundPose& pose) {
  rt::SceneObject& o = rt::CreateObject(name, &parent);
  o.transform().SetPositionAndRotation(pose.position, rt::Quaternion::Euler({0, pose.yaw, 0}));
  return o;
}

}  // namespace

void CityPlaces::Build(const CityLayout& city, rt::Transform& parent) {
  rt::SceneObject& places = rt::CreateObject("Places", &parent);
  rt::Transform& p = places.transform();

  rt::SceneObject& house = Place("House", p, {city.house.centre(city.settings.kerbHeight), 0});
  rt::Transform& h = house.transform();
  Place("HouseEntrance", h, city.houseEntrance);
  Place("HouseExit", h, city.houseExit);
  Place("Bed", h, city.bed);
  // Inside the house: where the rider is put, and the door he leaves by.
  const float y = city.houseEntrance.position.y;
  Place("HouseInside", h, {{city.house.centre().x + 2, y, city.house.centre().z}, 0});
  // At 1.6 inside the house's edge, the 2.5 deep trigger added later ends 0.35 short of that edge,
  // just clear of the 0.3 thick wall.
  Place("HouseExitDoor", h, {{city.houseEntrance.position.x, y, city.house.maxZ - 1.6f}, 0});
  Place("HomePos", h, city.houseEntrance);

  Place("RiderStart", p, city.riderStart);
  Place("BikeStart", p, city.bikeStart);

  Place("GasStation", p, {city.gasForecourt.centre(city.settings.kerbHeight), 0});
  for (size_t i = 0; i < city.gasPumps.size(); ++i) {
    Place("GasPump " + std::to_string(i), p, city.gasPumps[i]);
  }
  if (const CityBlock* park = city.BlockAt(city.settings.park[0], city.settings.park[1])) {
    Place("Park", p, {park->inner.centre(city.settings.kerbHeight), 0});
  }
  for (size_t i = 0; i < city.removalZones.size(); ++i) {
    Place("TrafficRemoval " + std::to_string(i), p, {city.removalZones[i].centre(), 0});
  }

  // Walls round the whole map keep riders (and the camera) inside.
  const float e = city.extent + city.settings.roadWidth * 2 + 2;
  const char* sides[] = {"Wall North", "Wall East", "Wall South", "Wall West"};
  // Matched to the names by index. Each yaw turns the wall's own z axis away from the city, the
  // direction in which its collider is offset.
  const GroundPose poses[] = {
      {{0, 0, e}, 0}, {{e, 0, 0}, 90}, {{0, 0, -e}, 180}, {{-e, 0, 0}, 270}};
  rt::SceneObject& walls = rt::CreateObject("Walls", &p);
  for (int i = 0; i < 4; ++i) Place(sides[i], walls.transform(), poses[i]).SetLayer(kWallLayer);
}

}  // namespace content
