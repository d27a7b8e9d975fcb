#pragma once
// One traffic car: a rigid body on four wheel colliders that follows its lane, keeps its
// distance, stops for red lights and for whatever stands in front of it, and turns at
// junctions. Near the player it drives physically; far away it glides along its lane as a
// kinematic body with its wheels switched off, which costs next to nothing.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"  // the inspector needs the complete object type
#include "engine/inspect/inspector.h"
#include "engine/math/vector.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/traffic/traffic_network.h"

namespace rt {

class TrafficSystem;

class TrafficCar final : public Component {
  RT_INSPECTABLE(TrafficCar)
 public:
  // --- authored on the template ---
  /// Cruising speed, m/s (> 0).
  float maxSpeed = 9.f;
  /// Speed through a turn, m/s.
  float turnSpeed = 4.5f;
  /// Comfortable braking, m/s^2 (> 0): used to plan stops at lights and behind obstacles.
  float brakingDecel = 4.f;
  /// Drive torque per driven wheel at full throttle, N m; brake torque per wheel, N m.
  float motorTorque = 600.f;
  float brakeTorque = 2500.f;
  /// Largest steering angle, degrees.
  float maxSteerAngle = 32.f;
  /// Half the body's length and width, metres: obstacles are measured from the bumper.
  float halfLength = 2.f;
  float halfWidth = 0.9f;
  /// Height of the car's origin above the road while it glides kinematically, metres.
  float rideHeight = 0.f;
  /// Metres from the junction centre at which the car waits for a green light.
  float stopLineOffset = 8.f;
  /// Free metres kept to the obstacle ahead when stopped behind it.
  float stopGap = 2.5f;
  /// Turning across the other direction's lane, the car waits at the line while anything
  /// coming the other way would reach the crossing before the car is at its line and this many
  /// seconds more (or is in it).
  float yieldSeconds = 3.f;
  /// Tags of the objects the car brakes for even when they are static or triggers (people on
  /// foot). Moving bodies are always obstacles.
  std::vector<std::string> obstacleTags{"Player", "Walker"};
  /// The wheels: the front pair steers, the rear pair drives; every one brakes.
  Ref<WheelCollider> frontLeft, frontRight, rearLeft, rearRight;
  /// Wheel models, placed on their wheels every frame (any may be missing).
  Ref<Transform> frontLeftModel, frontRightModel, rearLeftModel, rearRightModel;
  /// Beyond this distance from the view camera the wheel models (spin, steer, suspension) are
  /// placed only every farFrameInterval frames, and out of its view not at all; 0 places them
  /// every frame wherever the car is.
  float farDistance = 25.f;
  int farFrameInterval = 3;

  // --- run-time state ---
  /// The segment the car follows and the one it takes after it.
  LaneSpot spot;
  LaneSpot nextSpot;
  /// Forward speed, m/s, and the speed it aims for this step.
  float speed = 0.f;
  float targetSpeed = 0.f;
  /// Metres from the bumper to the nearest obstacle ahead (a large value when clear).
  float obstacleDistance = 1e6f;
  /// Waiting (or slowing) for a light.
  bool heldByLight = false;
  /// Waiting (or slowing) at the line to turn across the oncoming lane.
  bool yielding = false;
  /// Gliding along the lane without physics.
  bool kinematicMode = false;

  /// Puts the car on `spot`, `along` metres past its start, heading along it, at `speed0`
  /// m/s, in kinematic or physical mode.
  void PlaceOn(LaneSpot where, float along, float speed0, bool kinematic);
  /// Switches between gliding and driving physically (keeping the speed).
  void SetKinematic(bool kinematic);
  /// Metres the car is along its segment (may pass the end or come before the start).
  float Progress() const;

  void OnCreate() override;
  void OnStep() override;
  void OnFrame() override;

 private:
  // traffic_car_drive.cpp
  void Advance(TrafficSystem& system);
  float PlanSpeed(TrafficSystem& system, float along);
  float ScanObstacles(TrafficSystem& system) const;
  /// The next segment turns across the lane of the other direction (left where traffic keeps
  /// to the right).
  bool TurnsAcross(const TrafficSystem& system) const;
  /// Something coming the other way reaches `junction` within `seconds`, or is crossing it.
  bool OncomingAt(const TrafficSystem& system, int junction, float seconds) const;
  /// The same for moving bodies in the oncoming lane that are no lane followers (the bike).
  bool OncomingBodyAt(const TrafficSystem& system, int junction, float seconds) const;
  Vector3 AimPoint(TrafficSystem& system, float along, float ahead) const;
  void Drive(float steerDegrees);
  void Glide(TrafficSystem& system);
  void ChooseNext(TrafficSystem& system);

  bool WheelsWanted(const TrafficSystem* system);

  Ref<Rigidbody> body_;
  int scanCountdown_ = 0;
  int farFrames_ = 0;
  bool wheelsPlaced_ = false;  // placed since the car last switched to physics
  /// The obstacle scan (and the look out for oncoming traffic) ran this step.
  bool scanned_ = false;
};

}  // namespace rt
