#pragma once
// The motorbike's numeric rules as plain functions: the speed unit, the lean and angular-speed
// tables, the handlebar easing, the gear table and the engine pitch. The components call these,
// so the thresholds live in one place and can be checked without a physics world.

#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace game::bike {

/// The game's pi: every bike speed reads pi x metres per second ("speed units").
inline constexpr float kPi = 3.1415927f;
/// 10 / pi: the backward speed cap of 10 speed units, in metres per second.
inline constexpr float kBackwardCapMetres = 3.1830988f;

/// pi x the horizontal speed in m/s (the vertical component is left out): 10 m/s reads 31.4.
float SpeedUnits(rt::Vector3 velocity);
/// pi x the magnitude of an angular velocity in rad/s.
float RotateSpeedUnits(rt::Vector3 angularVelocity);

/// Lean factor by speed: 0.5 below 50, 0.45 strictly between 50 and 90, and 1.0 at exactly 50
/// and from 90 up.
float LeanFactor(float currentSpeed);

/// The angular speed limit (compared with pi x rad/s), first rule that applies: drifting 5;
/// both wheels in the air 0; above 80 0.09; strictly between 60 and 70 0.099; strictly
/// between 40 and 60 0.13; anything else (40 or below, exactly 60, 70 to 80) 4.5.
float AngularSpeedLimit(bool drifting, bool anyWheelGrounded, float currentSpeed);

/// `v` rescaled to `magnitude` along its own direction; zero when |v| <= 1e-5.
rt::Vector3 WithMagnitude(rt::Vector3 v, float magnitude);

/// The handlebar's target yaw in degrees: neckAngle x steer below speed 50, 5.5 x steer from
/// 50 up; mirrored while reversing (rolling backward with reverse held).
float HandlebarTarget(float neckAngle, float steer, float currentSpeed, bool reversing);
/// Eases a local yaw toward `target` the shorter way round by clamp(10 x step, 0, 1) of the
/// difference; the result is not wrapped.
float EaseHandlebar(float currentYaw, float target, float stepSeconds);

/// The ratio table the gear shifter rebuilds: entry i is (i + 1) / maxGear. Empty for
/// maxGear <= 0.
std::vector<float> GearRatios(int maxGear);

/// The shortest rotation that lifts `forward` to (f.x, 0.6, f.z); its vector part is the wheelie
/// torque axis.
rt::Quaternion WheelieRotation(rt::Vector3 forward);

/// Engine pitch blend of one physics step.
struct EnginePitch {
  float basePitch = 0.8f;
  float maxPitch = 2.f;
  float overloadPitchBoost = 1.2f;
  float blendSpeed = 2.f;
};
/// Advances the rev charge (0..1) by one step of `stepSeconds`: it rises at blendSpeed while
/// the throttle is above 0.5 below speed 20, and falls otherwise.
float AdvanceCharge(const EnginePitch& p, float charge, float accel, float currentSpeed,
                    float stepSeconds);
/// The pitch for a speed ratio (clamped to 0..1) and a rev charge.
float PitchFor(const EnginePitch& p, float speedRatio, float charge);

}  // namespace game::bike
