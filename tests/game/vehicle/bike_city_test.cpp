// Bikes on the real city's colliders: every kind of ground is felt (grip, pull) and seen (dust
// and tracks), the soft-ground push acts along the bike whichever way it rides, and every bike
// rides over a ramp and lands on both wheels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/bikes/bike_templates.h"
#include "content/bikes/bike_tuning.h"
#include "content/city/city_builder.h"
#include "content/city/city_layout.h"
#include "content/city/city_physics.h"
#include "content/city/city_places.h"
#include "content/city/city_surfaces.h"
#include "game/vehicle/ul_bike_skid.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "game/vehicle/ul_surface_detector.h"
#include "game/vehicle/ul_suspension.h"
#include "tests/game/vehicle/bike_ride_fixture.h"

namespace game {
namespace {

using content::CitySurfaces;

class CityRide : public Ride {
 public:
  explicit CityRide(int bike)
      : Ride(bike), city(content::CityLayout::Generate(content::CitySettings::Load())) {
    rt::SceneObject& root = content::CityBuilder::Build(city);
    content::CityPlaces::Build(city, root.transform());
    content::CityPhysics::AddColliders(city, root);
  }

  const content::CityBlock& Park() const {
    return *city.BlockAt(city.settings.park[0], city.settings.park[1]);
  }
  float Kerb() const { return city.settings.kerbHeight; }

