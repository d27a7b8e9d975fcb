/*
 * Supplies the standard bone names and builds a skeleton that uses them. Avatar::Humanoid and
 * BuildHumanoidRig both put a prefix before the same name table, so an avatar and a rig made with
 * the same prefix match without further setup. The builder works from the hips outward, because
 * each bone is placed relative to a parent that must already exist.
 */
#include "engine/anim/humanoid.h"

#include "engine/core/scene.h"
#include "engine/inspect/inspector.h"

namespace rt {

RT_INSPECT(Avatar) {
  RT_FIELDS(i, name, boneNames);
}

namespace {

// Indexed by HumanBodyBones, so the order must follow the enum.
constexpr const char* kBoneNames[kHumanBoneCount] = {
    "Hips",     "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg",
    "LeftFoot", "RightFoot",    "Spine",         "Chest",        "Neck",
    "Head",     "LeftUpperArm", "RightUpperArm", "LeftLowerArm", "RightLowerArm",
    "LeftHand", "RightHand",
};

// Gives BoneName something lasting to return a reference to.
const std::string kNoName;

}  // namespace

const char* HumanBoneName(HumanBodyBones bone) {
  const int i = static_cast<int>(bone);
  return i >= 0 && i < kHumanBoneCount ? kBoneNames[i] : "";
}

Avatar Avatar::Humanoid(const std::string& prefix, const std::string& name) {
  Avatar a;
  a.name = name;
  a.boneNames.reserve(kHumanBoneCount);
  for (const char* n : kBoneNames) a.boneNames.push_back(prefix + n);
  return a;
}

// A negative value becomes a huge index in the cast, so one comparison covers both ends.
const std::string& Avatar::BoneName(HumanBodyBones bone) const {
  const size_t i = static_cast<size_t>(bone);
  return i < boneNames.size() ? boneNames[i] : kNoName;
}

HumanoidRig BuildHumanoidRig(SceneObject& root, const HumanoidRigDef& def) {
  HumanoidRig rig;
  auto bone = [&](HumanBodyBones b, Transform* parent, Vector3 local) {
    SceneObject& o = CreateObject(def.prefix + HumanBoneName(b), parent);
    o.transform().SetLocalPosition(local);
    rig.bones[static_cast<size_t>(b)] = &o.transform();
    return &o.transform();
  };
  using B = HumanBodyBones;
  Transform* hips = bone(B::Hips, &root.transform(), {0, def.hipHeight, 0});
  Transform* spine = bone(B::Spine, hips, {0, def.spine, 0});
  Transform* chest = bone(B::Chest, spine, {0, def.chest, 0});
  Transform* neck = bone(B::Neck, chest, {0, def.neck, 0});
  bone(B::Head, neck, {0, def.head, 0});
  // Arms hang from the chest, not the neck: the defaults give 0.22 - 0.02 = 0.2 above it.
  const float armY = def.neck - def.shoulderDrop;
  const float half = def.shoulderWidth * 0.5f;
  // Left is -X in the game's left-handed frame (+X right, +Z forward).
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -half : half;
    const bool left = side == 0;
    Transform* upper = bone(left ? B::LeftUpperArm : B::RightUpperArm, chest, {x, armY, 0});
    Transform* lower =
        bone(left ? B::LeftLowerArm : B::RightLowerArm, upper, {0, -def.upperArm, 0});
    bone(left ? B::LeftHand : B::RightHand, lower, {0, -def.lowerArm, 0});
    const float hx = (left ? -0.5f : 0.5f) * def.hipWidth;
    // With the defaults the foot bone ends at 0.95 - 0.05 - 0.43 - 0.43 = 0.04 above the root.
    Transform* thigh = bone(left ? B::LeftUpperLeg : B::RightUpperLeg, hips, {hx, -0.05f, 0});
    Transform* shin = bone(left ? B::LeftLowerLeg : B::RightLowerLeg, thigh, {0, -def.upperLeg, 0});
    bone(left ? B::LeftFoot : B::RightFoot, shin, {0, -def.lowerLeg, 0});
  }
  return rig;
}

}  // namespace rt
