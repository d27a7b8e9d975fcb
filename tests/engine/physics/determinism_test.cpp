#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/physics/physics_fixture.h"
#include "tests/engine/physics/reference_scene.h"

namespace rt {
namespace {

// Runs the reference scene in a world of its own and returns every body's pose.
std::vector<float> RunReference(int steps) {
  PhysicsWorld world;
  Engine engine;
  std::vector<Rigidbody*> moving;
  Rigidbody* probe = nullptr;
  reference::Build(moving, probe);
  for (int i = 0; i < steps; ++i) {
    reference::Drive(moving, *probe);
    world.PhysicsStep(kStepDelta);
  }
  std::vector<float> out;
  for (Rigidbody* rb : moving) {
    Vector3 p = rb->position();
    Quaternion q = rb->rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return out;
}

TEST(PhysicsDeterminism, TheSameInputsGiveBitIdenticalPoses) {
  std::vector<float> a = RunReference(300);
  std::vector<float> b = RunReference(300);
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  // The boxes did move (and collide) meanwhile.
  EXPECT_GT(std::fabs(a[0] - reference::MovingBoxPosition(0).x), 1.f);
}

}  // namespace
}  // namespace rt
