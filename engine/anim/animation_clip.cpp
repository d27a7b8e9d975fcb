/*
 * Samples keyframe tracks and builds clips from keys. Sampling goes through Segment, which turns a
 * time into a key index and a fraction, or reports that a single key's value is held. The
 * builder's track-making calls end in Add, which sorts and filters the keys, turns Euler degrees
 * into quaternions and stores a track only if a key is left. Build depends on that when it reads
 * the last time of each track.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace rt {

namespace {

// The key segment holding `time`: i with times[i] <= time < times[i+1], and the fraction.
bool Segment(const std::vector<float>& times, float time, size_t& i, float& frac) {
  // Written as a negated "greater than" so that a NaN time also ends here and holds the first key.
  if (times.size() < 2 || !(time > times.front())) {
    i = 0;
    frac = 0;
    return false;
  }
  if (time >= times.back()) {
    i = times.size() - 1;
    frac = 0;
    return false;
  }
  // The time lies strictly between the first and last keys here, so i + 1 exists. With times 0,
  // 0.5, 1 and time 0.6, upper_bound gives index 2, i becomes 1 and the fraction is 0.1 / 0.5 =
  // 0.2.
  const auto it = std::upper_bound(times.begin(), times.end(), time);
  i = static_cast<size_t>(it - times.begin()) - 1;
  const float span = times[i + 1] - times[i];
  frac = span > 0 ? (time - times[i]) / span : 0.f;
  return true;
}

Vector3 Xyz(const Vector4& v) {
  return {v.x, v.y, v.z};
}
Quaternion Quat(const Vector4& v) {
  return {v.x, v.y, v.z, v.w};
}

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Vector3 AnimationTrack::SampleVector(float time) const {
  if (values.empty()) return {};
  size_t i;
  float f;
  if (!Segment(times, time, i, f)) return Xyz(values[std::min(i, values.size() - 1)]);
  return Vector3::LerpUnclamped(Xyz(values[i]), Xyz(values[i + 1]), f);
}

Quaternion AnimationTrack::SampleRotation(float time) const {
  if (values.empty()) return Quaternion::Identity();
  size_t i;
  float f;
  if (!Segment(times, time, i, f)) return Quat(values[std::min(i, values.size() - 1)]);
  return Quaternion::SlerpUnclamped(Quat(values[i]), Quat(values[i + 1]), f);
}

float AnimationTrack::SampleFloat(float time) const {
  if (values.empty()) return 0.f;
  size_t i;
  float f;
  if (!Segment(times, time, i, f)) return values[std::min(i, values.size() - 1)].x;
  return values[i].x + (values[i + 1].x - values[i].x) * f;
}

ClipBuilder& ClipBuilder::Add(HumanBodyBones bone, std::string path, CurveProperty property,
                              std::vector<Key> keys) {
  // The stable sort keeps keys of equal time in the order given, so two keys at 0.5 make a jump:
  // the first ends the segment before, the second begins the one after.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
  AnimationTrack t;
  t.bone = bone;
  t.path = std::move(path);
  t.property = property;
  size_t dropped = 0;
  Quaternion previous = Quaternion::Identity();
  for (const Key& k : keys) {
    if (!std::isfinite(k.time) || !Finite(k.value)) {
      ++dropped;
      continue;
    }
    // Negative times are pulled up to 0, so keys at -0.2 and 0 both end up at 0, still in order.
    t.times.push_back(std::max(0.f, k.time));
    if (property == CurveProperty::LocalRotation) {
      Quaternion q = Quaternion::Euler(k.value);
      // Keep neighbouring keys on the same hemisphere so slerp takes the short way.
      if (!t.values.empty() && Quaternion::Dot(previous, q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
      // Remembers the quaternion after any sign change, because the next key must be compared with
      // what was stored.
      previous = q;
      t.values.push_back({q.x, q.y, q.z, q.w});
    } else {
      t.values.push_back({k.value.x, k.value.y, k.value.z, 0});
    }
  }
  if (dropped > 0) {
    Log::Error("animation clip '" + clip_.name + "': " + std::to_string(dropped) +
               " key(s) with a non-number were left out");
  }
  // A track without keys is not stored, since Build calls times.back() on each one.
  if (!t.times.empty()) clip_.tracks.push_back(std::move(t));
  return *this;
}

ClipBuilder& ClipBuilder::Rotate(HumanBodyBones bone, std::vector<Key> eulerKeys) {
  return Add(bone, "", CurveProperty::LocalRotation, std::move(eulerKeys));
}
ClipBuilder& ClipBuilder::Rotate(std::string path, std::vector<Key> eulerKeys) {
  return Add(HumanBodyBones::LastBone, std::move(path), CurveProperty::LocalRotation,
             std::move(eulerKeys));
}
ClipBuilder& ClipBuilder::Move(HumanBodyBones bone, std::vector<Key> positionKeys) {
  return Add(bone, "", CurveProperty::LocalPosition, std::move(positionKeys));
}
ClipBuilder& ClipBuilder::Move(std::string path, std::vector<Key> positionKeys) {
  return Add(HumanBodyBones::LastBone, std::move(path), CurveProperty::LocalPosition,
             std::move(positionKeys));
}
ClipBuilder& ClipBuilder::Scale(std::string path, std::vector<Key> scaleKeys) {
  return Add(HumanBodyBones::LastBone, std::move(path), CurveProperty::LocalScale,
             std::move(scaleKeys));
}
ClipBuilder& ClipBuilder::Float(std::string parameter, std::vector<std::pair<float, float>> keys) {
  std::vector<Key> k;
  k.reserve(keys.size());
  // The value travels in x, the one component SampleFloat reads.
  for (const auto& [time, value] : keys) k.push_back({time, {value, 0, 0}});
  return Add(HumanBodyBones::LastBone, std::move(parameter), CurveProperty::Float, std::move(k));
}
ClipBuilder& ClipBuilder::RootMove(std::vector<Key> positionKeys) {
  // No bone together with an empty path is the mark that IsRootMotion looks for.
  return Add(HumanBodyBones::LastBone, "", CurveProperty::LocalPosition, std::move(positionKeys));
}
ClipBuilder& ClipBuilder::RootRotate(std::vector<Key> eulerKeys) {
  return Add(HumanBodyBones::LastBone, "", CurveProperty::LocalRotation, std::move(eulerKeys));
}
ClipBuilder& ClipBuilder::Length(float seconds) {
  // A rejected length leaves the earlier setting, or the last-key default, in force.
  if (std::isfinite(seconds) && seconds >= 0) {
    length_ = seconds;
  } else {
    Log::Error("animation clip '" + clip_.name + "': length must be a number of seconds >= 0");
  }
  return *this;
}

AnimationClip ClipBuilder::Build() const {
  AnimationClip clip = clip_;
  // A negative length_ means that none was set; 0 is a real choice, a still pose. Otherwise the
  // longest track decides: tracks ending at 0.4 and 1.2 give 1.2.
  if (length_ >= 0) {
    clip.length = length_;
  } else {
    float last = 0;
    for (const AnimationTrack& t : clip.tracks) last = std::max(last, t.times.back());
    clip.length = last;
  }
  return clip;
}

}  // namespace rt
