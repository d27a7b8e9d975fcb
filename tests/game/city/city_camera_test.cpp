// The orbit cameras stay out of the city's buildings: every building's walls are on the layer
// the orbit tests, so a camera that would swing into one stops in front of its face.

#include <gtest/gtest.h>

#include "content/city/city_builder.h"
#include "content/city/city_physics.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "game/camera/third_person_player_camera1.h"

namespace content {
namespace {

bool Inside(const CityBuilding& b, rt::Vector3 p, float margin) {
  return std::fabs(p.x - b.base.x) < b.size.x / 2 + margin &&
         std::fabs(p.z - b.base.z) < b.size.z / 2 + margin && p.y > b.base.y - margin &&
         p.y < b.base.y + b.size.y + margin;
}

TEST(CityCameraTest, AnOrbitSwungIntoAnyBuildingStopsInFrontOfItsFace) {
  rt::PhysicsWorld world;
  rt::Engine engine;
  engine.AddSubsystem(world);
  const CityLayout city = CityLayout::Generate(CitySettings::Load());
  rt::SceneObject& root = CityBuilder::Build(city);
  CityPhysics::AddColliders(city, root);
  world.PhysicsStep(rt::kStepDelta);

  rt::SceneObject& target = rt::CreateObject("CameraTarget");
  for (bool onVehicle : {false, true}) {
    auto& cam = rt::CreateObject("ThirdView").Add<game::ThirdPersonPlayerCamera1>();
    cam.target = &target.transform();
    cam.isOnVehicle = onVehicle;
    int tried = 0;
    for (const CityBuilding& b : city.buildings) {
      for (float yaw : {0.f, 90.f, 180.f, 270.f}) {
        // The target 1.2 m out from the middle of a face, at head height; the orbit points
        // straight into the building.
        const rt::Vector3 dir = game::ThirdPersonPlayerCamera1::OrbitDirection(yaw, 0);
        const float half = std::fabs(dir.x) * b.size.x / 2 + std::fabs(dir.z) * b.size.z / 2;
        const rt::Vector3 centre = b.base + rt::Vector3{0, 1.5f, 0};
        const rt::Vector3 at = centre - dir * (half + 1.2f);
        bool clear = true;
        for (const CityBuilding& other : city.buildings) clear = clear && !Inside(other, at, 0.3f);
        if (!clear) continue;  // a face against a neighbour
        target.transform().SetPosition(at);
        cam.mouseX = yaw;
        cam.mouseY = 0;
        cam.OnAfterFrame();
        const rt::Vector3 p = cam.transform().position();
        ++tried;
        for (const CityBuilding& other : city.buildings) {
          ASSERT_FALSE(Inside(other, p, 0.15f))
              << "building at " << b.base.x << "," << b.base.z << " yaw " << yaw;
        }
      }
    }
    EXPECT_GT(tried, static_cast<int>(city.buildings.size()));
  }
}

}  // namespace
}  // namespace content
