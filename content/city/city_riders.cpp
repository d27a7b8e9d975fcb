#include "content/city/city_riders.h"

#include <string>

#include "content/bikes/bike_templates.h"
#include "content/rider/rider_templates.h"
#include "engine/traffic/traffic_car.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/es_human_enter_exit_vehicle.h"
#include "game/traffic/ai_bike_rider.h"

namespace content {
namespace {

// Metres a parked bike keeps from the order points, the player's start and bike, and the
// ramps: it never stands in the way of a delivery or a jump.
constexpr float kClearOfPoints = 30.f;
constexpr float kClearOfRamps = 15.f;
// Metres from the kerb to a parked bike's middle, and from the kerb to its rider.
constexpr float kParkOffKerb = 0.7f;
constexpr float kRiderOnPavement = 0.8f;
// Riding bikes join the traffic this far at least from where the player starts.
constexpr float kRideFromPlayer = 100.f;

float FlatDistance(rt::Vector3 a, rt::Vector3 b) {
  a.y = b.y = 0;
  return rt::Vector3::Distance(a, b);
}

bool ClearOfEverything(const CityLayout& city, rt::Vector3 at) {
  auto far = [&](rt::Vector3 p, float d) { return FlatDistance(p, at) >= d; };
  for (const OrderPoint& p : city.restaurants)
    if (!far(p.pose.position, kClearOfPoints)) return false;
  for (const OrderPoint& p : city.customers)
    if (!far(p.pose.position, kClearOfPoints)) return false;
  for (const CityRamp& r : city.ramps)
    if (!far(r.pose.position, kClearOfRamps)) return false;
  if (city.gasForecourt.Contains(at.x, at.z)) return false;
  return far(city.riderStart.position, kClearOfPoints) &&
         far(city.bikeStart.position, kClearOfPoints) &&
         far(city.houseExit.position, kClearOfPoints);
}

// Every `count`-th of `all`, so the picks spread over the whole list.
template <typename T>
std::vector<T> Spread(const std::vector<T>& all, int count) {
  std::vector<T> out;
  if (count <= 0 || all.empty()) return out;
  const size_t n = std::min(all.size(), static_cast<size_t>(count));
  for (size_t k = 0; k < n; ++k) out.push_back(all[(k * all.size()) / n + all.size() / (2 * n)]);
  return out;
}

}  // namespace

std::vector<CityRiders::Spot> CityRiders::ParkedSpots(const CityLayout& city) {
  const CitySettings& s = city.settings;
  std::vector<Spot> all;
  // On the right-hand kerb of the streets along z, heading +z, a little past each block's
  // middle (the ramps sit at the middle).
  for (float x : city.roadX) {
    for (size_t j = 0; j + 1 < city.roadZ.size(); ++j) {
      const float z = (city.roadZ[j] + city.roadZ[j + 1]) / 2 + 20.f;
      Spot spot;
      spot.pose = {{x + s.roadWidth / 2 - kParkOffKerb, 0, z}, 0};
      if (ClearOfEverything(city, spot.pose.position)) all.push_back(spot);
    }
  }
  return Spread(all, s.parkedBikes);
}

std::vector<CityRiders::Spot> CityRiders::RidingSpots(const CityLayout& city) {
  std::vector<Spot> all;
  for (size_t l = 0; l < city.lanes.size(); ++l) {
    const std::vector<rt::Vector3>& p = city.lanes[l].points;
    for (size_t k = 0; k + 1 < p.size(); ++k) {
      Spot spot;
      spot.lane = static_cast<int>(l);
      spot.segment = static_cast<int>(k);
      spot.along = FlatDistance(p[k], p[k + 1]) / 2;
      spot.pose.position = (p[k] + p[k + 1]) * 0.5f;
      if (FlatDistance(spot.pose.position, city.riderStart.position) < kRideFromPlayer) continue;
      all.push_back(spot);
    }
  }
  return Spread(all, city.settings.ridingBikes);
}

void CityRiders::Build(const CityLayout& city, rt::Transform& parent) {
  const CitySettings& s = city.settings;
  rt::SceneObject& root = rt::CreateObject("OtherRiders", &parent);
  int n = 0;
  for (const Spot& spot : ParkedSpots(city)) {
    const int k = n++;
    rt::SceneObject& bike =
        SpawnRiderBike(k, spot.pose.position, rt::Quaternion::Euler(0, spot.pose.yaw, 0));
    bike.SetName("ParkedBike " + std::to_string(k));
    bike.transform().SetParent(&root.transform(), true);
    // Every other rider sits on its bike; the rest stand beside it on the pavement.
    const bool seated = k % 2 == 0;
    const rt::Vector3 beside =
        spot.pose.position + rt::Vector3{kParkOffKerb + kRiderOnPavement, s.kerbHeight, 0};
    rt::SceneObject& rider =
        rt::Spawn(RiderTemplates::AiRider(k), seated ? spot.pose.position : beside,
                  rt::Quaternion::Euler(0, seated ? spot.pose.yaw : -90.f, 0));
    rider.SetName("ParkedRider " + std::to_string(k));
    auto* grab = bike.Get<game::ESGrabVehicle>();
    grab->AiTransform = &rider.transform();
    grab->SpawnAIWithVehicle = seated;
    // The rider belongs to this bike, not to the one the player rides.
    if (auto* seat = rider.Get<game::ES_HumanEnter_Exit_Vehicle>()) seat->grabVehicle = grab;
    bike.Add<game::AiBikeRider>();
  }
  int m = 0;
  for (const Spot& spot : RidingSpots(city)) {
    const int k = m++;
    rt::SceneObject& bike = SpawnRiderBike(k + 1, spot.pose.position);
    bike.SetName("RidingBike " + std::to_string(k));
    bike.transform().SetParent(&root.transform(), true);
    rt::SceneObject& rider = rt::Spawn(RiderTemplates::AiRider(k + 3), spot.pose.position);
    rider.SetName("BikeRider " + std::to_string(k));
    auto* grab = bike.Get<game::ESGrabVehicle>();
    grab->AiTransform = &rider.transform();
    if (auto* seat = rider.Get<game::ES_HumanEnter_Exit_Vehicle>()) seat->grabVehicle = grab;
    // A bike is short and narrow, and rides a little slower than the cars.
    auto& car = bike.Add<rt::TrafficCar>();
    car.maxSpeed = 8;
    car.turnSpeed = 4;
    car.halfLength = 1.f;
    car.halfWidth = 0.4f;
    car.stopGap = 2;
    auto& ride = bike.Add<game::AiBikeRider>();
    ride.riding = true;
    ride.lane = spot.lane;
    ride.segment = spot.segment;
    ride.along = spot.along;
  }
}

}  // namespace content
