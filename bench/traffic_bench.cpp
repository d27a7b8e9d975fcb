// Traffic cars on the physics layer against the same cars in bare Bullet, in one process: N
// cars (a box body on four ray-cast wheels, driven and steered along straight lanes) on a
// plane, one 0.02 s step each. The engine's cars are the traffic kit's own (TrafficCar on
// WheelColliders, with their lane logic); the raw twin is Bullet's own ray-cast vehicle, as its
// users drive it. Both stand on one static plane, as the city's street is one: the same four
// rays per car meet the same shape, so the figures compare the layers and not the grounds.
//
//   traffic_bench --benchmark_format=json

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/plane_collider.h"
#include "engine/traffic/traffic_system.h"

namespace {

using namespace rt;

constexpr int kWarmUpSteps = 100;
constexpr float kLaneGap = 6.f;
constexpr float kMass = 1200.f;
constexpr float kWheelRadius = 0.34f;

// Cars cruise at this speed, m/s, on one lane each, side by side, long enough that nobody
// reaches its end within a run.
constexpr float kCruise = 12.f;
constexpr float kLaneLength = 2000.f;
// Cars past this point are moved back by kRewind metres (outside the timing), so a long run
// never reaches the lanes' ends.
constexpr float kRewindAt = 600.f;
constexpr float kRewind = 1400.f;
// Steps between two looks for cars to move back: a car covers 120 m in them at most, so none
// ever reaches its lane's end (where it would leave the traffic).
constexpr int kRewindSteps = 500;
Vector3 LaneStart(int i) {
  return {static_cast<float>(i) * kLaneGap, 0, -kLaneLength / 2};
}

// --- the engine's cars -------------------------------------------------------------------------

void BuildCar(SceneObject& root) {
  root.SetTag("AIVehicle");
  auto& rb = root.Add<Rigidbody>();
  rb.mass = kMass;
  rb.centerOfMass = {0, 0.5f, 0};
  rb.angularDrag = 0.8f;
  rb.sleepThreshold = 0;
  auto& box = root.Add<BoxCollider>();
  box.center = {0, 1.0f, 0};
  box.size = {1.7f, 1.1f, 4.f};
  auto& car = root.Add<TrafficCar>();
  car.maxSpeed = kCruise;
  Ref<WheelCollider>* slots[] = {&car.frontLeft, &car.frontRight, &car.rearLeft, &car.rearRight};
  int n = 0;
  for (float z : {1.3f, -1.3f}) {
    for (float x : {-0.78f, 0.78f}) {
      SceneObject& w = CreateObject("Wheel", &root.transform());
      w.transform().SetLocalPosition({x, 0.44f, z});
      auto& wheel = w.Add<WheelCollider>();
      wheel.radius = kWheelRadius;
      wheel.suspensionDistance = 0.2f;
      wheel.suspensionSpring = {40000, 4500, 0.5f};
      *slots[n++] = &wheel;
    }
  }
  car.motorTorque = 660;
}

struct EngineCars {
  PhysicsWorld world;
  Engine engine;
  TrafficSystem* system = nullptr;

  explicit EngineCars(int n) {
    engine.AddSubsystem(world);
    CreateObject("Ground").Add<PlaneCollider>();
    system = &CreateObject("TrafficSystem").Add<TrafficSystem>();
    system->vehicleTemplates = {{"Car", BuildCar}};
    system->physicsDistance = 1e6f;
    system->despawnDistance = 1e6f;
    for (int i = 0; i < n; ++i) {
      system->network.lanes.push_back({{LaneStart(i), LaneStart(i) + Vector3{0, 0, kLaneLength}}});
    }
    system->network.Build();
    for (int i = 0; i < n; ++i) system->SpawnCar({i, 0}, 0, 0, false);
    for (int s = 0; s < kWarmUpSteps; ++s) engine.Frame(kStepDelta);
  }
};

// --- the raw cars --------------------------------------------------------------------------------

struct RawCars {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btStaticPlaneShape plane{btVector3(0, 1, 0), 0};
  btBoxShape chassisBox{btVector3(0.85f, 0.55f, 2.f)};
  btCompoundShape chassis;
  std::unique_ptr<btRigidBody> ground;
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
  btRaycastVehicle::btVehicleTuning tuning;

