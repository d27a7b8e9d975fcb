#pragma once
// The physics brain of the motorbike: one rigid body held up by two ray-cast wheel units. It
// turns throttle, reverse, steering and wheelie requests into forces on that body, keeps it
// upright and leaning like a motorbike, caps its speed, measures it for everyone else and
// reports the distance ridden to the fuel gauge once a second.
//
// Speeds are in speed units: pi x the horizontal speed in m/s (10 m/s reads 31.4). Angles are
// degrees; eulerx / eulery / eulerz are wrapped into (-180, 180]. The work of each physics step
// runs in a fixed order (see OnStep), and the bike's behaviour depends on that order.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "game/vehicle/bike_request.h"

namespace rt {
class Rigidbody;
}

namespace game {

class Ul_Suspension;
class Ul_SurfaceDetector;

/// Who drives the bike.
enum class ControllerType {
  AI = 0,            ///< riderless or held by a non-player rider: no input is read
  PlayerCotrol = 1,  ///< a player rides and input is read
};

class UL_MotorCycleController : public rt::Component {
  RT_INSPECTABLE(UL_MotorCycleController)
 public:
  // --- authored values (construction defaults) ---
  /// Who drives; set on mount and dismount.
  ControllerType GetControllerType = ControllerType::PlayerCotrol;
  /// Negates the steering input.
  bool UseInverseTilt = false;
  /// Share of each frame's heading change applied to the direction of travel (0..1).
  float SteerBalanceFactor = 0.5f;
  /// The rider has lost control: no drive, steering or balance; the wheels skip their work.
  bool LooseControl = false;
  /// The two wheel units (children of the bike); a missing one skips the work that needs it.
  rt::Ref<Ul_Suspension> FrontWheel;
  rt::Ref<Ul_Suspension> RearWheel;
  /// The visible wheel models, handed to the wheel units every frame for spinning.
  rt::Ref<rt::Transform> FrontWheelMesh;
  rt::Ref<rt::Transform> RearWheelMesh;
  /// Forward drive force (N) per unit of throttle.
  float OverRallTorque = 10000;
  /// Scale of the brake impulses.
  float Braketorque = 5000;
  /// Reverse drive: the force applied is -50 x this value (N).
  float ReverseTorque = 500;
  /// Yaw torque (N m) per unit of steering, handed to the front wheel.
  float RollTorque = 10000;
  /// Lean torque (N m).
  float SideLerpTorque = 5000;
  /// Lean in degrees beyond which the lean torque is halved.
  float MaxLerpAngle = 35;
  /// Righting torque (N m).
  float Balancingforce = 7000;
  /// Share of the yaw rate kept per step when not steering; rewritten by the surface rules.
  float CurrentFrictionForce = 0.1f;
  /// A drift ends below this speed.
  float KillDriftSpeed = 40;
  /// A drift can start above this speed.
  float DriftSpeed = 35;
  /// Surface presets and drift tuning; none skips the surface rules.
  rt::Ref<Ul_SurfaceDetector> surfaceDetector;
  /// Steering head (handlebar and fork) whose local yaw follows the steering; none skips it.
  rt::Ref<rt::Transform> BikeHead;
  /// Handlebar angle in degrees at full steering below speed 50.
  float NeckAngle = 25;
  /// Speed cap; the gear shifter rewrites it for every gear.
  float TopSpeed = 110;
  /// The body's linear drag per second, set on start. The bike template authors it with the
  /// bike's mass and inertia: at 0.75 every bike lost 1 g the moment the throttle let go, and
  /// the fast ones never reached their top speed.
  float LinearDrag = 0.75f;

