#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/traffic/traffic_system.h"
#include "tests/engine/physics/physics_fixture.h"

namespace rt {
namespace {

// A plain car: a box body on four wheel colliders, as the city's cars are built.
void BuildCar(SceneObject& root) {
  root.SetTag("AIVehicle");
  auto& rb = root.Add<Rigidbody>();
  rb.mass = 1200;
  rb.centerOfMass = {0, 0.5f, 0};
  rb.angularDrag = 0.8f;
  auto& box = root.Add<BoxCollider>();
  box.center = {0, 1.0f, 0};
  box.size = {1.7f, 1.1f, 4.f};
  auto& car = root.Add<TrafficCar>();
  Ref<WheelCollider>* slots[] = {&car.frontLeft, &car.frontRight, &car.rearLeft, &car.rearRight};
  int n = 0;
  for (float z : {1.3f, -1.3f}) {
    for (float x : {-0.78f, 0.78f}) {
      SceneObject& w = CreateObject("Wheel", &root.transform());
      w.transform().SetLocalPosition({x, 0.44f, z});
      auto& wheel = w.Add<WheelCollider>();
      wheel.radius = 0.34f;
      wheel.suspensionDistance = 0.2f;
      wheel.suspensionSpring = {40000, 4500, 0.5f};
      *slots[n++] = &wheel;
    }
  }
  car.motorTorque = 660;
  car.brakeTorque = 2600;
}

// One long street along +z with a crossing at z = 100, a crossing street along +x through it.
class TrafficTest : public PhysicsFixture {
 protected:
  TrafficTest() {
    Box("Ground", {0, -0.5f, 0}, {600, 1, 600}, false);
    SceneObject& o = CreateObject("TrafficSystem");
    system = &o.Add<TrafficSystem>();
    system->network.lanes = {{{{0, 0, 0}, {0, 0, 100}, {0, 0, 200}}},
                             {{{0, 0, 200}, {0, 0, 100}, {0, 0, 0}}},
                             {{{-100, 0, 100}, {0, 0, 100}, {100, 0, 100}}}};
    system->network.junctions = {{0, 0, 100}};
    system->vehicleTemplates = {{"Car", BuildCar}};
    system->physicsDistance = 1000;  // every car drives physically unless a test says otherwise
    system->network.Build();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kStepDelta);
  }

