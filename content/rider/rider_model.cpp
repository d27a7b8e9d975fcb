/*
 * Builds riders and walkers from boxes and balls attached to a humanoid skeleton. BuildRiderModel
 * creates the bones, asks MeshesFor for one merged mesh per bone and adds it where there is one.
 * MeshesFor keeps finished sets in a cache keyed by the whole look, so a second model of the same
 * look needs only new bones and components. Colours go into the meshes with their parts, so one
 * material serves all looks.
 */
#include "content/rider/rider_model.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshes.h"

namespace content {
namespace {

using B = rt::HumanBodyBones;

rt::MeshPart Box(rt::Vector3 size, rt::Vector3 at, rt::Color c) {
  return {rt::Meshes::Box(size), at, rt::Quaternion::Identity(), {1, 1, 1}, c};
}

rt::MeshPart Ball(float radius, rt::Vector3 at, rt::Vector3 scale, rt::Color c) {
  return {rt::Meshes::Sphere(radius, 14, 10), at, rt::Quaternion::Identity(), scale, c};
}

// One mesh per bone, in the bone's own space (its origin at the joint, the limb hanging down
// -Y, the face toward +Z). Sizes follow the default 1.75 m skeleton.
std::vector<rt::MeshPart> BoneParts(B bone, const RiderLook& k) {
  const bool left = bone == B::LeftUpperArm || bone == B::LeftLowerArm || bone == B::LeftUpperLeg ||
                    bone == B::LeftLowerLeg || bone == B::LeftFoot || bone == B::LeftHand;
  // The left side is -X; this sign mirrors the thigh's small outward offset.
  const float out = left ? -1.f : 1.f;
  switch (bone) {
    case B::Hips:
      return {Box({0.32f, 0.18f, 0.2f}, {0, -0.02f, 0}, k.trousers)};
    case B::Spine:
      return {Box({0.33f, 0.22f, 0.2f}, {0, 0.1f, 0}, k.jacket)};
    case B::Chest:
      // The band is 1 cm wider and deeper than the chest box, so it stands 5 mm proud and their
      // faces never coincide. The box on the back reaches 5 mm into the chest, leaving no gap.
      return {Box({0.4f, 0.24f, 0.23f}, {0, 0.1f, 0}, k.jacket),
              Box({0.41f, 0.05f, 0.24f}, {0, 0.06f, 0}, k.trim),
              // A delivery box on the back, the rider's silhouette from behind.
              Box({0.3f, 0.26f, 0.06f}, {0, 0.1f, -0.14f}, k.trim)};
    case B::Neck:
      return {Box({0.09f, 0.1f, 0.09f}, {0, 0.04f, 0}, k.skin)};
    case B::Head:
      if (k.helmet) {
        // The shell reaches 0.14 * 1.1 = 0.154 forward and the visor's front face 0.13 + 0.03 =
        // 0.16, so the visor just shows. Shrinking or moving it back would bury it.
        return {Ball(0.14f, {0, 0.1f, 0}, {1, 1.05f, 1.1f}, k.helmetShell),
                Box({0.2f, 0.07f, 0.06f}, {0, 0.1f, 0.13f}, k.visor)};
      }
      // The hair ball is raised and set back: its top is at 0.232 against the skin's 0.221, but
      // its front at 0.111 against 0.126, so it covers the crown and leaves the face bare.
      return {Ball(0.11f, {0, 0.1f, 0.01f}, {1, 1.1f, 1.05f}, k.skin),
              Ball(0.115f, {0, 0.14f, -0.01f}, {1, 0.8f, 1.05f}, k.hair)};
    case B::LeftUpperArm:
    case B::RightUpperArm:
      return {Box({0.1f, 0.28f, 0.1f}, {0, -0.13f, 0}, k.jacket),
              Box({0.105f, 0.04f, 0.105f}, {0, -0.2f, 0}, k.trim)};
    case B::LeftLowerArm:
    case B::RightLowerArm:
      return {Box({0.085f, 0.25f, 0.085f}, {0, -0.12f, 0}, k.jacket)};
    case B::LeftHand:
    case B::RightHand:
      return {Box({0.05f, 0.1f, 0.08f}, {0, -0.05f, 0}, k.gloves)};
    case B::LeftUpperLeg:
    case B::RightUpperLeg:
      return {Box({0.15f, 0.44f, 0.15f}, {0.005f * out, -0.21f, 0}, k.trousers)};
    case B::LeftLowerLeg:
    case B::RightLowerLeg:
      return {Box({0.115f, 0.43f, 0.115f}, {0, -0.215f, 0}, k.trousers)};
    case B::LeftFoot:
    case B::RightFoot:
      // The foot joint sits 4 cm above the sole; the toe points forward.
      return {Box({0.1f, 0.075f, 0.25f}, {0, -0.0025f, 0.05f}, k.shoes)};
    // An empty list leaves the bone's mesh null, and BuildRiderModel then adds no components to
    // it.
    default:
      return {};
  }
}

// Must include every field of RiderLook: one left out would let two different looks share the
// meshes of whichever was built first. The commas keep neighbouring numbers apart.
std::string Key(const RiderLook& k) {
  std::string key = k.helmet ? "h" : "n";
  for (const rt::Color& c :
       {k.jacket, k.trim, k.trousers, k.skin, k.shoes, k.gloves, k.helmetShell, k.visor, k.hair}) {
    for (float v : {c.r, c.g, c.b, c.a}) key += std::to_string(v) + ",";
  }
  return key;
}

using BoneMeshes = std::array<std::shared_ptr<rt::Mesh>, rt::kHumanBoneCount>;

// Builds a look's meshes on first use. The returned reference stays good as more looks are added,
// because std::map does not move its entries and none are erased.
const BoneMeshes& MeshesFor(const RiderLook& look) {
  static std::map<std::string, BoneMeshes> cache;
  const std::string key = Key(look);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  BoneMeshes meshes;
  for (int b = 0; b < rt::kHumanBoneCount; ++b) {
    std::vector<rt::MeshPart> parts = BoneParts(static_cast<B>(b), look);
    if (parts.empty()) continue;
    meshes[static_cast<size_t>(b)] = rt::Meshes::Merge(parts);
    meshes[static_cast<size_t>(b)]->name =
        std::string("Rider ") + rt::HumanBoneName(static_cast<B>(b));
  }
  return cache.emplace(key, std::move(meshes)).first->second;
}

const std::shared_ptr<rt::Material>& RiderMaterial() {
  static const std::shared_ptr<rt::Material> material = rt::Material::Create("Rider");
  return material;
}

}  // namespace

// The delivery colours are RiderLook's own defaults. WalkerLook starts from them too, so changing
// a default also changes walkers that do not override it, such as their shoes.
RiderLook DeliveryRiderLook() {
  return {};
}

RiderLook WalkerLook(int variant) {
  static const std::array<RiderLook, 4> looks = [] {
    std::array<RiderLook, 4> l;
    for (RiderLook& k : l) {
      k.helmet = false;
      // Bare hands: gloves take the skin colour. A look that changes its skin below must copy it
      // again, as this copy holds the default.
      k.gloves = k.skin;
    }
    l[0].jacket = {0.2f, 0.45f, 0.75f, 1};
    // Trim in the jacket's colour makes the band blend into it.
    l[0].trim = {0.2f, 0.45f, 0.75f, 1};
    l[0].trousers = {0.25f, 0.25f, 0.3f, 1};
    l[1].jacket = {0.35f, 0.6f, 0.3f, 1};
    l[1].trim = {0.9f, 0.9f, 0.85f, 1};
    l[1].trousers = {0.45f, 0.35f, 0.25f, 1};
    l[1].skin = {0.55f, 0.38f, 0.26f, 1};
    l[1].gloves = l[1].skin;
    l[1].hair = {0.05f, 0.05f, 0.05f, 1};
    l[2].jacket = {0.75f, 0.2f, 0.35f, 1};
    l[2].trim = {0.75f, 0.2f, 0.35f, 1};
    l[2].trousers = {0.1f, 0.1f, 0.12f, 1};
    l[2].hair = {0.85f, 0.7f, 0.35f, 1};
    l[3].jacket = {0.85f, 0.85f, 0.8f, 1};
    l[3].trim = {0.3f, 0.3f, 0.35f, 1};
    l[3].trousers = {0.2f, 0.3f, 0.55f, 1};
    l[3].skin = {0.95f, 0.78f, 0.65f, 1};
    l[3].gloves = l[3].skin;
    return l;
  }();
  const int n = static_cast<int>(looks.size());
  // The second modulo brings negative values into range: for -1 and n = 4, -1 % 4 is -1, plus 4 is
  // 3, so the last look is picked.
  return looks[static_cast<size_t>(((variant % n) + n) % n)];
}

rt::HumanoidRig BuildRiderModel(rt::SceneObject& root, const RiderLook& look) {
  rt::HumanoidRig rig = rt::BuildHumanoidRig(root);
  const BoneMeshes& meshes = MeshesFor(look);
  for (int b = 0; b < rt::kHumanBoneCount; ++b) {
    rt::Transform* bone = rig.bones[static_cast<size_t>(b)];
    const auto& mesh = meshes[static_cast<size_t>(b)];
    // Skips bones the rig lacks and bones without a mesh.
    if (!bone || !mesh) continue;
    bone->object().Add<rt::MeshFilter>().mesh = mesh;
    bone->object().Add<rt::MeshRenderer>().SetSharedMaterial(RiderMaterial());
  }
  return rig;
}

}  // namespace content
