#pragma once
// Scalar helpers: clamps, interpolation and angle arithmetic, with the exact rounding the game's
// tuning was written against.

namespace rt::scalar {

inline constexpr float kPi = 3.1415927f;
inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kDeg2Rad = kPi / 180.f;

constexpr float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
  return Clamp(v, 0.f, 1.f);
}
/// a + (b - a) * clamp01(t).
constexpr float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);
/// floor-mod of (target - current) into [0, 360), then into (-180, 180].
float DeltaAngle(float current, float target);
/// current + DeltaAngle(current, target) * clamp01(t): eases across the 0/360 seam.
float LerpAngle(float current, float target, float t);
/// fmod(a, 360) brought into [0, 360), then into (-180, 180]: 359.5 -> -0.5, 180 -> 180.
float WrapAngle(float degrees);
/// Moves toward target by at most maxDelta without overshooting.
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
/// Critically damped spring (omega = 2 / smoothTime), velocity carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float frameDelta,
                 float maxSpeed = 3.4e38f);
float SmoothStep(float from, float to, float t);
/// Repeats t over [0, length).
float Repeat(float t, float length);
float PingPong(float t, float length);
constexpr float Sign(float v) {
  return v >= 0.f ? 1.f : -1.f;
}
bool Approximately(float a, float b);
/// Rounds half to even, like the runtime's Round.
float Round(float v);
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);

}  // namespace rt::scalar
