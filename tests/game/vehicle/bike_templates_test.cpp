// The bike templates and their tuning: one template per catalogue bike, the named parts the
// rest of the game addresses by name, and the inspector paths scenarios read.

#include <gtest/gtest.h>

#include "content/bikes/bike_model.h"
#include "content/bikes/bike_templates.h"
#include "content/bikes/bike_tuning.h"
#include "content/data_files.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/inspect/paths.h"
#include "engine/json/document.h"
#include "engine/physics/physics.h"
#include "game/vehicle/current_bike.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "game/vehicle/ul_motor_cycle_gear_shift.h"

namespace game {
namespace {

// Ties the shipped catalogue to the compiled templates by position: entry i in BikeList must be
// template i and tuning i, so reordering one list without the others fails here.
TEST(BikeTemplates, OnePerCatalogueBikeWithItsModelKey) {
  auto catalogue = content::ReadDataFile("bikes.json");
  ASSERT_TRUE(catalogue);
  rt::json::Result doc = rt::json::Parse(*catalogue);
  ASSERT_TRUE(doc.ok());
  const auto& list = doc.value["BikeList"];
  // A fatal check, because the loop below uses catalogue positions as indexes into the templates
  // and tunings.
  ASSERT_EQ(content::BikeCount(), static_cast<int>(list.size()));
  for (size_t i = 0; i < list.size(); ++i) {
    std::string model = list[i]["Model"].get<std::string>();
    // Compares addresses, not contents: lookup by model key and lookup by index must reach the
    // same stored template.
    EXPECT_EQ(content::BikeTemplateByModel(model), &content::BikeTemplate(static_cast<int>(i)))
        << model;
    // The shop's speed figure is the bike's real top speed.
    EXPECT_FLOAT_EQ(content::BikeTunings()[i].MaxSpeed, list[i]["Speed"].get<float>()) << model;
  }
}

TEST(BikeTemplates, EveryBikeSpawnsWithItsPartsAndInspectorPaths) {
  // Declared before the engine, so it is destroyed after the engine it is registered with.
  rt::PhysicsWorld world;
  rt::Engine engine;
  engine.AddSubsystem(world);
  for (int i = 0; i < content::BikeCount(); ++i) {
    rt::SceneObject& bike = content::SpawnBike(i, {static_cast<float>(i) * 5.f, 0, 0});
    EXPECT_EQ(bike.tag(), "Bike");
    EXPECT_FLOAT_EQ(bike.transform().localScale().x, content::kBikeScale);
    for (const char* part : {"FrontWheel", "RearWheel", "BikeHead", "RearWheelMesh", "SwingArm",
                             "Body", "ExhaustFlame"}) {
      EXPECT_NE(bike.transform().Find(part), nullptr) << part;
    }
    rt::Transform* head = bike.transform().Find("BikeHead");
    // These parts are looked up from BikeHead, not from the bike's root.
    for (const char* part : {"FrontWheelMesh", "ThrottleGrip", "PhoneMount"}) {
      EXPECT_NE(head->Find(part), nullptr) << part;
    }
    // Each spawn takes over the shared instance even though the earlier bikes still exist, so
    // after the loop it refers to the last one.
    EXPECT_EQ(CurrentBike::Instance, bike.Get<CurrentBike>());
  }
  // The gearbox writes its cap into the controller during a frame, so the TopSpeed read below
  // needs this one: 180 / 6 = 30.
  engine.Frame(1.0 / 90.0);
  for (const char* path :
       {"CurrentBike.Instance.controller.CurrentSpeed", "CurrentBike.Instance.controller.TopSpeed",
        "CurrentBike.Instance.controller.FrontWheel.m_isgrounded",
        "CurrentBike.Instance.controller.RearWheel.wheelhit.distance",
        "CurrentBike.Instance.controller.surfaceDetector.SurfacePresets[0].SurfaceTagName",
        "@bike.UL_MotorCycleController.eulerz", "@bike.Ul_MotorCycleGearShift.CurrentGear",
        "@bike.Ul_BikeAudioSystem.currentPitch", "@FrontWheel.UL_BikeSkid.Callskid"}) {
    // Only the path's resolution is checked here, so renaming a component or field along it fails
    // with the reader's error text.
    rt::inspect::PathResult r = rt::inspect::Read(path);
    EXPECT_TRUE(r.ok) << path << ": " << r.error;
  }
  // The sport bike was spawned last: its gearbox caps first gear at a sixth of 180.
  EXPECT_NEAR(rt::inspect::Read("CurrentBike.Instance.controller.TopSpeed").value.get<float>(),
              30.f, 1e-3f);
}

TEST(BikeTuning, BrokenFilesFallBackWithAnErrorLine) {
  rt::Log::StartCapture();
  // Valid JSON of the wrong type: a number where the list belongs yields one default bike, not an
  // empty list.
  auto bikes = content::ParseBikeTunings("{\"bikes\": 3}");
  ASSERT_EQ(bikes.size(), 1u);
  EXPECT_EQ(bikes[0].model, "street");
  // Here the entry is kept and its bad fields are repaired: the vectors are filled to three
  // elements and the negative mass becomes positive.
  auto shortVectors = content::ParseBikeTunings(
      R"({"bikes": [{"model": "odd", "mass": -1, "inertia": [1], "centerOfMass": []}]})");
  ASSERT_EQ(shortVectors.size(), 1u);
  EXPECT_EQ(shortVectors[0].inertia.size(), 3u);
  EXPECT_EQ(shortVectors[0].centerOfMass.size(), 3u);
  EXPECT_GT(shortVectors[0].mass, 0.f);
  auto presets = content::ParseSurfaceTunings("not json");
  ASSERT_EQ(presets.size(), 1u);
  EXPECT_EQ(presets[0].SurfaceTagName, "Untagged");
  // The minimum covers all three parses together, and a captured line at any other level fails the
  // check below.
  EXPECT_GE(rt::Log::Captured().size(), 4u);
  for (const rt::LogLine& line : rt::Log::Captured()) EXPECT_EQ(line.level, rt::LogLevel::Error);
  rt::Log::StopCapture();
}

}  // namespace
}  // namespace game