  const content::CityLayout city;
};

std::string ModelName(int bike) {
  return content::BikeTunings()[static_cast<size_t>(bike)].model;
}

const Axes kThrottle{{"Vertical", 1}};

// Where each kind of ground is, and a heading that stays on it for a few seconds.
struct Spot {
  const char* tag;
  rt::Vector3 at;
  float yaw;
};

Spot SpotOf(const CityRide& r, const std::string& tag) {
  const content::CityBlock& park = r.Park();
  const float h = r.Kerb() + 0.05f;
  if (tag == CitySurfaces::kRoad) return {CitySurfaces::kRoad, r.city.bikeStart.position, 90};
  if (tag == CitySurfaces::kPavement) {
    // The pavement round the park, along its west side.
    return {CitySurfaces::kPavement, {park.outer.minX + 1.5f, h, park.outer.minZ + 4}, 0};
  }
  if (tag == CitySurfaces::kGrass) {
    return {CitySurfaces::kGrass, {park.inner.minX + 6, h, park.inner.minZ + 4}, 0};
  }
  const content::GroundRect lot = CitySurfaces::DirtLot(park);
  return {CitySurfaces::kDirt, {lot.minX + 8, h, lot.minZ + 3}, 0};
}

struct Felt {
  std::string under;
  float friction = 0;
  float distance = 0;
  int dust = 0;
  bool tracks = false;
};

Felt RideOn(int bike, const std::string& tag) {
  CityRide r(bike);
  Spot spot = SpotOf(r, tag);
  auto& c = r.Spawn(spot.at, spot.yaw);
  r.Hold({}, 0.5);
  rt::Vector3 start = c.transform().position();
  Felt f;
  auto* detector = c.surfaceDetector.get();
  auto* rearSkid = c.RearWheel->object().Get<UL_BikeSkid>();
  int frames = 0;
  r.Hold(kThrottle, 4, [&] {
    // What the rear wheel stands on 2 s in (the fast bikes leave the lawn before the end).
    if (++frames == 180) {
      if (const auto* under = detector->PresetUnder(*c.RearWheel)) f.under = under->SurfaceTagName;
      f.friction = c.CurrentFrictionForce;
    }
    for (const auto& p : detector->SurfacePresets) {
      if (rt::ParticleSystem* dust = p.SurfaceParticles.get()) {
        f.dust = std::max(f.dust, dust->particleCount());
      }
    }
    const auto* under = detector->PresetUnder(*c.RearWheel);
    if (under && under->isEmit && rearSkid->Callskid &&
        rearSkid->generateskid.material == under->SurfaceMaterial &&
        rearSkid->generateskid.liveSegments() > 0) {
      f.tracks = true;
    }
  });
  rt::Vector3 d = c.transform().position() - start;
  f.distance = std::hypot(d.x, d.z);
  return f;
}

class BikeInTheCity : public ::testing::TestWithParam<int> {};

TEST_P(BikeInTheCity, EveryGroundIsFeltAndSeen) {
  const Felt road = RideOn(GetParam(), CitySurfaces::kRoad);
  EXPECT_EQ(road.under, CitySurfaces::kRoad);
  EXPECT_EQ(road.dust, 0);
  EXPECT_FALSE(road.tracks);
  const Felt pavement = RideOn(GetParam(), CitySurfaces::kPavement);
  EXPECT_EQ(pavement.under, CitySurfaces::kPavement);
  EXPECT_GT(pavement.friction, road.friction);
  for (const char* soft : {CitySurfaces::kGrass, CitySurfaces::kDirt}) {
    SCOPED_TRACE(soft);
    const Felt f = RideOn(GetParam(), soft);
    EXPECT_EQ(f.under, soft);
    EXPECT_GT(f.friction, pavement.friction);
    EXPECT_GT(f.dust, 0);
    EXPECT_TRUE(f.tracks);
    EXPECT_LT(f.distance, road.distance * 0.9f);
    EXPECT_GT(f.distance, 5.f) << "every bike still crosses it";
  }
}

// The soft-ground push is along the bike: riding south it holds the bike back exactly as riding
// north does (handed over unturned as a body-axis vector, it would push a south-bound bike on).
TEST_P(BikeInTheCity, SoftGroundHoldsBackWhicheverWayTheBikeRides) {
  float distance[2];
  for (int i = 0; i < 2; ++i) {
    CityRide r(GetParam());
    const content::GroundRect lot = CitySurfaces::DirtLot(r.Park());
    const float h = r.Kerb() + 0.05f;
    auto& c = i == 0 ? r.Spawn({lot.centre().x, h, lot.minZ + 3}, 0)
                     : r.Spawn({lot.centre().x, h, lot.maxZ - 3}, 180);
    r.Hold({}, 0.5);
    rt::Vector3 start = c.transform().position();
    r.Hold(kThrottle, 2.5);
    ASSERT_EQ(c.surfaceDetector->PresetUnder(*c.RearWheel)->SurfaceTagName, CitySurfaces::kDirt);
    rt::Vector3 d = c.transform().position() - start;
    distance[i] = std::hypot(d.x, d.z);
  }
  EXPECT_NEAR(distance[1], distance[0], 0.05f * distance[0]);
}

TEST_P(BikeInTheCity, RidesOverARampAndLandsOnBothWheels) {
  CityRide r(GetParam());
  ASSERT_FALSE(r.city.ramps.empty());
  const content::CityRamp& ramp = r.city.ramps.front();
  const rt::Vector3 up = rt::Quaternion::Euler({0, ramp.pose.yaw, 0}) * rt::Vector3::Forward();
  auto& c = r.Spawn(ramp.pose.position - up * 35.f + rt::Vector3{0, 0.05f, 0}, ramp.pose.yaw);
  r.Hold({}, 0.5);
  rt::Vector3 start = c.transform().position();
  float highest = 0;
  auto along = [&] { return rt::Vector3::Dot(c.transform().position() - start, up); };
  r.Drive([] { return kThrottle; },
          [&] {
            highest = std::max(highest, c.transform().position().y);
            return along() < 35.f + ramp.size.z + 6.f;
          },
          15);
  // Off the ramp's high end and down on the road again, upright and still riding.
  EXPECT_GE(along(), 35.f + ramp.size.z + 6.f);
  EXPECT_GT(highest, ramp.size.y * 0.8f);
  r.Hold({}, 1.5);
  EXPECT_TRUE(c.FrontWheel->m_isgrounded && c.RearWheel->m_isgrounded);
  EXPECT_LT(c.transform().position().y, 0.5f);
  EXPECT_LT(std::fabs(c.eulerz), 5.f);
  EXPECT_LT(std::fabs(c.eulerx), 5.f);
}

INSTANTIATE_TEST_SUITE_P(EveryBike, BikeInTheCity, ::testing::Range(0, content::BikeCount()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return ModelName(info.param);
                         });

}  // namespace
}  // namespace game
