#pragma once
// Ready-made humanoid motions built in code, for the rider and the walkers (bone roles, so
// they follow any avatar). Angles follow the game's Euler convention: a negative pitch
// swings a hanging limb forward, a positive pitch bends a knee back or leans the trunk
// forward; a negative roll lifts a left limb outward, a positive roll a right one.

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace rt::clips {

/// Bone roles and their local Euler angles.
using Pose = std::vector<std::pair<HumanBodyBones, Vector3>>;

/// A still pose (length 0: a state playing it lasts one second).
AnimationClip StillPose(std::string name, const Pose& pose);
/// Moves from pose `from` to pose `to` over `seconds` (bones in only one pose go from or to
/// zero).
AnimationClip Between(std::string name, const Pose& from, const Pose& to, float seconds);

/// Standing and breathing, a gentle 3 s loop.
AnimationClip Idle(float seconds = 3.f);
/// A walking loop of `cycle` seconds per two steps.
AnimationClip Walk(float cycle = 1.f);
/// A running loop.
AnimationClip Run(float cycle = 0.7f);
/// Seated on a motorbike: leaning forward, thighs level, hands forward at the grips (IK puts
/// them on the actual grips and pegs).
Pose RidePose();
AnimationClip Ride();
/// The left hand coming up from the grip to hold the phone before the face, and back.
AnimationClip PhoneOpen(float seconds = 0.5f);
AnimationClip PhoneClose(float seconds = 0.5f);

/// The same motion with left and right swapped (mounting from the other side).
AnimationClip Mirror(const AnimationClip& clip, std::string name);

}  // namespace rt::clips
