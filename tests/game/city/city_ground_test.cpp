#include <gtest/gtest.h>

#include "content/city/city_builder.h"
#include "content/city/city_physics.h"
#include "content/city/city_places.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"

namespace content {
namespace {

// Wheel rays (1.5 m, straight down, from up to 1.2 m above the surface) anywhere on the city's
// streets and pavements: every one must find the surface, to the centimetre, or a suspension
// reads the error as travel and the bike jitters or drops.
TEST(CityGroundTest, TwentyThousandWheelRaysAllHitTheStreetOrPavementWithinACentimetre) {
  rt::PhysicsWorld world;
  rt::Engine engine;
  engine.AddSubsystem(world);
  const CityLayout city = CityLayout::Generate(CitySettings::Load());
  rt::SceneObject& root = CityBuilder::Build(city);
  CityPhysics::AddColliders(city, root);
  world.PhysicsStep(rt::kStepDelta);

  auto nearRamp = [&](float x, float z) {
    for (const CityRamp& r : city.ramps) {
      const float reach = std::max(r.size.x, r.size.z) * 0.5f + 1.f;
      if (std::fabs(x - r.pose.position.x) < reach && std::fabs(z - r.pose.position.z) < reach) {
        return true;
      }
    }
    return false;
  };
  const uint32_t wheelMask = rt::Layers::kDefaultRaycastLayers & ~(1u << CityPlaces::kWallLayer);
  rt::Random::InitState(19);
  int rays = 0, misses = 0, off = 0;
  while (rays < 20000) {
    const float x = rt::Random::Range(-city.extent, city.extent);
    const float z = rt::Random::Range(-city.extent, city.extent);
    if (nearRamp(x, z)) continue;
    float surface = 0;
    bool park = false;
    for (const CityBlock& b : city.blocks) {
      if (!b.outer.Contains(x, z)) continue;
      surface = city.settings.kerbHeight;
      park = b.kind == BlockKind::Park;
    }
    if (park) continue;  // lawns and paths lie a few centimetres above the slab
    const float height = rt::Random::Range(0.05f, 1.2f);
    ++rays;
    rt::RaycastHit hit;
    if (!rt::Physics::Raycast({x, surface + height, z}, rt::Vector3::Down(), hit, 1.5f,
                              wheelMask)) {
      ++misses;
      continue;
    }
    if (std::fabs(hit.distance - height) > 0.01f) ++off;
  }
  EXPECT_EQ(misses, 0);
  EXPECT_EQ(off, 0);
}

}  // namespace
}  // namespace content
