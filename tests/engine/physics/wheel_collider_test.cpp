/*
 * Drives a simulated four-wheeled car over the ground and judges suspension, motor, brakes and
 * steering by the body and wheel state they lead to. The fixture builds the car; each test then
 * sets torques or angles on the front or rear wheels and runs physics steps. The phases of a test
 * build on each other: driving starts from a settled car, braking from a moving one.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace rt {
namespace {

class WheelTest : public PhysicsFixture {
 protected:
  WheelTest() {
    Ground();
    SceneObject& car = CreateObject("Car");
    car.transform().SetPosition({0, 1.2f, 0});
    car.Add<BoxCollider>().size = {1.8f, 0.6f, 4};
    body = &car.Add<Rigidbody>();
    body->mass = 1200;
    // With z as the outer loop, each list holds the wheel at x = -0.8 first, then the one at 0.8.
    for (float z : {1.4f, -1.4f}) {
      for (float x : {-0.8f, 0.8f}) {
        SceneObject& w = CreateObject("Wheel", &car.transform());
        w.transform().SetLocalPosition({x, -0.3f, z});
        auto& wheel = w.Add<WheelCollider>();
        wheel.radius = 0.35f;
        (z < 0 ? rear : front).push_back(&wheel);
      }
    }
  }
  std::vector<WheelCollider*> front, rear;
  Rigidbody* body = nullptr;
};

TEST_F(WheelTest, SettlesOnItsSuspensionDrivesStraightAndStopsUnderBrake) {
  Steps(150);
  for (WheelCollider* w : front) EXPECT_TRUE(w->isGrounded);
  // Resting at the target: half the travel compressed.
  EXPECT_NEAR(rear[0]->compression(), 0.15f, 0.03f);
  EXPECT_NEAR(body->velocity.Magnitude(), 0.f, 0.05f);

  for (WheelCollider* w : rear) w->motorTorque = 800;
  Steps(150);
  EXPECT_GT(body->velocity.z, 5.f);
  EXPECT_LT(std::fabs(body->velocity.x), 0.1f);
  EXPECT_LT(std::fabs(body->transform().position().x), 0.1f);
  EXPECT_GT(rear[0]->rpm, 60.f);
  WheelHit hit;
  ASSERT_TRUE(rear[0]->GetGroundHit(hit));
  EXPECT_EQ(hit.collider->object().name(), "Ground");
  EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);

  for (WheelCollider* w : rear) w->motorTorque = 0;
  for (WheelCollider* w : front) w->brakeTorque = 3000;
  for (WheelCollider* w : rear) w->brakeTorque = 3000;
  Steps(150);
  EXPECT_LT(body->velocity.Magnitude(), 0.05f);
  // Measured only after the car has stopped, so the next 50 steps show creep and not the braking
  // distance.
  float z = body->transform().position().z;
  Steps(50);
  EXPECT_NEAR(body->transform().position().z, z, 0.01f);  // the brakes hold
}

TEST_F(WheelTest, SteeringTurnsTheCarTheWayTheWheelsPoint) {
  Steps(50);
  for (WheelCollider* w : rear) w->motorTorque = 600;
  for (WheelCollider* w : front) w->steerAngle = 20;
  Steps(150);
  EXPECT_GT(body->transform().eulerAngles().y, 10.f);  // turned right
  // A left turn read as, say, 340 degrees would pass the check above; this bound rejects it.
  EXPECT_LT(body->transform().eulerAngles().y, 180.f);
  Vector3 pos;
  Quaternion rot;
  front[0]->GetWorldPose(pos, rot);
  // The wheel's centre is expected one radius, 0.35, above the ground.
  EXPECT_NEAR(pos.y, 0.35f, 0.05f);  // the wheel model sits on the ground
}

}  // namespace
}  // namespace rt
