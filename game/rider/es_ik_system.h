#pragma once
// Foot placement for the walking character: every physics step the ground is probed under
// both feet; every animation pass the pelvis sinks to the lower foot and each foot is put on
// its probed ground point, turned to the slope. Kerbs, steps and ramps stop the feet from
// floating or sinking.

#include <cstdint>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layers.h"

namespace game {

class ESIKSystem : public rt::Component {
  RT_INSPECTABLE(ESIKSystem)
 public:
  // --- authored ---
  bool EnableFootIK = true;
  /// Also turn the feet, weighted by the animator floats named below.
  bool EnableProIK = false;
  std::string LeftAnimVariableName = "LeftFootCurve";
  std::string RightAnimVariableName = "RightFootCurve";
  /// Metres above the character's origin the foot probe starts.
  float HeightFromGroundRaycast = 1.14f;
  /// Metres the probe reaches below the origin.
  float RaycastDownDistance = 1.5f;
  /// Layers that count as ground (bit per layer).
  uint32_t EnvironmentMask = rt::Layers::kDefaultRaycastLayers;
  /// Metres added to a probed ground height.
  float PelvisOffset = 0;
  /// Pelvis blend factor per pass (0..1).
  float PelvisUpDownSPeed = 0.28f;
  /// Foot height blend factor per pass (0..1).
  float FeetIKPositionSPeed = 0.5f;
  /// Kept for authoring; nothing is drawn.
  bool ShowDebug = true;

  // --- run-time state ---
  rt::Ref<rt::Animator> animator;
  rt::Ref<rt::CharacterController> controller;
  /// Probe start points.
  rt::Vector3 RightFootPosition, LeftFootPosition;
  /// Probed foot goals; zero until the first hit.
  rt::Vector3 RightFootIKPosition, LeftFootIKPosition;
  rt::Quaternion RightFootIKRotation, LeftFootIKRotation;
  /// Smoothed foot heights in the character's own space.
  float LastRightFootPos = 0, LastLeftFootPos = 0;
  /// The pelvis height of the last pass; 0 before the first.
  float LastPelvisPosY = 0;

  void OnStart() override;
  void OnStep() override;
  void OnPoseIK(int layer) override;

 private:
  /// False while riding: the capsule is off then and the rider pose owns the feet.
  bool Walking() const;
  void Probe(rt::HumanBodyBones bone, rt::Vector3& start, rt::Vector3& goal,
             rt::Quaternion& rotation);
  void PlaceFoot(rt::Animator& a, rt::AvatarIKGoal foot, rt::Vector3 goal, rt::Quaternion rotation,
                 float& height);
};

}  // namespace game
