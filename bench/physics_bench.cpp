// The physics layer against bare Bullet, in the same process and on the same scene
// (tests/engine/physics/reference_scene.h): one 0.02 s step with the 60 boxes driven and the
// probe's two rays, and single closest-hit rays.
//
//   physics_bench --benchmark_format=json

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/reference_scene.h"

namespace {

using namespace rt;

constexpr int kWarmUpSteps = 100;

// Street furniture outside the ring: small static boxes that never move, as a city has.
constexpr int kManyProps = 2000;
Vector3 PropPosition(int i) {
  return {-150.f + static_cast<float>(i % 50) * 6.f, 0.5f, 60.f + static_cast<float>(i / 50) * 2.f};
}
Vector3 PropSize() {
  return {0.5f, 1.f, 0.5f};
}

// --- the scene in bare Bullet ---------------------------------------------------------------

struct RawScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> moving;
  btRigidBody* probe = nullptr;

  btRigidBody* Add(Vector3 pos, Vector3 size, float mass) {
    auto shape = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform.setOrigin(btVector3(pos.x, pos.y, pos.z));
    info.m_angularDamping = 0.05f;
    auto body = std::make_unique<btRigidBody>(info);
    world.addRigidBody(body.get());
    shapes.push_back(std::move(shape));
    bodies.push_back(std::move(body));
    return bodies.back().get();
  }

  explicit RawScene(int props = 0, bool planeGround = false) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static objects never move: the best bare-Bullet setting, which the engine uses too.
    world.setForceUpdateAllAabbs(false);
    if (planeGround) {
      auto plane = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.f);
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, plane.get());
      auto body = std::make_unique<btRigidBody>(info);
      world.addRigidBody(body.get());
      shapes.push_back(std::move(plane));
      bodies.push_back(std::move(body));
    } else {
      Add({0, -0.5f, 0}, {200, 1, 200}, 0);
    }
    for (int i = 0; i < props; ++i) Add(PropPosition(i), PropSize(), 0);
    for (int i = 0; i < reference::kStaticBoxes; ++i) {
      Add(reference::StaticBoxPosition(i), reference::StaticBoxSize(), 0);
    }
    for (int i = 0; i < reference::kMovingBoxes; ++i) {
      moving.push_back(
          Add(reference::MovingBoxPosition(i), reference::MovingBoxSize(), reference::kBoxMass));
    }
    probe = Add(reference::ProbePosition(), reference::ProbeSize(), 200);
  }

  ~RawScene() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }

  int Drive() {
    for (btRigidBody* b : moving) {
      const btVector3& p = b->getWorldTransform().getOrigin();
      const btVector3& v = b->getLinearVelocity();
      Vector3 f = reference::DriveForce({p.x(), p.y(), p.z()}, {v.x(), v.y(), v.z()});
      b->activate();
      b->applyCentralForce(btVector3(f.x, f.y, f.z));
    }
    int hits = 0;
    const btTransform& t = probe->getWorldTransform();
    btVector3 f = t.getBasis().getColumn(2);
    for (float side : {-0.9f, 0.9f}) {
      btVector3 from = t.getOrigin() + f * side;
      btVector3 to = from + btVector3(0, -1.5f, 0);
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      world.rayTest(from, to, cb);
      if (cb.hasHit()) ++hits;
    }
    return hits;
  }

  void Step() { world.stepSimulation(kStepDelta, 0, kStepDelta); }
};

// --- the scene through the engine -----------------------------------------------------------

struct EngineScene {
  PhysicsWorld physics;
  Engine engine;
  std::vector<Rigidbody*> moving;
  Rigidbody* probe = nullptr;

  explicit EngineScene(int props = 0, bool planeGround = false) {
    reference::Build(moving, probe, planeGround);
    for (int i = 0; i < props; ++i) {
      SceneObject& o = CreateObject("Prop");
      o.transform().SetPosition(PropPosition(i));
      o.Add<BoxCollider>().size = PropSize();
    }
  }
  int Drive() { return reference::Drive(moving, *probe); }
  void Step() { physics.PhysicsStep(kStepDelta); }
};

template <class Scene>
void PhysicsStep(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < kWarmUpSteps; ++i) {
    scene.Drive();
    scene.Step();
  }
  int hits = 0;
  for (auto _ : state) {
    hits += scene.Drive();
    scene.Step();
  }
  benchmark::DoNotOptimize(hits);
  state.counters["ray_hits_per_step"] =
      benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}

// A short ray down onto the ground (1.5 m) and a long one across the whole ring that ends on
// the ground at its far side (108 m), as the platform baseline measures them.
template <bool kPlaneGround>
void RaycastEngine(benchmark::State& state) {
  EngineScene scene(0, kPlaneGround);
  scene.Step();
  const float length = static_cast<float>(state.range(0)) / 10.f;
  const Vector3 from = length < 10 ? Vector3{0, 0.7f, 30} : Vector3{-54, 2.5f, 0.5f};
  const Vector3 dir = length < 10 ? Vector3::Down() : Vector3{108, -2.4f, 0}.Normalized();
  RaycastHit hit;
  int hits = 0;
  for (auto _ : state) {
    if (Physics::Raycast(from, dir, hit, length)) ++hits;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

template <bool kPlaneGround>
void RaycastRaw(benchmark::State& state) {
  RawScene scene(0, kPlaneGround);
  scene.Step();
  const float length = static_cast<float>(state.range(0)) / 10.f;
  const btVector3 from = length < 10 ? btVector3(0, 0.7f, 30) : btVector3(-54, 2.5f, 0.5f);
  const btVector3 dir = length < 10 ? btVector3(0, -1, 0) : btVector3(108, -2.4f, 0).normalized();
  int hits = 0;
  for (auto _ : state) {
    btCollisionWorld::ClosestRayResultCallback cb(from, from + dir * length);
    // The same exact (GJK) ray the engine asks for. Bullet's own plane faces its ray triangles
    // down, so that ray keeps back faces.
    cb.m_flags = kPlaneGround ? 0u
                              : btTriangleRaycastCallback::kF_FilterBackfaces |
                                    btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    scene.world.rayTest(from, from + dir * length, cb);
    if (cb.hasHit()) ++hits;
    benchmark::DoNotOptimize(cb.m_hitPointWorld);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK_TEMPLATE(PhysicsStep, EngineScene)->Name("BM_PhysicsStep/engine")->Arg(0);
BENCHMARK_TEMPLATE(PhysicsStep, RawScene)->Name("BM_PhysicsStep/raw")->Arg(0);
BENCHMARK_TEMPLATE(PhysicsStep, EngineScene)
    ->Name("BM_PhysicsStep/static2000/engine")
    ->Arg(kManyProps);
BENCHMARK_TEMPLATE(PhysicsStep, RawScene)->Name("BM_PhysicsStep/static2000/raw")->Arg(kManyProps);
// Rays onto the ground as the city has it (a plane), and onto the old ground box.
BENCHMARK_TEMPLATE(RaycastEngine, true)->Name("BM_Raycast/engine")->Arg(15)->Arg(1080);
BENCHMARK_TEMPLATE(RaycastEngine, false)->Name("BM_Raycast/enginebox")->Arg(15)->Arg(1080);
BENCHMARK_TEMPLATE(RaycastRaw, false)->Name("BM_Raycast/raw")->Arg(15)->Arg(1080);
// The same rays onto an infinite plane: what a ground rays can trust costs in bare Bullet.
BENCHMARK_TEMPLATE(RaycastRaw, true)->Name("BM_Raycast/rawplane")->Arg(15)->Arg(1080);
