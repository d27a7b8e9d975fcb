// Other riders in the real city: bikes of their own that never take over the player's bike,
// its phone or its fuel, some parked by the kerb and some riding the lanes with the traffic.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/city/city_layout.h"
#include "content/city/city_riders.h"
#include "content/data_files.h"
#include "content/scenes/scenes.h"
#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/services/services.h"
#include "engine/store/prefs.h"
#include "engine/store/store.h"
#include "engine/traffic/traffic_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/traffic/ai_bike_rider.h"
#include "game/ui/ui_manager.h"
#include "game/vehicle/current_bike.h"
#include "game/vehicle/ul_motor_cycle_control.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {
namespace {

// The City fixture brings up an in-memory store, the services, an engine with four subsystems and
// then the city scene, each step relying on the ones before it. Run moves game time forward, and
// the destructor clears the scene before taking the rest down. The first test needs none of this,
// as it works out the bike spots from the city's layout alone. The second plays the real scene: it
// notes where each rider's bike starts, lets the traffic run, compares each bike with its own
// start, and finally brings the player close to a parked one.
struct City {
  City() {
    rt::Log::SetEcho(false, false);
    rt::MainThread::Drain();
    store = rt::KeyValueStore::OpenInMemory();
    rt::Prefs::Use(store.get());
    rt::ServicesConfig config;
    config.contentDataDir = DELIVERY_CONTENT_DATA_DIR;
    rt::Services::Start(config);
    engine = std::make_unique<rt::Engine>();
    for (rt::Subsystem* s : std::vector<rt::Subsystem*>{&ui, &physics, &tweens, &animation}) {
      engine->AddSubsystem(*s);
    }
    content::RegisterScenes();
    engine->LoadSceneNow(content::kCityScene);
  }
  ~City() {
    engine->Clear();
    rt::MainThread::Drain();
    // The subsystems are declared after the engine, so plain member destruction would end them
    // before it. Resetting the engine here lets it go while the subsystems it was given still
    // exist.
    engine.reset();
    rt::Services::Shutdown();
    rt::MainThread::Drain();
    // Prefs holds a bare pointer to the store, so it has to let go before the members are
    // destroyed.
    rt::Prefs::Use(nullptr);
  }
  // Steps whole frames of 1/60 s until the game clock has moved on by the given seconds, so 0.5
  // takes about 30 frames. It ends only if game time advances.
  void Run(double seconds) {
    const double end = rt::Time::gameAsDouble() + seconds;
    while (rt::Time::gameAsDouble() < end) engine->Frame(1.0 / 60.0);
  }

