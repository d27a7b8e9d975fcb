/*
 * Builds humanoid clips from hand-set Euler angles, either as key lists over a cycle or as poses
 * held or blended from one to the other. Walk and Run feed different numbers into the same Gait;
 * the riding and phone clips all derive from RidePose, which lets them join without a jump. Mirror
 * works on finished clips instead, changing their tracks and stored rotations. Nothing is kept
 * between calls, so each call builds a new clip.
 */
#include "engine/anim/procedural_clips.h"

#include <map>

namespace rt::clips {

namespace {

using B = HumanBodyBones;
using Key = ClipBuilder::Key;

// Keys at evenly spaced moments over one cycle.
std::vector<Key> Cycle(float cycle, std::vector<Vector3> values) {
  std::vector<Key> keys;
  // The first value lands on 0 and the last on the full cycle, so five values over 1 s give keys
  // at 0, 0.25, 0.5, 0.75 and 1. A single value gets a step of 0, which avoids dividing by zero.
  const float step = values.size() > 1 ? cycle / static_cast<float>(values.size() - 1) : 0.f;
  for (size_t i = 0; i < values.size(); ++i)
    keys.push_back({step * static_cast<float>(i), values[i]});
  return keys;
}

Vector3 P(float pitch) {
  return {pitch, 0, 0};
}

// A gait: legs swing by `swing` degrees, knees fold up to `knee` while swinging through, arms
// counter-swing by `arms` with elbows bent by `elbow`; the trunk leans by `lean`.
AnimationClip Gait(std::string name, float cycle, float swing, float knee, float arms, float elbow,
                   float lean) {
  // Each list ends on the value it starts with, so the loop closes without a jump. The right side
  // has the left side's values half a cycle later, and each arm swings forward with the opposite
  // leg. With a swing of 25, the left thigh goes from -25 (forward) to 25 (back) at half the
  // cycle, and its knee folds at three quarters, as the thigh passes through 0 on its way forward.
  const float s = swing, a = arms;
  return ClipBuilder(std::move(name))
      .Rotate(B::LeftUpperLeg, Cycle(cycle, {P(-s), P(0), P(s), P(0), P(-s)}))
      .Rotate(B::RightUpperLeg, Cycle(cycle, {P(s), P(0), P(-s), P(0), P(s)}))
      .Rotate(B::LeftLowerLeg, Cycle(cycle, {P(5), P(15), P(8), P(knee), P(5)}))
      .Rotate(B::RightLowerLeg, Cycle(cycle, {P(8), P(knee), P(5), P(15), P(8)}))
      .Rotate(B::LeftUpperArm,
              Cycle(cycle, {{a, 0, -5}, {0, 0, -5}, {-a, 0, -5}, {0, 0, -5}, {a, 0, -5}}))
      .Rotate(B::RightUpperArm,
              Cycle(cycle, {{-a, 0, 5}, {0, 0, 5}, {a, 0, 5}, {0, 0, 5}, {-a, 0, 5}}))
      .Rotate(B::LeftLowerArm, Cycle(cycle, {P(-elbow), P(-elbow)}))
      .Rotate(B::RightLowerArm, Cycle(cycle, {P(-elbow), P(-elbow)}))
      .Rotate(B::Spine,
              Cycle(cycle, {{lean, 4, 0}, {lean, 0, 0}, {lean, -4, 0}, {lean, 0, 0}, {lean, 4, 0}}))
      .Length(cycle)
      .Build();
}

}  // namespace

AnimationClip StillPose(std::string name, const Pose& pose) {
  ClipBuilder b(std::move(name));
  for (const auto& [bone, euler] : pose) b.Rotate(bone, {{0.f, euler}});
  return b.Length(0).Build();
}

AnimationClip Between(std::string name, const Pose& from, const Pose& to, float seconds) {
  // Merging by bone gives each one a single track with two keys, even when it appears in one pose
  // alone. If a pose lists a bone twice, the later entry wins.
  std::map<B, std::pair<Vector3, Vector3>> both;
  for (const auto& [bone, e] : from) both[bone].first = e;
  for (const auto& [bone, e] : to) both[bone].second = e;
  ClipBuilder b(std::move(name));
  for (const auto& [bone, pair] : both) b.Rotate(bone, {{0.f, pair.first}, {seconds, pair.second}});
  return b.Length(seconds).Build();
}

AnimationClip Idle(float seconds) {
  // The trunk, head and upper arms drift to a second pose at half time and return to their first
  // values, which lets the clip loop; the forearms hold one angle.
  const float h = seconds * 0.5f;
  return ClipBuilder("idle")
      .Rotate(B::Spine, {{0, P(0)}, {h, P(2)}, {seconds, P(0)}})
      .Rotate(B::Chest, {{0, P(0)}, {h, P(-1)}, {seconds, P(0)}})
      .Rotate(B::Head, {{0, {0, 0, 0}}, {h, {-2, 3, 0}}, {seconds, {0, 0, 0}}})
      .Rotate(B::LeftUpperArm, {{0, {0, 0, -6}}, {h, {2, 0, -7}}, {seconds, {0, 0, -6}}})
      .Rotate(B::RightUpperArm, {{0, {0, 0, 6}}, {h, {2, 0, 7}}, {seconds, {0, 0, 6}}})
      .Rotate(B::LeftLowerArm, {{0, P(-8)}, {seconds, P(-8)}})
      .Rotate(B::RightLowerArm, {{0, P(-8)}, {seconds, P(-8)}})
      .Length(seconds)
      .Build();
}

AnimationClip Walk(float cycle) {
  return Gait("walk", cycle, 25.f, 50.f, 15.f, 15.f, 2.f);
}

AnimationClip Run(float cycle) {
  return Gait("run", cycle, 40.f, 95.f, 35.f, 80.f, 10.f);
}

// The leg pitches cancel out: -75 at the thigh, 85 at the knee and -10 at the foot add up to 0,
// keeping the foot about level. The head's -20 likewise undoes most of the 25 degrees of lean in
// spine and chest.
Pose RidePose() {
  return {
      {B::Spine, {20, 0, 0}},           {B::Chest, {5, 0, 0}},
      {B::Head, {-20, 0, 0}},           {B::LeftUpperLeg, {-75, 0, -8}},
      {B::RightUpperLeg, {-75, 0, 8}},  {B::LeftLowerLeg, {85, 0, 0}},
      {B::RightLowerLeg, {85, 0, 0}},   {B::LeftFoot, {-10, 0, 0}},
      {B::RightFoot, {-10, 0, 0}},      {B::LeftUpperArm, {-55, 0, -10}},
      {B::RightUpperArm, {-55, 0, 10}}, {B::LeftLowerArm, {-25, 0, 0}},
      {B::RightLowerArm, {-25, 0, 0}},
  };
}

AnimationClip Ride() {
  return StillPose("ride", RidePose());
}

namespace {
// Overwrites entries that RidePose already has; a bone absent from that pose would need adding,
// not just a new condition here. Bones left alone have equal keys at both ends of the phone clips
// and so hold still.
Pose PhonePose() {
  Pose p = RidePose();
  for (auto& [bone, e] : p) {
    if (bone == B::LeftUpperArm) e = {-35, 25, -5};
    if (bone == B::LeftLowerArm) e = {-100, 0, 0};
    if (bone == B::Head) e = {5, 0, 0};
  }
  return p;
}
}  // namespace

AnimationClip PhoneOpen(float seconds) {
  return Between("phone open", RidePose(), PhonePose(), seconds);
}

AnimationClip PhoneClose(float seconds) {
  return Between("phone close", PhonePose(), RidePose(), seconds);
}

AnimationClip Mirror(const AnimationClip& clip, std::string name) {
  // Bones in the middle of the body fall through to the default and keep their track. A bone with
  // a left and a right version has to be listed in both directions to change sides.
  auto swapSide = [](B b) {
    switch (b) {
      case B::LeftUpperLeg:
        return B::RightUpperLeg;
      case B::RightUpperLeg:
        return B::LeftUpperLeg;
      case B::LeftLowerLeg:
        return B::RightLowerLeg;
      case B::RightLowerLeg:
        return B::LeftLowerLeg;
      case B::LeftFoot:
        return B::RightFoot;
      case B::RightFoot:
        return B::LeftFoot;
      case B::LeftUpperArm:
        return B::RightUpperArm;
      case B::RightUpperArm:
        return B::LeftUpperArm;
      case B::LeftLowerArm:
        return B::RightLowerArm;
      case B::RightLowerArm:
        return B::LeftLowerArm;
      case B::LeftHand:
        return B::RightHand;
      case B::RightHand:
        return B::LeftHand;
      default:
        return b;
    }
  };
  AnimationClip out = clip;
  out.name = std::move(name);
  for (AnimationTrack& t : out.tracks) {
    t.bone = swapSide(t.bone);
    for (Vector4& v : t.values) {
      // Reflecting through the body's mid-plane (x -> -x): positions flip x, rotations keep
      // their x part and turn the other way about y and z.
      if (t.property == CurveProperty::LocalRotation) {
        // A left upper arm rolled by -6 becomes a right upper arm rolled by 6, the same pairing
        // Idle uses. Mirroring twice gives back the starting values.
        v = {v.x, -v.y, -v.z, v.w};
      } else if (t.property == CurveProperty::LocalPosition) {
        v.x = -v.x;
      }
    }
  }
  return out;
}

}  // namespace rt::clips
