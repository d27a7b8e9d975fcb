/*
 * Computes each easing curve from a closed formula. EaseValue settles both ends before choosing a
 * curve, so 0 and 1 come out exact even where a formula only comes close. The bounce variants all
 * reuse OutBounce, mirrored or halved, so a change there alters all three.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/scalar.h"

namespace rt {
namespace {

constexpr float kBack = 1.70158f;
// The in-out Back curve scales the overshoot so each half overshoots as much as the one-way
// curves do over the whole run.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 2.f * scalar::kPi / 3.f;

// Four parabolas of equal steepness, each shifted to its own low point. Neighbours meet at 1: at t
// = 1/2.75 the first gives 1 and the second 0.25 + 0.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Cube(float v) {
  return v * v * v;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0.f)) return 0.f;  // also catches NaN
  if (t >= 1.f) return 1.f;
  const float halfPi = scalar::kPi / 2.f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * halfPi);
    case Ease::OutSine:
      return std::sin(t * halfPi);
    case Ease::InOutSine:
      return -(std::cos(scalar::kPi * t) - 1.f) / 2.f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad:
      // Both halves meet at 0.5. At t = 0.75 the second gives 1 - 0.25 / 2 = 0.875.
      return t < 0.5f ? 2.f * t * t : 1.f - (2.f - 2.f * t) * (2.f - 2.f * t) / 2.f;
    case Ease::InCubic:
      return Cube(t);
    case Ease::OutCubic:
      return 1.f - Cube(1.f - t);
    case Ease::InOutCubic:
      return t < 0.5f ? 4.f * Cube(t) : 1.f - Cube(2.f - 2.f * t) / 2.f;
    case Ease::InBack:
      return (kBack + 1.f) * Cube(t) - kBack * t * t;
    case Ease::OutBack: {
      // Shifted so the curve ends at u = 0; at t = 0.5 it is already about 1.088.
      const float u = t - 1.f;
      return 1.f + (kBack + 1.f) * Cube(u) + kBack * u * u;
    }
    case Ease::InOutBack: {
      const float u = 2.f * t;
      if (u < 1.f) return u * u * ((kBackInOut + 1.f) * u - kBackInOut) / 2.f;
      const float v = u - 2.f;
      return (v * v * ((kBackInOut + 1.f) * v + kBackInOut) + 2.f) / 2.f;
    }
    case Ease::InBounce:
      return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs the full bounce at double speed and half height.
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                      : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    case Ease::InElastic:
      return -std::exp2(10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
      return std::exp2(-10.f * t) * std::sin((10.f * t - 0.75f) * kElasticPeriod) + 1.f;
  }
  // Reached only by a value outside the enum.
  return t;
}

}  // namespace rt
