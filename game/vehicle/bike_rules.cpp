/*
 * Stateless arithmetic for the bike's speed, lean, steering, gears and engine sound. Results
 * depend on the arguments alone, so the caller keeps the handlebar yaw and rev charge between
 * steps and passes them back in. Speed thresholds are in pi x m/s: 50 is about 15.9 m/s, or 57
 * km/h.
 */
#include "game/vehicle/bike_rules.h"

#include <cmath>

#include "engine/math/scalar.h"

namespace game::bike {

float SpeedUnits(rt::Vector3 velocity) {
  return kPi * std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
}

float RotateSpeedUnits(rt::Vector3 angularVelocity) {
  return kPi * angularVelocity.Magnitude();
}

float LeanFactor(float s) {
  if (s < 50.f) return 0.5f;
  if (s > 50.f && s < 90.f) return 0.45f;
  return 1.f;
}

float AngularSpeedLimit(bool drifting, bool anyWheelGrounded, float s) {
  // Tested before the wheels, so a drifting bike in the air still gets 5, not 0.
  if (drifting) return 5.f;
  if (!anyWheelGrounded) return 0.f;
  if (s > 80.f) return 0.09f;
  if (s > 60.f && s < 70.f) return 0.099f;
  if (s > 40.f && s < 60.f) return 0.13f;
  // 40 or below, exactly 60 and the whole 70..80 band fall through to the loose limit.
  return 4.5f;
}

rt::Vector3 WithMagnitude(rt::Vector3 v, float magnitude) {
  float m = v.Magnitude();
  // A vector this short has no usable direction, and dividing by its length could blow up.
  if (m <= rt::kNormalizeEpsilon) return rt::Vector3::Zero();
  return v / m * magnitude;
}

float HandlebarTarget(float neckAngle, float steer, float currentSpeed, bool reversing) {
  float target = currentSpeed < 50.f ? neckAngle * steer : 5.5f * steer;
  return reversing ? -target : target;
}

float EaseHandlebar(float currentYaw, float target, float stepSeconds) {
  // From 350 to 10 the difference is +20, so a 0.02 s step adds a fifth of it and gives 354. The
  // clamp stops steps over 0.1 s from overshooting.
  return currentYaw + rt::scalar::DeltaAngle(currentYaw, target) *
                          rt::scalar::Clamp(10.f * stepSeconds, 0.f, 1.f);
}

std::vector<float> GearRatios(int maxGear) {
  std::vector<float> out;
  if (maxGear <= 0) return out;
  out.reserve(static_cast<size_t>(maxGear));
  for (int i = 0; i < maxGear; ++i) {
    out.push_back(static_cast<float>(i + 1) / static_cast<float>(maxGear));
  }
  return out;
}

rt::Quaternion WheelieRotation(rt::Vector3 f) {
  // A level forward (0, 0, 1) becomes (0, 0.6, 1), a lift of about 31 degrees.
  return rt::Quaternion::FromToRotation(f, rt::Vector3{f.x, 0.6f, f.z});
}

float AdvanceCharge(const EnginePitch& p, float charge, float accel, float currentSpeed,
                    float stepSeconds) {
  if (accel > 0.5f && currentSpeed < 20.f) {
    charge += p.blendSpeed * stepSeconds;
  } else {
    charge -= p.blendSpeed * stepSeconds;
  }
  return rt::scalar::Clamp01(charge);
}

float PitchFor(const EnginePitch& p, float speedRatio, float charge) {
  float r = rt::scalar::Clamp01(speedRatio);
  float speedPitch = p.basePitch + (p.maxPitch - p.basePitch) * r;
  float overload = p.basePitch + charge * p.overloadPitchBoost;
  // Charge counts twice, in the boost and in the blend: with the defaults at ratio 0, charge 0.5
  // gives 0.8 + 0.5 x (1.4 - 0.8) = 1.1.
  return speedPitch + charge * (overload - speedPitch);
}

}  // namespace game::bike