  TrafficSystem* system = nullptr;
};

TEST_F(TrafficTest, JunctionsOfferEveryWayOnButBack) {
  const TrafficNetwork& n = system->network;
  std::vector<LaneSpot> next;
  n.NextSpots({0, 0}, next);  // northbound, arriving at the crossing
  EXPECT_EQ(next, (std::vector<LaneSpot>{{0, 1}, {2, 1}}));
  n.NextSpots({0, 1}, next);  // the lane's end lies outside any junction
  EXPECT_TRUE(next.empty());
  n.NextSpots({2, 1}, next);
  EXPECT_TRUE(next.empty());
  EXPECT_EQ(TrafficNetwork::AxisOf({0, 0, -1}), 0);
  EXPECT_EQ(TrafficNetwork::AxisOf({1, 0, 0.2f}), 1);
  EXPECT_FALSE(n.IsValid({0, 2}));
  EXPECT_EQ(n.JunctionAtEnd({0, 0}), 0);
  EXPECT_EQ(n.JunctionAtEnd({0, 1}), -1);
}

TEST_F(TrafficTest, ACarWaitsAtRedAndGoesOnGreen) {
  SceneObject& light = CreateObject("Light");
  auto& signal = light.Add<TrafficSignal>();
  signal.junction = 0;
  signal.axis = 0;
  signal.state = SignalState::Stop;
  system->AddSignal(signal);
  TrafficCar* car = system->SpawnCar({0, 0}, 30, 0, false);
  ASSERT_NE(car, nullptr);
  Frames(50 * 20);
  const float z = car->transform().position().z;
  // Bumper at the line: 8 m before the crossing's centre, the car's half length behind it.
  EXPECT_LT(z, 100 - car->stopLineOffset - car->halfLength + 0.6f);
  EXPECT_GT(z, 100 - car->stopLineOffset - car->halfLength - 2.5f);
  EXPECT_LT(std::fabs(car->speed), 0.3f);
  EXPECT_TRUE(car->heldByLight);
  EXPECT_NEAR(car->transform().position().x, 0, 0.3f);

  signal.state = SignalState::Go;
  Frames(50 * 8);
  EXPECT_GT(car->transform().position().z, 100);
  EXPECT_FALSE(car->heldByLight);
}

TEST_F(TrafficTest, ACarStopsBehindWhatIsInItsWay) {
  struct Case {
    const char* what;
    bool dynamic;
    bool trigger;
    const char* tag;
    bool stops;
  };
  const Case cases[] = {
      {"a body", true, false, "", true},
      {"a person's trigger", false, true, "Walker", true},
      {"the player on foot", false, false, "Player", true},
      {"a static post", false, false, "", false},
      {"an untagged trigger", false, true, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // What is not an obstacle stands at the edge of the car's corridor, clear of its body.
    SceneObject& thing = c.stops ? Box("Thing", {0, 0.9f, 60}, {1, 1.8f, 1}, c.dynamic, 80)
                                 : Box("Thing", {0.98f, 0.9f, 60}, {0.1f, 1.8f, 1}, false);
    thing.SetTag(c.tag);
    thing.Get<BoxCollider>()->isTrigger = c.trigger;
    Ref<TrafficCar> car = system->SpawnCar({0, 0}, 20, 0, false);
    ASSERT_TRUE(car);
    Frames(50 * 12);
    ASSERT_TRUE(car);
    const float gapToThing = 60 - 0.5f - (car->transform().position().z + car->halfLength);
    if (c.stops) {
      EXPECT_GT(gapToThing, 0.5f);
      EXPECT_LT(gapToThing, 5.f);
      EXPECT_LT(std::fabs(car->speed), 0.3f);
    } else {
      EXPECT_GT(car->transform().position().z, 62);
    }
    Destroy(&thing);
    Destroy(car.get() ? &car->object() : nullptr);
    Frames(1);
  }
}

TEST_F(TrafficTest, SpawnsAroundThePlayerUpToTheLimitAndRemovesFarCars) {
  SceneObject& player = CreateObject("Player");
  player.SetTag("Player");
  player.transform().SetPosition({0, 0, 100});
  system->maxVehiclesNearPlayer = 3;
  system->spawnMin = 30;
  system->spawnMax = 95;
  system->spawnClearance = 5;
  system->spawnInterval = 0.1f;
  Frames(10);
  EXPECT_EQ(system->activeVehicles, 0);  // nothing before the loading starts
  system->StartLoadingCars(DrivingSide::Right);
  Frames(50 * 10);
  EXPECT_EQ(system->activeVehicles, 3);
  for (const Ref<TrafficCar>& car : system->cars()) {
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->object().HasTag("AIVehicle"));
    EXPECT_TRUE(std::isfinite(car->transform().position().z));
  }

  // A car the game switches off is retired, and a new one takes its place.
  Ref<TrafficCar> retired = system->cars()[0];
  retired->object().SetActive(false);
  Frames(2);
  EXPECT_FALSE(retired);
  Frames(50);
  EXPECT_EQ(system->activeVehicles, 3);

  // Far from every lane, nothing spawns and what was there is removed.
  player.transform().SetPosition({290, 0, 290});
  Frames(50 * 2);
  EXPECT_EQ(system->activeVehicles, 0);
  EXPECT_TRUE(system->cars().empty());
}

TEST_F(TrafficTest, FarCarsGlideAndDriveAgainWhenThePlayerComesNear) {
  SceneObject& player = CreateObject("Player");
  player.SetTag("Player");
  player.transform().SetPosition({0, 0, -20});
  system->physicsDistance = 40;
  system->despawnDistance = 500;
  TrafficCar* car = system->SpawnCar({2, 0}, 10, 5, true);
  ASSERT_NE(car, nullptr);
  Frames(50 * 4);
  EXPECT_TRUE(car->kinematicMode);
  EXPECT_GT(car->transform().position().x, -85);
  EXPECT_NEAR(car->transform().position().z, 100, 0.2f);
  EXPECT_FALSE(car->frontLeft->enabled());

  player.transform().SetPosition(car->transform().position() + Vector3{0, 0, -20});
  Frames(50 * 4);
  EXPECT_FALSE(car->kinematicMode);
  EXPECT_TRUE(car->frontLeft->isGrounded);
  EXPECT_GT(car->speed, 3.f);
  EXPECT_NEAR(car->transform().position().y, 0, 0.3f);
}

TEST_F(TrafficTest, LeftHandTrafficDrivesTheLanesBackwards) {
  system->StartLoadingCars(DrivingSide::Left);
  EXPECT_EQ(system->network.lanes[0].points.front().z, 200);
  std::vector<LaneSpot> next;
  system->network.NextSpots({0, 0}, next);  // southbound now, arriving at the crossing
  EXPECT_EQ(next.size(), 2u);
}

// A crossing at the origin of two-lane streets: northbound and southbound along z, westbound
// along x, kept to the right; the cars glide so every run is the same.
class YieldTest : public PhysicsFixture {
 protected:
  YieldTest() {
    Box("Ground", {0, -0.5f, 0}, {400, 1, 400}, false);
    SceneObject& o = CreateObject("TrafficSystem");
    system = &o.Add<TrafficSystem>();
    system->network.lanes = {{{{1.75f, 0, -150}, {1.75f, 0, 0}, {1.75f, 0, 150}}},      // north
                             {{{-1.75f, 0, 150}, {-1.75f, 0, 0}, {-1.75f, 0, -150}}},   // south
                             {{{150, 0, 1.75f}, {0, 0, 1.75f}, {-150, 0, 1.75f}}},      // west
                             {{{-150, 0, -1.75f}, {0, 0, -1.75f}, {150, 0, -1.75f}}}};  // east
    system->network.junctions = {{0, 0, 0}};
    system->network.junctionRadius = 6;
    system->vehicleTemplates = {{"Car", BuildCar}};
    system->physicsDistance = 0;
    system->network.Build();
  }
  TrafficCar* Car(LaneSpot on, float along, float speed, LaneSpot then) {
    TrafficCar* car = system->SpawnCar(on, along, speed, true);
    car->nextSpot = then;
    return car;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kStepDelta);
  }
  TrafficSystem* system = nullptr;
};

