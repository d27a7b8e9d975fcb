#pragma once
// The humanoid rig: named bones as child transforms of a character, the avatar that maps bone
// roles to those names, and a builder that makes a standard skeleton for riders and walkers.

#include <array>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"  // the inspector follows references through objects
#include "engine/inspect/inspectable.h"
#include "engine/math/vector.h"

namespace rt {

/// Bone roles of a humanoid. The numbers are stable (content data may store them).
enum class HumanBodyBones {
  Hips = 0,
  LeftUpperLeg = 1,
  RightUpperLeg = 2,
  LeftLowerLeg = 3,
  RightLowerLeg = 4,
  LeftFoot = 5,
  RightFoot = 6,
  Spine = 7,
  Chest = 8,
  Neck = 9,
  Head = 10,
  LeftUpperArm = 11,
  RightUpperArm = 12,
  LeftLowerArm = 13,
  RightLowerArm = 14,
  LeftHand = 15,
  RightHand = 16,
  /// Not a bone: the count, and "no bone" where one is optional.
  LastBone = 17,
};
inline constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

/// Hands and feet, the ends of the limbs that IK goals move.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
/// Knees and elbows, which IK hints bend toward.
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };

/// The bone's standard name ("Hips", "LeftUpperArm", ...); "" for LastBone or out of range.
const char* HumanBoneName(HumanBodyBones bone);

/// Which child transform plays each bone role. An animator finds the bones by these names
/// below its own object (depth first, first match). Swapping the avatar rebinds the bones.
struct Avatar {
  RT_INSPECTABLE(Avatar)
 public:
  std::string name = "Humanoid";
  /// One name per HumanBodyBones value; an empty name means the rig lacks that bone.
  std::vector<std::string> boneNames;

  /// The standard names, optionally prefixed (e.g. "FP_" for a first-person arms rig).
  static Avatar Humanoid(const std::string& prefix = "", const std::string& name = "Humanoid");
  /// The name for `bone`, or "" when unnamed or out of range.
  const std::string& BoneName(HumanBodyBones bone) const;
};

/// Proportions of a built skeleton, in metres; the defaults make a 1.75 m adult. All bones
/// start with identity local rotations: the character stands with arms hanging straight
/// down, facing +Z, feet at the root.
struct HumanoidRigDef {
  float hipHeight = 0.95f;  ///< hips above the root (the ground)
  float spine = 0.12f;      ///< hips to spine
  float chest = 0.2f;       ///< spine to chest
  float neck = 0.22f;       ///< chest to neck
  float head = 0.1f;        ///< neck to head
  float shoulderWidth = 0.38f;
  float shoulderDrop = 0.02f;  ///< upper arm below the neck's height
  float upperArm = 0.28f;
  float lowerArm = 0.26f;
  float hipWidth = 0.2f;
  float upperLeg = 0.43f;
  float lowerLeg = 0.43f;
  /// Prefix for every bone name (matches Avatar::Humanoid(prefix)).
  std::string prefix;
};

/// The bones of a built skeleton, by role (null for roles the rig lacks).
struct HumanoidRig {
  std::array<Transform*, kHumanBoneCount> bones{};
  Transform* operator[](HumanBodyBones b) const { return bones[static_cast<size_t>(b)]; }
};

/// Builds the standard skeleton as child objects of `root` (hips under root, spine under
/// hips, and so on, named by Avatar::Humanoid(def.prefix)). Content hangs body-part meshes on
/// the bones to make rider and walker models.
HumanoidRig BuildHumanoidRig(SceneObject& root, const HumanoidRigDef& def = {});

}  // namespace rt