  std::unique_ptr<rt::KeyValueStore> store;
  std::unique_ptr<rt::Engine> engine;
  rt::UiSystem ui;
  rt::PhysicsWorld physics;
  rt::TweenSystem tweens;
  rt::AnimationSystem animation;
};

TEST(CityRiders, SpotsKeepClearOfTheOrderPointsAndThePlayersStart) {
  const content::CityLayout city = content::CityLayout::Generate(content::CitySettings::Load());
  const auto parked = content::CityRiders::ParkedSpots(city);
  const auto riding = content::CityRiders::RidingSpots(city);
  EXPECT_EQ(static_cast<int>(parked.size()), city.settings.parkedBikes);
  EXPECT_EQ(static_cast<int>(riding.size()), city.settings.ridingBikes);
  for (const auto& s : parked) {
    for (const content::OrderPoint& p : city.restaurants)
      EXPECT_GE(rt::Vector3::Distance(s.pose.position, p.pose.position), 25.f);
    EXPECT_GE(rt::Vector3::Distance(s.pose.position, city.bikeStart.position), 25.f);
  }
  for (const auto& s : riding) {
    // The lane is an index into city.lanes, so the last valid one is the size less one.
    EXPECT_GE(s.lane, 0);
    EXPECT_LT(s.lane, static_cast<int>(city.lanes.size()));
  }
}

TEST(CityRiders, RideAndParkBesideThePlayersBikeWithoutTakingItOver) {
  City run;
  run.Run(0.5);
  CurrentBike* players = CurrentBike::Instance;
  ASSERT_NE(players, nullptr);
  ASSERT_NE(UIManager::Instance, nullptr);
  const float fuel = UIManager::Instance->gas;

  std::vector<AiBikeRider*> bikes = rt::FindAll<AiBikeRider>();
  // Six is the three riding and three parked bikes counted further down; the numbers have to
  // change together.
  ASSERT_EQ(bikes.size(), 6u);
  std::vector<rt::Vector3> start;
  for (AiBikeRider* b : bikes) {
    rt::SceneObject& o = b->object();
    SCOPED_TRACE(o.name());
    start.push_back(o.transform().position());
    // Nothing of the player's: no CurrentBike, no input bridge, no cameras, no phone.
    EXPECT_EQ(o.Get<CurrentBike>(), nullptr);
    EXPECT_EQ(o.Get<UL_MotorCycleControl>(), nullptr);
    EXPECT_TRUE(o.FindAllInChildren<rt::Camera>(true).empty());
    std::vector<std::string> names;
    // A lambda cannot name itself, so it receives itself as self to walk down the tree. The
    // written return type is needed because the body calls it before a type could be deduced.
    auto collect = [&](auto& self, const rt::Transform& t) -> void {
      for (const rt::Transform* c : t.children()) {
        names.push_back(c->object().name());
        self(self, *c);
      }
    };
    collect(collect, o.transform());
    for (const std::string& name : names) EXPECT_EQ(name.find("Phone"), std::string::npos) << name;
    EXPECT_EQ(o.transform().Find("LeftEntery"), nullptr) << "the player's bike's names";
    EXPECT_NE(o.tag(), "Bike");
    ESGrabVehicle* grab = o.Get<ESGrabVehicle>();
    ASSERT_NE(grab, nullptr);
    EXPECT_TRUE(grab->OwnedByAI);
    ASSERT_TRUE(grab->AiTransform);
    EXPECT_TRUE(grab->AiTransform->object().HasTag("AIRider"));
  }

  run.Run(25);  // the traffic starts after 3 s; the riders join it
  EXPECT_EQ(CurrentBike::Instance, players);
  EXPECT_FALSE(players->grab->OwnedByAI);
  EXPECT_NEAR(UIManager::Instance->gas, fuel, 0.01f);  // other riders burn none of the fuel
  int riding = 0, parked = 0;
  for (size_t k = 0; k < bikes.size(); ++k) {
    AiBikeRider* b = bikes[k];
    SCOPED_TRACE(b->object().name());
    ESGrabVehicle* grab = b->grab.get();
    ASSERT_NE(grab, nullptr);
    ASSERT_TRUE(grab->AiTransform) << "the rider is still with its bike";
    const rt::Vector3 at = b->transform().position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.z));
    EXPECT_NEAR(at.y, 0, 0.5f);
    EXPECT_TRUE(grab->AIGrab);
    if (b->riding) {
      ++riding;
      EXPECT_TRUE(b->placed);
      EXPECT_TRUE(grab->OnSit);
      // Of the 25 s about 22 remain once the traffic starts, so 40 m in a straight line asks for
      // an average of under 2 m/s and leaves room for stops.
      EXPECT_GT(rt::Vector3::Distance(at, start[k]), 40.f) << "it rides on";
      EXPECT_LT(rt::Vector3::Distance(grab->AiTransform->position(), at), 0.5f);
      EXPECT_TRUE(rt::TrafficSystem::Instance->network.IsValid(b->car->spot));
    } else {
      ++parked;
      EXPECT_LT(rt::Vector3::Distance(at, start[k]), 0.5f) << "it stays by the kerb";
      EXPECT_LT(std::fabs(grab->motorCycleController->eulerz), 10.f);
    }
  }
  EXPECT_EQ(riding, 3);
  EXPECT_EQ(parked, 3);

  // Near the player a parked bike wakes up: a body of its own again, still standing by the
  // kerb, its rider with it.
  AiBikeRider* near = nullptr;
  size_t which = 0;
  for (size_t k = 0; k < bikes.size() && !near; ++k) {
    // Both are set together so that which stays the index of this bike's place in start.
    if (!bikes[k]->riding) near = bikes[k], which = k;
  }
  ASSERT_NE(near, nullptr);
  EXPECT_FALSE(near->awake);
  rt::SceneObject* player = rt::FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  // The offset of 3.5 m and 4 m puts the player about 5.3 m from the bike, slightly above the
  // ground.
  run.engine->Teleport(*player, start[which] + rt::Vector3{3.5f, 0.15f, 4});
  run.Run(4);
  EXPECT_TRUE(near->awake);
  // A kinematic body is not moved by forces, so only with this off do the next two checks show the
  // bike standing under real physics.
  EXPECT_FALSE(near->object().Get<rt::Rigidbody>()->isKinematic);
  EXPECT_LT(rt::Vector3::Distance(near->transform().position(), start[which]), 0.5f);
  EXPECT_LT(std::fabs(near->grab->motorCycleController->eulerz), 10.f);
  EXPECT_TRUE(near->grab->AIGrab);
  EXPECT_EQ(CurrentBike::Instance, players);
}

}  // namespace
}  // namespace game