  // --- run-time state ---
  /// The bike's body, taken from the same object on start.
  rt::Ref<rt::Rigidbody> MotorRb;
  /// pi x horizontal speed (m/s) and pi x angular speed (rad/s), refreshed by TweakSpeed.
  float CurrentSpeed = 0;
  float CurrentRotateSpeed = 0;
  /// Throttle request: +1 forward, -1 brake / reverse, 0 none.
  float Accel = 0;
  /// Steering request after the direction rules; right is positive.
  float Lerp = 0;
  /// Wheelie request (0 or 1).
  float wheelieaxis = 0;
  /// Hand brake request; only the keyboard source sets it.
  float shoebrake = 0;
  /// Front brake request; only the keyboard source sets it.
  float frontbrakeaxis = 0;
  /// Direction of travel along the bike: +1 forward, -1 backward, 0 until the first movement.
  float pre_accel_mul = 0;
  /// -1 while rolling backward with reverse held, else 0.
  float backZ = 0;
  /// Pitch, heading and roll (lean) in degrees, each wrapped into (-180, 180].
  float eulerx = 0;
  float eulery = 0;
  float eulerz = 0;
  /// Heading (unwrapped Euler y) of the previous frame.
  float OldRot = 0;
  /// Position and forward direction captured after the previous frame.
  rt::Vector3 pre_pos;
  rt::Vector3 fwd;
  /// This frame's position and its step from pre_pos.
  rt::Vector3 newpos;
  rt::Vector3 movement;
  /// Sideways velocity kept per step (grip factor).
  float SideGrip = 0;
  /// Drift state.
  bool IsDrifting = false;
  float RotationDifference = 0;
  rt::Quaternion oldrot;
  /// The bike was moving on the previous step.
  bool SeizeRot = false;
  /// Parking clamp armed.
  bool clampbody = false;
  /// Physics steps in a row the body has not pitched; the parking clamps wait for a few.
  int pitchRestSteps = 0;
  /// The body's normal linear drag, recorded on start.
  float backbodydrag = 0;
  /// Wheelie torque scale, copied on start from the gear shifter.
  float wheelieForce = 0;
  /// The rear wheel spins up in a burnout; written by the wheel units.
  bool BackWheelSkidding = false;
  /// Cleared when a pick-up is attempted.
  bool callreset = false;
  /// Positions of the distance counter.
  rt::Vector3 lastCarPos;
  rt::Vector3 currentCarPos;
  /// Kilometres handed to the fuel gauge by the latest UpdateKM, and their running total.
  float lastKm = 0;
  float totalKm = 0;

  void OnStart() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnStep() override;
  /// After the input bridge, before the wheel units.
  int RunOrder() const override { return -90; }

  /// One step of touch input. Nothing happens unless a player rides.
  void MotorCycleControl(const BikeRequest& input);
  /// One step of keyboard input: the same, plus the hand brake and the front brake.
  void MotorCycleControl(const BikeKeyboard& input);
  /// The wheelie torque for a throttle of `input.Vertical`.
  void DoWheelie(const BikeRequest& input);
  void DoWheelie(const BikeKeyboard& input);
  /// Brake impulses on both wheels (the front gets half); nothing with the nose > 15 degrees.
  void ApplyBrake(float brakeforce);
  /// Hands the straight-line distance since the previous count, in km, to the fuel gauge.
  void UpdateKM();
  /// Turns the velocity toward the heading change of this frame.
  void SteerBalance();
  /// Refreshes the speed measures and applies the speed and angular caps.
  void TweakSpeed();
  /// Starts and ends drifts (brakeval: hand brake, sideval: steering).
  void Drifiting(float brakeval, float sideval);
  /// Lean, balance, grip and speed caps; the argument is not used.
  void BodyRotation(float shoebrake);
  /// Sideways grip; the argument is not used.
  void BodyDrag(float unused);
  /// Arms the parking clamp.
  void ResetWheels() { clampbody = true; }

 private:
  void RefreshAngles();
  /// Both wheels down and the body no longer pitching: the bike stands on both wheels.
  bool RestsOnBothWheels() const;
  void SurfaceManager();
  void ApplyMotorTorque();
  void SteerControl();
  void OreintBodyRot();
  void SteerInput(float horizontal);
};

}  // namespace game