TEST_F(YieldTest, ACarTurningAcrossTheOncomingLaneWaitsUntilItIsClear) {
  constexpr LaneSpot kNorthIn{0, 0}, kNorthOut{0, 1}, kSouthIn{1, 0}, kSouthOut{1, 1},
      kWestOut{2, 1}, kEastOut{3, 1};
  enum class Coming { Nothing, Car, Bike };
  struct Case {
    const char* what;
    LaneSpot turn;          // where the northbound car goes from the crossing
    Coming oncoming;        // what comes at it along the southbound lane
    LaneSpot oncomingNext;  // where an oncoming car goes
    bool waits;
  };
  const Case cases[] = {
      {"left across a car coming straight on", kWestOut, Coming::Car, kSouthOut, true},
      {"left across a bike coming straight on", kWestOut, Coming::Bike, {}, true},
      {"left with nothing coming", kWestOut, Coming::Nothing, {}, false},
      {"right, crossing nobody's way", kEastOut, Coming::Car, kSouthOut, false},
      {"straight on", kNorthOut, Coming::Car, kSouthOut, false},
      {"left while the other car turns left too", kWestOut, Coming::Car, kEastOut, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The turning car reaches its line after about 4 s, what comes the other way reaches the
    // crossing after about 5 s at 9 m/s.
    Ref<TrafficCar> turning = Car(kNorthIn, 150 - 30, 6, c.turn);
    Ref<TrafficCar> car =
        c.oncoming == Coming::Car ? Car(kSouthIn, 150 - 50, 9, c.oncomingNext) : nullptr;
    Ref<SceneObject> bike;
    if (c.oncoming == Coming::Bike) {
      bike = &Box("Bike", {-1.75f, 0.8f, 50}, {0.4f, 1, 1.8f}, true, 200);
      bike->Get<Rigidbody>()->useGravity = false;
      bike->Get<Rigidbody>()->velocity = {0, 0, -9};
    }
    auto otherZ = [&] {
      if (car) return car->transform().position().z;
      if (bike) return bike->transform().position().z;
      return -1e6f;
    };
    ASSERT_TRUE(turning);
    bool waited = false;
    float furthestBeforeTheOther = -1e6f;  // the turning car's z while the other is still coming
    for (int i = 0; i < 50 * 8; ++i) {
      Frames(1);
      if (turning->yielding && std::fabs(turning->speed) < 0.2f) waited = true;
      if (otherZ() > 0) {
        furthestBeforeTheOther =
            std::max(furthestBeforeTheOther, turning->transform().position().z);
      }
    }
    EXPECT_EQ(waited, c.waits);
    // A waiting car keeps behind its line until the other has gone by.
    if (c.waits) {
      EXPECT_LT(furthestBeforeTheOther, -9.f);
    }
    // Either way it is on its new street in the end.
    Frames(50 * 8);
    ASSERT_TRUE(turning);
    EXPECT_EQ(turning->spot.lane, c.turn.lane);
    EXPECT_FALSE(turning->yielding);
    Destroy(&turning->object());
    if (car) Destroy(&car->object());
    if (bike) Destroy(bike.get());
    Frames(1);
  }
}

}  // namespace
}  // namespace rt
