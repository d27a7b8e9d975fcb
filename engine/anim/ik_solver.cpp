#include "engine/anim/ik_solver.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar.h"

namespace rt::ik {

namespace {

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Part of `v` at right angles to the unit vector `axis`.
Vector3 Across(Vector3 v, Vector3 axis) {
  return v - axis * Vector3::Dot(v, axis);
}

}  // namespace

void SolveTwoBone(Transform& upper, Transform& lower, Transform& end, Vector3 target, float weight,
                  Vector3 naturalBend, Vector3 hint, float hintWeight) {
  weight = scalar::Clamp01(std::isfinite(weight) ? weight : 0.f);
  if (weight <= 0.f || !Finite(target)) return;
  const Vector3 a = upper.position(), b = lower.position(), c = end.position();
  const float l1 = (b - a).Magnitude(), l2 = (c - b).Magnitude();
  if (l1 < 1e-5f || l2 < 1e-5f) return;
  const Vector3 goal = Vector3::LerpUnclamped(c, target, weight);
  const Vector3 toGoal = goal - a;
  const float distance = toGoal.Magnitude();
  if (distance < 1e-5f) return;  // on the joint itself: no direction to reach in
  const Vector3 dir = toGoal / distance;

  // The animated bend: where the joint sits off the line from root to end. A limb that is
  // (nearly) straight has none worth keeping, so it bends the natural way instead.
  Vector3 bend = Across(b - a, (c - a).Normalized());
  if (bend.SqrMagnitude() < 0.0025f * l1 * l1) bend = naturalBend;
  bend = Across(bend, dir).Normalized();
  hintWeight = scalar::Clamp01(std::isfinite(hintWeight) ? hintWeight : 0.f);
  if (hintWeight > 0.f && Finite(hint)) {
    const Vector3 toHint = Across(hint - a, dir).Normalized();
    if (toHint.SqrMagnitude() > 0.f) bend = Vector3::LerpUnclamped(bend, toHint, hintWeight);
  }
  bend = bend.Normalized();
  if (bend.SqrMagnitude() == 0.f) {
    // Everything lies on one line: any side will do, but pick it the same way every time.
    bend =
        Vector3::Cross(dir, std::abs(dir.y) < 0.9f ? Vector3::Up() : Vector3::Right()).Normalized();
  }

  // Just short of full stretch, so the knee never snaps through the straight line.
  const float reach = std::clamp(distance, std::abs(l1 - l2) + 1e-4f, (l1 + l2) * 0.99999f);
  const float cosA =
      std::clamp((l1 * l1 + reach * reach - l2 * l2) / (2.f * l1 * reach), -1.f, 1.f);
  const float sinA = std::sqrt(std::max(0.f, 1.f - cosA * cosA));
  const Vector3 joint = a + dir * (l1 * cosA) + bend * (l1 * sinA);
  const Vector3 tip = a + dir * reach;

  upper.SetRotation((Quaternion::FromToRotation(b - a, joint - a) * upper.rotation()).Normalized());
  const Vector3 b1 = lower.position(), c1 = end.position();
  lower.SetRotation(
      (Quaternion::FromToRotation(c1 - b1, tip - b1) * lower.rotation()).Normalized());
}

void TurnToward(Transform& bone, Vector3 eye, Vector3 forward, Vector3 point, float weight) {
  weight = scalar::Clamp01(std::isfinite(weight) ? weight : 0.f);
  if (weight <= 0.f || !Finite(point)) return;
  const Vector3 want = point - eye;
  if (want.SqrMagnitude() < 1e-10f || forward.SqrMagnitude() < 1e-10f) return;
  const Quaternion turn = Quaternion::FromToRotation(forward, want);
  const Quaternion part = Quaternion::Slerp(Quaternion::Identity(), turn, weight);
  bone.SetRotation((part * bone.rotation()).Normalized());
}

}  // namespace rt::ik
