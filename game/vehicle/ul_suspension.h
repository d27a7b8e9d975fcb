#pragma once
// One ray-cast wheel unit of the motorbike, on a child object at the wheel's hub. Every physics
// step it casts a ray down its own axis and, on ground, pushes the bike's body up with a spring
// and damper at the contact point and forward with the drive force the controller set. It also
// adds a fixed downward force, applies the steering yaw torque, places and spins the wheel
// model, and keeps the ground contact the surface rules and skid marks read.
//
// The unit's up axis must point away from the ground and its forward axis along the bike.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/physics/physics.h"

namespace game {

class UL_MotorCycleController;

class Ul_Suspension : public rt::Component {
  RT_INSPECTABLE(Ul_Suspension)
 public:
  // --- authored values (construction defaults); lengths in metres, forces in newtons ---
  /// The ray starts this far below the unit, along its down direction.
  float WheelYOffset = 0.075f;
  float WheelRaduis = 0.25f;
  /// Suspension length at rest.
  float RestLenght = 0.3f;
  /// Extra downward force on the rear wheel while the bike leans more than 25 degrees.
  float RiderWeight = 5000;
  /// How far below the unit the wheel model hangs while the wheel is in the air.
  float SuspensionDistance = 0.02f;
  float SpringConstant = 20000;
  float DamperConstant = 2000;
  /// Drive force along the bike's forward axis, written by the controller (rear wheel).
  float MotorTorque = 0;
  /// Yaw torque (N m) about the bike's up axis, written by the controller (front wheel).
  float RollTorque = 0;
  /// Set on the front unit by the controller on start.
  bool isFront = false;
  /// Brake flag written by the controller; read by the skid marks.
  float brake = 0;

  // --- run-time state ---
  /// The bike's body: the parent's, else the grandparent's, else the root's.
  rt::Ref<rt::Rigidbody> MotorRb;
  /// The controller beside that body.
  rt::Ref<UL_MotorCycleController> controller;
  /// Ray length: WheelRaduis + RestLenght once started.
  float wheelheight = 1.13f;
  /// The last ray hit something.
  bool m_isgrounded = false;
  /// The last ray hit (point, normal, distance, collider); empty while in the air.
  rt::RaycastHit wheelhit;
  /// Height of the body's origin at the last ground contact.
  float GroundLevel = 0.01f;
  /// Body height minus GroundLevel.
  float HeightAboveGround = 0;
  /// Compression of the previous and the current step.
  float PreLenght = 0;
  float CurrentLenght = 0;
  float SpringVelocity = 0;
  float SpringForce = 0;
  float Damperforce = 0;
  rt::Vector3 totalforce;
  /// The wheel model handed in by the controller every frame.
  rt::Ref<rt::Transform> WheelMesh;
  /// Despite the name: the wheel model's accumulated spin angle in degrees (never wrapped).
  float TotalDownWardForce = 0;

  void OnCreate() override;
  void OnStart() override;
  void OnStep() override;
  /// After the controller, so the drive and yaw it wrote this step act this step.
  int RunOrder() const override { return -80; }

  /// Wheel spin, every frame: `angle` is not used; the sign of `Acceleration` gives the spin
  /// direction.
  void GetWorldPos(rt::Transform* _WheelMesh, float angle, float Acceleration);
  /// An impulse against the unit's forward direction of step x BrakeTorque x Dir.
  void ApplyBrake(float BrakeTorque, float Dir);
  /// Refreshes HeightAboveGround.
  void CalculateHeight();

 private:
  void SpringAndDamper(rt::Rigidbody& rb, rt::Vector3 up);
};

}  // namespace game