  explicit RawCars(int n) {
    world.setGravity(btVector3(0, -9.81f, 0));
    ground = std::make_unique<btRigidBody>(0.f, nullptr, &plane);
    world.addRigidBody(ground.get());
    btTransform local;
    local.setIdentity();
    local.setOrigin(btVector3(0, 0.5f, 0));  // box centre 1.0 above the origin, origin 0.5 below
    chassis.addChildShape(local, &chassisBox);
    raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    tuning.m_suspensionStiffness = 40000.f / kMass * 4.f;
    tuning.m_suspensionDamping = 2.f;
    tuning.m_suspensionCompression = 2.f;
    tuning.m_maxSuspensionTravelCm = 20;
    for (int i = 0; i < n; ++i) {
      btVector3 inertia;
      chassis.calculateLocalInertia(kMass, inertia);
      btTransform start;
      start.setIdentity();
      const Vector3 p = LaneStart(i);
      start.setOrigin(btVector3(p.x, 0.5f, p.z));
      btRigidBody::btRigidBodyConstructionInfo info(kMass, nullptr, &chassis, inertia);
      info.m_startWorldTransform = start;
      auto body = std::make_unique<btRigidBody>(info);
      body->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(body.get());
      auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), raycaster.get());
      vehicle->setCoordinateSystem(0, 1, 2);
      for (float z : {1.3f, -1.3f}) {
        for (float x : {-0.78f, 0.78f}) {
          vehicle->addWheel(btVector3(x, -0.06f, z), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.2f,
                            kWheelRadius, tuning, z > 0);
        }
      }
      world.addVehicle(vehicle.get());
      bodies.push_back(std::move(body));
      vehicles.push_back(std::move(vehicle));
    }
    for (int s = 0; s < kWarmUpSteps; ++s) Step();
  }

  ~RawCars() {
    for (auto& v : vehicles) world.removeVehicle(v.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeRigidBody(ground.get());
  }

  void Step() {
    for (auto& v : vehicles) {
      // The same cruise control the kit's cars keep: throttle below the cruising speed.
      const float force = v->getCurrentSpeedKmHour() / 3.6f < kCruise ? 1900.f : 0.f;
      v->applyEngineForce(force, 2);
      v->applyEngineForce(force, 3);
      v->setSteeringValue(0.f, 0);
      v->setSteeringValue(0.f, 1);
    }
    world.stepSimulation(kStepDelta, 0, kStepDelta);
  }
};

void BM_TrafficScaleEngine(benchmark::State& state) {
  EngineCars cars(static_cast<int>(state.range(0)));
  int64_t steps = 0;
  for (auto _ : state) {
    cars.engine.Frame(kStepDelta);
    if (++steps % kRewindSteps == 0) {
      state.PauseTiming();
      for (const Ref<TrafficCar>& car : cars.system->cars()) {
        Transform& t = car->transform();
        if (t.position().z > kRewindAt) t.SetPosition(t.position() - Vector3{0, 0, kRewind});
      }
      state.ResumeTiming();
    }
  }
  state.counters["cars"] = static_cast<double>(cars.system->cars().size());
}

void BM_TrafficScaleRaw(benchmark::State& state) {
  RawCars cars(static_cast<int>(state.range(0)));
  int64_t steps = 0;
  for (auto _ : state) {
    cars.Step();
    if (++steps % kRewindSteps == 0) {
      state.PauseTiming();
      for (auto& body : cars.bodies) {
        btTransform t = body->getWorldTransform();
        if (t.getOrigin().z() > kRewindAt) {
          t.getOrigin().setZ(t.getOrigin().z() - kRewind);
          body->setWorldTransform(t);
        }
      }
      state.ResumeTiming();
    }
  }
  state.counters["cars"] = static_cast<double>(cars.vehicles.size());
}

BENCHMARK(BM_TrafficScaleEngine)
    ->Name("BM_TrafficScale/engine")
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrafficScaleRaw)
    ->Name("BM_TrafficScale/raw")
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
