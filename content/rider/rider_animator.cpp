#include "content/rider/rider_animator.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/procedural_clips.h"

namespace content {
namespace {

using B = rt::HumanBodyBones;
using rt::clips::Pose;

// A clip through a few poses at the given times; a bone missing from a pose is at rest there.
rt::AnimationClip PoseClip(std::string name, const std::vector<std::pair<float, Pose>>& keys) {
  std::map<B, std::vector<rt::ClipBuilder::Key>> tracks;
  for (const auto& [time, pose] : keys) {
    for (const auto& [bone, euler] : pose) tracks[bone];
  }
  for (auto& [bone, track] : tracks) {
    for (const auto& [time, pose] : keys) {
      rt::Vector3 e;
      for (const auto& [b, euler] : pose) {
        if (b == bone) e = euler;
      }
      track.push_back({time, e});
    }
  }
  rt::ClipBuilder builder(std::move(name));
  for (auto& [bone, track] : tracks) builder.Rotate(bone, std::move(track));
  return builder.Length(keys.empty() ? 0.f : keys.back().first).Build();
}

// Swinging the right leg over the seat, half way on.
Pose SwingOver() {
  return {{B::Spine, {12, 0, 0}},          {B::RightUpperLeg, {-50, 0, 55}},
          {B::RightLowerLeg, {60, 0, 0}},  {B::LeftUpperLeg, {-10, 0, 0}},
          {B::LeftLowerLeg, {15, 0, 0}},   {B::LeftUpperArm, {-45, 0, -8}},
          {B::RightUpperArm, {-45, 0, 8}}, {B::LeftLowerArm, {-20, 0, 0}},
          {B::RightLowerArm, {-20, 0, 0}}};
}

// Just off the seat, the right leg still coming back over it.
Pose StepOff() {
  return {{B::Spine, {10, 0, 0}},          {B::RightUpperLeg, {-35, 0, 35}},
          {B::RightLowerLeg, {45, 0, 0}},  {B::LeftLowerLeg, {10, 0, 0}},
          {B::LeftUpperArm, {-25, 0, -8}}, {B::RightUpperArm, {-25, 0, 8}}};
}

// Seated with both feet down on the ground, paddling backward.
Pose RideBackwardPose() {
  Pose p = rt::clips::RidePose();
  for (auto& [bone, e] : p) {
    if (bone == B::LeftUpperLeg) e = {-35, 0, -15};
    if (bone == B::RightUpperLeg) e = {-35, 0, 15};
    if (bone == B::LeftLowerLeg || bone == B::RightLowerLeg) e = {40, 0, 0};
  }
  return p;
}

// Bent over a lying bike, knees bent, both hands down on its bars.
Pose LiftPose() {
  return {{B::Spine, {35, 0, 0}},           {B::Chest, {15, 0, 0}},
          {B::LeftUpperLeg, {-45, 0, 0}},   {B::RightUpperLeg, {-45, 0, 0}},
          {B::LeftLowerLeg, {60, 0, 0}},    {B::RightLowerLeg, {60, 0, 0}},
          {B::LeftUpperArm, {-70, 0, -10}}, {B::RightUpperArm, {-70, 0, 10}}};
}

Pose AirPose() {
  return {{B::LeftUpperLeg, {-30, 0, 0}},   {B::RightUpperLeg, {-10, 0, 0}},
          {B::LeftLowerLeg, {50, 0, 0}},    {B::RightLowerLeg, {30, 0, 0}},
          {B::LeftUpperArm, {-20, 0, -35}}, {B::RightUpperArm, {-20, 0, 35}},
          {B::LeftLowerArm, {-30, 0, 0}},   {B::RightLowerArm, {-30, 0, 0}}};
}

rt::AnimatorState& State(rt::AnimatorController& c, std::string name, rt::AnimationClip clip,
                         bool loop) {
  rt::AnimatorState& s = c.states.emplace_back();
  s.name = std::move(name);
  s.clip = std::move(clip);
  s.loop = loop;
  return s;
}

rt::AnimatorTransition& When(rt::AnimatorState& from, std::string to, float duration) {
  rt::AnimatorTransition& t = from.transitions.emplace_back();
  t.destination = std::move(to);
  t.duration = duration;
  return t;
}

rt::AnimatorTransition& AtEnd(rt::AnimatorState& from, std::string to, float exitTime,
                              float duration) {
  rt::AnimatorTransition& t = When(from, std::move(to), duration);
  t.hasExitTime = true;
  t.exitTime = exitTime;
  return t;
}

std::shared_ptr<const rt::AnimatorController> Build() {
  auto c = std::make_shared<rt::AnimatorController>();
  c->name = "Rider";
  // States are held by reference while their transitions are added.
  c->states.reserve(20);
  using P = rt::AnimatorParameterType;
  c->parameters = {{"Forward", P::Float, 0},
                   {"Turn", P::Float, 0},
                   {"Crouch", P::Bool, 0},
                   {"Vertical", P::Float, 1},
                   {"OnGround", P::Bool, 1},
                   {"Jump", P::Float, 0},
                   {"JumpLeg", P::Float, 0},
                   {"IsInverse", P::Bool, 0},
                   {"InverseExit", P::Bool, 0},
                   {"BikeBackardZ", P::Float, 0},
                   // Lifting a fallen bike.
                   {"UpBike", P::Trigger, 0},
                   {"BehindBike", P::Trigger, 0},
                   {"Return", P::Trigger, 0},
                   {"MirrorBlend", P::Bool, 0},
                   {"PickBikeEuler", P::Float, 0},
                   {"PickBikeEulerInverse", P::Float, 0}};
  c->defaultState = "Locomotion";

  rt::AnimatorState& walk = State(*c, "Locomotion", {}, true);
  walk.blendParameter = "Forward";
  walk.blend = {
      {rt::clips::Idle(), 0.f}, {rt::clips::Walk(1.f), 0.5f}, {rt::clips::Run(0.7f), 1.f}};
  When(walk, "Airborne", 0.1f).conditions = {{rt::AnimatorConditionMode::IfNot, "OnGround", 0}};

  // Lifting a fallen bike: bent over it, hands low, from its top side or from behind; the
  // "Return" trigger stands the character up again.
  for (const auto& [name, trigger] : {std::pair<const char*, const char*>{"LiftBike", "UpBike"},
                                      {"LiftBikeBehind", "BehindBike"}}) {
    rt::AnimatorState& lift = State(*c, name, rt::clips::StillPose(name, LiftPose()), true);
    When(walk, name, 0.2f).conditions = {{rt::AnimatorConditionMode::If, trigger, 0}};
    When(lift, "Locomotion", 0.3f).conditions = {{rt::AnimatorConditionMode::If, "Return", 0}};
  }

  rt::AnimatorState& air = State(*c, "Airborne", rt::clips::StillPose("airborne", AirPose()), true);
  When(air, "Locomotion", 0.1f).conditions = {{rt::AnimatorConditionMode::If, "OnGround", 0}};

  const Pose ride = rt::clips::RidePose();
  const rt::AnimationClip enter =
      PoseClip("enter bike", {{0.f, {}}, {0.4f, SwingOver()}, {0.8f, ride}});
  AtEnd(State(*c, "EnterBike", enter, false), "Riding", 1.f, 0.05f);
  AtEnd(State(*c, "EnterBikeMirroe", rt::clips::Mirror(enter, "enter bike mirrored"), false),
        "Riding", 1.f, 0.05f);

  rt::AnimatorState& riding = State(*c, "Riding", rt::clips::Ride(), true);
  When(riding, "RideBackward", 0.15f).conditions = {
      {rt::AnimatorConditionMode::Less, "BikeBackardZ", -0.5f}};
  rt::AnimatorState& back =
      State(*c, "RideBackward", rt::clips::StillPose("ride backward", RideBackwardPose()), true);
  When(back, "Riding", 0.15f).conditions = {
      {rt::AnimatorConditionMode::Greater, "BikeBackardZ", -0.5f}};

  // The exit holds its standing end pose until 1.2: the mount component looks for the state
  // past normalised time 1 on its physics steps, which come less often than frames.
  AtEnd(State(*c, "ExitVehicle", PoseClip("exit bike", {{0.f, StepOff()}, {0.9f, {}}}), false),
        "Locomotion", 1.2f, 0.15f);
  const Pose leap = {{B::LeftUpperArm, {-20, 0, -60}},
                     {B::RightUpperArm, {-20, 0, 60}},
                     {B::LeftLowerLeg, {40, 0, 0}},
                     {B::RightLowerLeg, {40, 0, 0}}};
  AtEnd(
      State(*c, "JumpBike", PoseClip("jump bike", {{0.f, ride}, {0.3f, leap}, {0.6f, {}}}), false),
      "Locomotion", 1.f, 0.1f);
  return c;
}

}  // namespace

std::shared_ptr<const rt::AnimatorController> RiderAnimatorController() {
  static const std::shared_ptr<const rt::AnimatorController> controller = Build();
  return controller;
}

}  // namespace content
