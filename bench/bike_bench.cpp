// The motorbike's cost per physics step: the input bridge, the controller (drive, steering,
// drift, brakes, lean and caps) and the two wheel units with their rays, measured apart from
// Bullet's own step, which runs in the same loop and is reported beside it.
//
//   bike_bench --benchmark_format=json
//
// The ground is a flat street block with kerbs and parked boxes around the bike, so the wheel
// rays query a broadphase with some content in it.

#include <benchmark/benchmark.h>

#include <chrono>

#include "content/bikes/bike_templates.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "game/vehicle/ul_motor_cycle_control.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "game/vehicle/ul_suspension.h"

namespace {

struct BikeScene {
  rt::PhysicsWorld world;
  rt::Engine engine;
  game::UL_MotorCycleControl* bridge = nullptr;
  game::UL_MotorCycleController* controller = nullptr;
  game::Ul_Suspension* front = nullptr;
  game::Ul_Suspension* rear = nullptr;

  /// Puts the bike back at its start, at rest, every few hundred steps so it never leaves the
  /// block.
  void KeepOnTheBlock(int64_t step) {
    if (step % 400 != 0) return;
    rt::SceneObject& bike = controller->object();
    bike.transform().SetRotation(rt::Quaternion::Identity());
    engine.Teleport(bike, {0, 0.05f, -100});
  }

  BikeScene() {
    engine.AddSubsystem(world);
    rt::SceneObject& ground = rt::CreateObject("Ground");
    ground.SetTag("Road");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.Add<rt::BoxCollider>().size = {800, 1, 800};
    for (int i = 0; i < 40; ++i) {
      rt::SceneObject& box = rt::CreateObject("Block");
      float x = static_cast<float>((i % 8) * 30 - 105);
      float z = static_cast<float>((i / 8) * 30 - 60);
      box.transform().SetPosition({x, 4, z});
      box.Add<rt::BoxCollider>().size = {12, 8, 12};
    }
    rt::SceneObject& bike = content::SpawnBike(2, {0, 0, -100});
    bridge = bike.Get<game::UL_MotorCycleControl>();
    controller = bike.Get<game::UL_MotorCycleController>();
    front = controller->FrontWheel.get();
    rear = controller->RearWheel.get();
    // Settle, then roll at a steady pace with a little steering so every branch of the lean
    // work runs; the bridge is left out of the frame so the benchmark sets the request.
    bridge->SetEnabled(false);
    for (int f = 0; f < 90; ++f) engine.Frame(1.0 / 90.0);
    controller->Accel = 1;
    controller->Lerp = 0.3f;
  }
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// One bike step without Bullet: bridge, controller, both wheels. Bullet's step runs after it
// in the same loop (untimed here, reported as bullet_us).
void BM_BikeStep(benchmark::State& state) {
  BikeScene s;
  double bullet = 0;
  int64_t steps = 0;
  for (auto _ : state) {
    s.KeepOnTheBlock(steps);
    auto t0 = Clock::now();
    s.bridge->OnStep();
    s.controller->Accel = 1;
    s.controller->Lerp = (steps / 100) % 2 ? 0.3f : -0.3f;
    s.controller->OnStep();
    s.front->OnStep();
    s.rear->OnStep();
    auto t1 = Clock::now();
    s.world.PhysicsStep(rt::kStepDelta);
    auto t2 = Clock::now();
    state.SetIterationTime(Seconds(t0, t1));
    bullet += Seconds(t1, t2);
    ++steps;
  }
  state.counters["bullet_us"] = benchmark::Counter(bullet * 1e6 / static_cast<double>(steps));
  state.counters["speed_units"] = s.controller->CurrentSpeed;
}
BENCHMARK(BM_BikeStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same loop timing Bullet's step alone, for the ratio on a noisy machine.
void BM_BikeBulletStep(benchmark::State& state) {
  BikeScene s;
  int64_t steps = 0;
  for (auto _ : state) {
    s.KeepOnTheBlock(steps);
    s.bridge->OnStep();
    s.controller->Accel = 1;
    s.controller->Lerp = (steps / 100) % 2 ? 0.3f : -0.3f;
    s.controller->OnStep();
    s.front->OnStep();
    s.rear->OnStep();
    auto t1 = Clock::now();
    s.world.PhysicsStep(rt::kStepDelta);
    state.SetIterationTime(Seconds(t1, Clock::now()));
    ++steps;
  }
}
BENCHMARK(BM_BikeBulletStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
