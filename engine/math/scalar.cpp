/*
 * Interpolates, wraps and eases single floats, with angles in degrees. The angle functions build
 * on Repeat: DeltaAngle uses it to find the shorter signed turn, and LerpAngle and
 * MoveTowardsAngle start from that turn.
 */
#include "engine/math/scalar.h"

#include <algorithm>
#include <cmath>

namespace rt::scalar {

float InverseLerp(float a, float b, float v) {
  // Avoids dividing by zero. A range with a above b still works: 10, 0 and 7.5 give 0.25.
  if (a == b) return 0.f;
  return Clamp01((v - a) / (b - a));
}

float Repeat(float t, float length) {
  // floor wraps negatives upward: -1 over length 3 gives 2.
  return Clamp(t - std::floor(t / length) * length, 0.f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.f);
  // With length 3, t = 4 folds back to 2.
  return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 this gives 20; from 10 to 350 it gives 340, then -20.
  float d = Repeat(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  return d;
}

float LerpAngle(float current, float target, float t) {
  return current + DeltaAngle(current, target) * Clamp01(t);
}

float WrapAngle(float degrees) {
  float r = std::fmod(degrees, 360.f);
  if (r < 0.f) r += 360.f;
  if (r > 180.f) r -= 360.f;
  return r;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // Aiming at current + d keeps the shorter way, so 350 toward 10 by 15 returns 365.
  return MoveTowards(current, current + d, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float frameDelta,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * frameDelta;
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits the distance chased, and so the speed; the target is then shifted to match.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * frameDelta;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Never overshoot the real target.
  if ((originalTarget - current > 0.f) == (out > originalTarget)) {
    out = originalTarget;
    velocity = frameDelta > 0.f ? (out - originalTarget) / frameDelta : 0.f;
  }
  return out;
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}

bool Approximately(float a, float b) {
  // The tolerance scales with the larger value, with a tiny floor for values near zero.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1.1754944e-38f * 8);
}

float Round(float v) {
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  return std::nearbyint(v);
}
int RoundToInt(float v) {
  return static_cast<int>(std::nearbyint(v));
}
int FloorToInt(float v) {
  return static_cast<int>(std::floor(v));
}
int CeilToInt(float v) {
  return static_cast<int>(std::ceil(v));
}

}  // namespace rt::scalar
