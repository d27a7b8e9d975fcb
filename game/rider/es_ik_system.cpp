/*
 * Probes the ground on each step and bends the pose to it on each animation pass. Probe stores a
 * goal and a rotation per foot; OnPoseIK later reads them, moving the pelvis toward the lower goal
 * before it places the feet. A probe that misses leaves the last goal in use. Pelvis and foot
 * heights are blended from the previous pass, which is why they are kept as members.
 */
#include "game/rider/es_ik_system.h"

#include <algorithm>

#include "engine/inspect/inspector.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"

namespace game {

RT_INSPECT(ESIKSystem) {
  RT_FIELDS(i, EnableFootIK, EnableProIK, LeftAnimVariableName, RightAnimVariableName,
            HeightFromGroundRaycast, RaycastDownDistance, EnvironmentMask, PelvisOffset,
            PelvisUpDownSPeed, FeetIKPositionSPeed, ShowDebug, animator, controller,
            RightFootPosition, LeftFootPosition, RightFootIKPosition, LeftFootIKPosition,
            RightFootIKRotation, LeftFootIKRotation, LastRightFootPos, LastLeftFootPos,
            LastPelvisPosY);
}

namespace {

// Exact zero stands for a foot that has had no ground hit yet.
bool IsZero(rt::Vector3 v) {
  return v.x == 0 && v.y == 0 && v.z == 0;
}

}  // namespace

void ESIKSystem::OnStart() {
  if (!animator) animator = object().Get<rt::Animator>();
  if (!controller) controller = object().Get<rt::CharacterController>();
}

bool ESIKSystem::Walking() const {
  return EnableFootIK && animator && (!controller || controller->enabled());
}

void ESIKSystem::OnStep() {
  if (!Walking()) return;
  Probe(rt::HumanBodyBones::RightFoot, RightFootPosition, RightFootIKPosition, RightFootIKRotation);
  Probe(rt::HumanBodyBones::LeftFoot, LeftFootPosition, LeftFootIKPosition, LeftFootIKRotation);
}

void ESIKSystem::Probe(rt::HumanBodyBones bone, rt::Vector3& start, rt::Vector3& goal,
                       rt::Quaternion& rotation) {
  rt::Transform* foot = animator->GetBoneTransform(bone);
  if (!foot) return;
  start = foot->position();
  // By default the ray starts 1.14 above the origin and is 1.5 + 1.14 = 2.64 long, so it ends 1.5
  // below the origin however high the animation lifts the foot.
  start.y = transform().position().y + HeightFromGroundRaycast;
  rt::RaycastHit hit;
  // The character's own capsule is skipped: the probe starts inside it.
  if (!rt::Physics::Raycast(start, rt::Vector3::Down(), hit,
                            RaycastDownDistance + HeightFromGroundRaycast, EnvironmentMask,
                            rt::TriggerQuery::Ignore)) {
    return;
  }
  goal = start;
  goal.y = hit.point.y + PelvisOffset;
  rotation = rt::Quaternion::FromToRotation(rt::Vector3::Up(), hit.normal) * transform().rotation();
}

void ESIKSystem::OnPoseIK(int) {
  if (!Walking()) return;
  rt::Animator& a = *animator;
  if (controller && controller->isGrounded) {
    if (!IsZero(RightFootIKPosition) && !IsZero(LeftFootIKPosition) && LastPelvisPosY != 0) {
      // With the origin at 0 and goals at -0.1 and 0.05, o is -0.1; a pelvis at 1.0 aims for 0.9
      // and, at a factor of 0.28, gets to 0.972 in this pass.
      const float o =
          std::min(LeftFootIKPosition.y, RightFootIKPosition.y) - transform().position().y;
      rt::Vector3 body = a.bodyPosition() + rt::Vector3::Up() * o;
      body.y = rt::scalar::Lerp(LastPelvisPosY, body.y, PelvisUpDownSPeed);
      a.SetBodyPosition(body);
    }
    LastPelvisPosY = a.bodyPosition().y;
  }
  a.SetIKPositionWeight(rt::AvatarIKGoal::RightFoot, 1);
  if (EnableProIK) {
    a.SetIKRotationWeight(rt::AvatarIKGoal::RightFoot, a.GetFloat(RightAnimVariableName));
  }
  PlaceFoot(a, rt::AvatarIKGoal::RightFoot, RightFootIKPosition, RightFootIKRotation,
            LastRightFootPos);
  a.SetIKPositionWeight(rt::AvatarIKGoal::LeftFoot, 1);
  if (EnableProIK) {
    a.SetIKRotationWeight(rt::AvatarIKGoal::LeftFoot, a.GetFloat(LeftAnimVariableName));
  }
  PlaceFoot(a, rt::AvatarIKGoal::LeftFoot, LeftFootIKPosition, LeftFootIKRotation, LastLeftFootPos);
}

void ESIKSystem::PlaceFoot(rt::Animator& a, rt::AvatarIKGoal foot, rt::Vector3 goal,
                           rt::Quaternion rotation, float& height) {
  const rt::Vector3 animated = a.GetIKPosition(foot);
  if (IsZero(goal)) {
    a.SetIKPosition(foot, animated);
    return;
  }
  // The smoothed ground height is added to the animated one, so the lift of the step survives. At
  // a factor of 0.5, ground at 0.2 takes the offset from 0 to 0.1, then 0.15.
  rt::Vector3 local = transform().InverseTransformPoint(animated);
  const rt::Vector3 ground = transform().InverseTransformPoint(goal);
  height += (ground.y - height) * rt::scalar::Clamp01(FeetIKPositionSPeed);
  local.y += height;
  a.SetIKRotation(foot, rotation);
  a.SetIKPosition(foot, transform().TransformPoint(local));
}

}  // namespace game
