/*
 * Steps rigid bodies through a real physics world and compares the velocities, positions and mass
 * properties they end with against numbers worked out by hand. A test builds its bodies with
 * Floating or the fixture's Box, writes their fields or calls the force methods, runs Steps, then
 * reads the same Rigidbody back. Writes and forces come before the step that should consume them,
 * so their order relative to Steps is part of what is tested. The later tests cover sleeping,
 * kinematic motion, teleports, edits made after creation, and bodies leaving and rejoining the
 * world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/engine/physics/physics_fixture.h"

namespace rt {
namespace {

using RigidbodyTest = PhysicsFixture;

// A 1 kg body alone in space with a unit inertia, so closed forms are simple.
Rigidbody& Floating(float mass = 1.f) {
  SceneObject& o = CreateObject("Body");
  o.transform().SetPosition({0, 10, 0});
  o.Add<BoxCollider>();
  Rigidbody& rb = o.Add<Rigidbody>();
  rb.mass = mass;
  rb.useGravity = false;
  rb.angularDrag = 0;
  // Written by hand so that it replaces the tensor derived from the collider. A 1 kg unit cube
  // would come out at 1/6 on each axis, and a given torque would then spin it six times as fast as
  // the cases expect.
  rb.inertiaTensor = {1, 1, 1};
  return rb;
}

// One row of the table: how to prepare a Floating body, what to do to it as it runs, and the
// velocities it must have after the last step. Either callback may be null, meaning there is
// nothing to do at that point.
struct IntegrationCase {
  const char* name;
  std::function<void(Rigidbody&)> setup;  // before the steps
  std::function<void(Rigidbody&)> each;   // before every step
  int steps;
  Vector3 velocity;
  Vector3 angularVelocity;
};

TEST_F(RigidbodyTest, IntegrationMatchesClosedForms) {
  const float dt = kStepDelta;
  const IntegrationCase cases[] = {
      {"force over one step: dv = F/m dt",
       [](Rigidbody& rb) { rb.mass = 2; },
       [](Rigidbody& rb) {
         // 10 N on 2 kg for 0.02 s gives 0.1 m/s. The acceleration case below gives 0.2 m/s with
         // the same numbers because the mass drops out.
         rb.AddForce({10, 0, 0});
       },
       1,
       {10.f / 2 * dt, 0, 0},
       {}},
      {"acceleration ignores mass",
       [](Rigidbody& rb) { rb.mass = 2; },
       [](Rigidbody& rb) {
         rb.AddForce({10, 0, 0}, ForceMode::Acceleration);
       },
       1,
       {10 * dt, 0, 0},
       {}},
      {"impulse: dv = I/m",
       [](Rigidbody& rb) { rb.mass = 2; },
       [](Rigidbody& rb) {
         // An impulse is not scaled by the step length: 10 / 2 = 5 m/s at once.
         rb.AddForce({10, 0, 0}, ForceMode::Impulse);
       },
       1,
       {5, 0, 0},
       {}},
      {"velocity change ignores mass",
       [](Rigidbody& rb) { rb.mass = 2; },
       [](Rigidbody& rb) {
         rb.AddForce({10, 0, 0}, ForceMode::VelocityChange);
       },
       1,
       {10, 0, 0},
       {}},
      {"relative force turns with the body",
       [](Rigidbody& rb) { rb.transform().SetRotation(Quaternion::Euler(0, 90, 0)); },
       [](Rigidbody& rb) {
         // A yaw of 90 degrees turns the body's forward axis onto world +X, so a local Z push must
         // show up as X velocity.
         rb.AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
       },
       1,
       {1, 0, 0},
       {}},
      {"drag decays geometrically after the push",
       [](Rigidbody& rb) {
         rb.velocity = {10, 0, 0};
         // Each step keeps 1 - 0.02 * 2 = 0.96 of the speed, so ten steps leave 10 * 0.96^10,
         // about 6.65 m/s.
         rb.drag = 2;
       },
       nullptr,
       10,
       {10 * std::pow(1 - dt * 2, 10.f), 0, 0},
       {}},
      {"drag 5000 stops within a step",
       [](Rigidbody& rb) {
         rb.velocity = {8, 0, 3};
         // Here drag times dt is 100, so the plain factor 1 - 100 would fling the body backwards.
         // The expected zero requires the factor to stop at zero.
         rb.drag = 5000;
       },
       nullptr,
       1,
       {0, 0, 0},
       {}},
      {"drag acts on what the forces left",
       [](Rigidbody& rb) { rb.drag = 10; },
       [](Rigidbody& rb) {
         // The force adds 2 m/s first, then drag keeps 0.8 of it, leaving 1.6. Applying drag
         // before the force would leave the full 2.
         rb.AddForce({0, 0, 100});
       },
       1,
       {0, 0, 100 * dt * (1 - dt * 10)},
       {}},
      {"torque and an angular velocity written in the same step both count",
       nullptr,
       [](Rigidbody& rb) {
         // The torque must add to the written spin and neither may overwrite the other: 1 + 2 *
         // 0.02 = 1.04 rad/s.
         rb.angularVelocity = {0, 1, 0};
         rb.AddTorque({0, 2, 0});
       },
       1,
       {},
       {0, 1 + 2 * dt, 0}},
      {"angular drag 1000 parks the rotation",
       [](Rigidbody& rb) {
         rb.angularVelocity = {0, 3, 0};
         rb.angularDrag = 1000;
       },
       nullptr,
       1,
       {},
       {0, 0, 0}},
      {"acceleration torque ignores the inertia",
       [](Rigidbody& rb) {
         rb.inertiaTensor = {5, 5, 5};
       },
       [](Rigidbody& rb) {
         rb.AddTorque({0, 0, 3}, ForceMode::Acceleration);
       },
       1,
       {},
       {0, 0, 3 * dt}},
      {"torque divides by the inertia",
       [](Rigidbody& rb) {
         rb.inertiaTensor = {1, 4, 1};
       },
       [](Rigidbody& rb) {
         rb.AddTorque({0, 8, 0});
       },
       1,
       {},
       {0, 8.f / 4 * dt, 0}},
      {"force at a point spins about the set centre of mass",
       [](Rigidbody& rb) {
         // The arm from this centre to the push is (1, 0, 1). Crossed with the impulse (0, 0, 1)
         // it gives (0, -1, 0), which is the spin itself because the inertia is 1.
         rb.centerOfMass = {0, 0, -1};
       },
       [](Rigidbody& rb) {
         // 1 m right of the object's origin, which is 1 m ahead of the centre of mass.
         rb.AddForceAtPosition({0, 0, 1}, rb.position() + Vector3{1, 0, 0}, ForceMode::Impulse);
       },
       1,
       {0, 0, 1},
       Vector3::Cross({1, 0, 1}, {0, 0, 1})},
      {"frozen axes stay still",
       [](Rigidbody& rb) {
         rb.constraints =
             RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
       },
       [](Rigidbody& rb) {
         // X is locked and Y is free, so of this push just the Y part may survive.
         rb.AddForce({5, 5, 0}, ForceMode::VelocityChange);
         rb.AddTorque({1, 1, 1}, ForceMode::VelocityChange);
       },
       1,
       {0, 5, 0},
       {0, 0, 0}},
      {"the angular speed cap holds",
       [](Rigidbody& rb) { rb.maxAngularVelocity = 2; },
       [](Rigidbody& rb) {
         rb.AddTorque({0, 0, 100}, ForceMode::VelocityChange);
       },
       1,
       {},
       {0, 0, 2}},
  };
  for (const IntegrationCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody& rb = Floating();
    // An empty std::function tests false, and calling one throws, hence the check here and on the
    // per-step callback.
    if (c.setup) c.setup(rb);
    for (int i = 0; i < c.steps; ++i) {
      if (c.each) c.each(rb);
      Steps(1);
    }
    EXPECT_NEAR(rb.velocity.x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(rb.velocity.y, c.velocity.y, 1e-4f);
    EXPECT_NEAR(rb.velocity.z, c.velocity.z, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity.x, c.angularVelocity.x, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity.y, c.angularVelocity.y, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity.z, c.angularVelocity.z, 1e-4f);
    // The next case places its body at the same point, so this one has to be gone first or the two
    // boxes would overlap and push each other. The zero-length frame lets the destruction take
    // effect.
    Destroy(&rb.object());
    engine.Frame(0);
  }
}

TEST_F(RigidbodyTest, FreeFallOverOneSecondFollowsTheStepSum) {
  Rigidbody& rb = Floating();
  rb.useGravity = true;
  Steps(50);
  // Velocity first, then position, every step: y drops by g dt^2 n (n + 1) / 2.
  const float g = 9.81f, dt = kStepDelta;
  EXPECT_NEAR(rb.velocity.y, -g * 1.f, 1e-3f);
  // The sum is 9.81 * 0.0004 * 1275, about 5.003 m, while the continuous formula gives 4.905 m.
  // The tolerance is tight enough to tell the two apart.
  EXPECT_NEAR(rb.position().y, 10.f - g * dt * dt * 50 * 51 / 2, 1e-3f);
  EXPECT_EQ(world.stepCount(), 50u);
}

TEST_F(RigidbodyTest, SignsFollowTheGameAxes) {
  // Positive yaw turns right (clockwise seen from above); pushing the nose right does too.
  Rigidbody& a = Floating();
  a.AddTorque({0, 1, 0}, ForceMode::VelocityChange);
  Rigidbody& b = Floating();
  b.transform().SetPosition({10, 10, 0});
  // An arm of 1 m along +Z crossed with an impulse along +X gives +Y, so this body should turn the
  // same way as the first. Both reach about 0.2 rad, or 11 degrees, in ten steps.
  b.AddForceAtPosition({1, 0, 0}, b.position() + Vector3::Forward(), ForceMode::Impulse);
  Steps(10);
  for (Rigidbody* rb : {&a, &b}) {
    float yaw = rb->transform().eulerAngles().y;
    EXPECT_GT(yaw, 0.f);
    EXPECT_LT(yaw, 90.f);
    EXPECT_GT(rb->transform().forward().x, 0.f);
  }
}

TEST_F(RigidbodyTest, CompoundCentreOfMassAndInertiaComeFromTheColliders) {
  // Two equal cubes 2 m apart along X under one body: the centre sits between them.
  SceneObject& root = CreateObject("Car");
  root.transform().SetPosition({0, 5, 0});
  Rigidbody& rb = root.Add<Rigidbody>();
  rb.mass = 2;
  for (float x : {-1.f, 1.f}) {
    SceneObject& part = CreateObject("Part", &root.transform());
    // The extra 0.5 puts the cubes at -0.5 and 1.5, so the shared centre lies at 0.5 and cannot be
    // mistaken for the object's origin.
    part.transform().SetLocalPosition({x + 0.5f, 0, 0});
    part.Add<BoxCollider>();
  }
  Steps(1);
  EXPECT_NEAR(rb.centerOfMass.x, 0.5f, 1e-5f);
  // Each cube: 1/6 kg m^2 about its centre plus m d^2 = 1 about the shared centre for Y and Z.
  Vector3 i = rb.inertiaTensor;
  float sorted[3] = {i.x, i.y, i.z};
  // Sorting keeps the check independent of which axis holds which moment. The smallest is the one
  // about the line joining the cubes, where the offset adds nothing.
  std::sort(sorted, sorted + 3);
  EXPECT_NEAR(sorted[0], 2.f / 6.f, 1e-4f);
  EXPECT_NEAR(sorted[1], 2.f / 6.f + 2.f, 1e-4f);
  EXPECT_NEAR(sorted[2], 2.f / 6.f + 2.f, 1e-4f);
  // A push through the centre of mass moves the pair without turning it.
  rb.AddForceAtPosition({0, 0, 10}, rb.worldCenterOfMass(), ForceMode::Impulse);
  rb.useGravity = false;
  Steps(5);
  EXPECT_NEAR(rb.angularVelocity.Magnitude(), 0.f, 1e-5f);
  EXPECT_NEAR(rb.velocity.z, 5.f, 1e-4f);
}

TEST_F(RigidbodyTest, TransformWritesTeleportAndKeepVelocityButEngineTeleportStopsTheBody) {
  Ground();
  SceneObject& o = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, true);
  Rigidbody& rb = *o.Get<Rigidbody>();
  // With gravity on, the crate would press on the ground and friction would eat into the 3 m/s
  // that has to survive the transform write.
  rb.useGravity = false;
  rb.velocity = {3, 0, 0};
  Steps(1);
  o.transform().SetPosition({0, 0.5f, 20});
  Steps(1);
  EXPECT_NEAR(rb.velocity.x, 3.f, 1e-3f);
  EXPECT_NEAR(rb.position().z, 20.f, 1e-3f);

  // Through a wall without touching it: a teleport does not sweep.
  Box("Wall", {0, 1, 40}, {10, 4, 1}, false);
  engine.Teleport(o, {0, 0.5f, 60});
  // Checked before any step runs: Teleport itself clears the velocity, unlike the transform write
  // above.
  EXPECT_EQ(rb.velocity, Vector3::Zero());
  Steps(2);
  EXPECT_NEAR(rb.position().z, 60.f, 1e-3f);
  EXPECT_NEAR(rb.velocity.Magnitude(), 0.f, 1e-3f);
}

TEST_F(RigidbodyTest, RestingBodiesSleepAndAnyPushWakesThem) {
  Ground();
  Rigidbody& rb = *Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, true).Get<Rigidbody>();
  Steps(200);  // 4 s at rest
  EXPECT_TRUE(rb.IsSleeping());
  rb.AddForce({0, 0, 5}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_FALSE(rb.IsSleeping());
  // The bound sits well under the 5 m/s given, leaving room for friction during the step.
  EXPECT_GT(rb.velocity.z, 1.f);

  // Written velocities wake it too; a threshold of 0 never sleeps.
  rb.sleepThreshold = 0;
  // 6 s, longer than the 4 s that was enough for the crate to fall asleep above.
  Steps(300);
  EXPECT_FALSE(rb.IsSleeping());
}

TEST_F(RigidbodyTest, KinematicBodiesMoveByTargetAndPushDynamicOnes) {
  Ground();
  SceneObject& pusher = Box("Pusher", {0, 1, 0}, {1, 2, 4}, true);
  Rigidbody& k = *pusher.Get<Rigidbody>();
  k.isKinematic = true;
  Rigidbody& crate = *Box("Crate", {1.6f, 0.5f, 0}, {1, 1, 1}, true).Get<Rigidbody>();
  Steps(5);
  EXPECT_NEAR(k.position().y, 1.f, 1e-4f);  // no gravity, no forces
  k.AddForce({0, 1000, 0});                 // ignored
  for (int i = 1; i <= 50; ++i) {
    // The target is an absolute position, advanced 0.05 m per step, or 2.5 m/s. The pusher's face
    // starts at x = 0.5 and the crate's near side at 1.1, so they meet after about 12 steps.
    k.MovePosition({0.05f * static_cast<float>(i), 1, 0});
    Steps(1);
  }
  EXPECT_NEAR(k.position().x, 2.5f, 1e-4f);
  // The pusher's face ends at x = 3, so a crate that was really pushed has its centre beyond that.
  EXPECT_GT(crate.position().x, 3.f);
}

TEST_F(RigidbodyTest, LaterEditsOfMassShapeAndFlagsArePickedUp) {
  Ground();
  SceneObject& o = Box("Crate", {0, 3, 0}, {1, 1, 1}, true);
  o.Get<BoxCollider>()->size = {2, 2, 2};
  Rigidbody& rb = *o.Get<Rigidbody>();
  rb.mass = 50;
  Steps(150);
  EXPECT_NEAR(rb.position().y, 1.f, 0.05f);               // rests on its new size
  // 50 * (4 + 4) / 12 is about 33.3, so both the new mass and the new size must have reached the
  // tensor.
  EXPECT_NEAR(rb.inertiaTensor.x, 50.f * 8 / 12, 1e-2f);  // m (b^2 + c^2) / 12
  rb.isKinematic = true;
  o.transform().SetPosition({0, 5, 0});
  // 0.4 s is long enough for a body still under gravity to fall visibly from y = 5.
  Steps(20);
  EXPECT_NEAR(rb.position().y, 5.f, 1e-4f);
}

TEST_F(RigidbodyTest, DisabledAndHiddenBodiesLeaveTheWorldAndComeBack) {
  SceneObject& o = Box("Crate", {0, 3, 0}, {1, 1, 1}, true);
  Rigidbody& rb = *o.Get<Rigidbody>();
  EXPECT_EQ(world.bodyCount(), 1u);
  o.SetActive(false);
  // The counts change as soon as the object is hidden, with no step in between.
  EXPECT_EQ(world.bodyCount(), 0u);
  EXPECT_EQ(world.colliderCount(), 0u);
  Steps(10);
  EXPECT_NEAR(rb.position().y, 3.f, 1e-5f);
  o.SetActive(true);
  rb.SetEnabled(false);
  EXPECT_EQ(world.colliderCount(), 0u);  // its colliders wait for it
  rb.SetEnabled(true);
  EXPECT_EQ(world.colliderCount(), 1u);
  Steps(10);
  // Ten steps of free fall drop it about 0.2 m, which shows that it is simulated again.
  EXPECT_LT(rb.position().y, 3.f);
  // Removing the body alone leaves its collider behind as static geometry.
  Destroy(&rb);
  // As in the integration cases, the frame completes the Destroy before the counts are read.
  engine.Frame(0);
  EXPECT_EQ(world.bodyCount(), 0u);
  EXPECT_EQ(world.colliderCount(), 1u);
  EXPECT_EQ(o.Get<BoxCollider>()->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace rt
