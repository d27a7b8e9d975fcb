// The animator's inverse-kinematics pass: goals, hints and look-at set from OnPoseIK,
// applied to the humanoid bones after the states have posed them.

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_impl.h"
#include "engine/anim/ik_solver.h"
#include "engine/math/scalar.h"

namespace rt {

namespace {

using B = HumanBodyBones;

// One IK chain from root joint to tip, with the hint that steers its middle joint. The order of
// kLimbs matters beyond lookup: ApplyIK treats entries 2 and 3 as arms and even entries as left.
struct Limb {
  B upper, lower, end;
  AvatarIKHint hint;
};

// Indexed by AvatarIKGoal.
constexpr Limb kLimbs[4] = {
    {B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, AvatarIKHint::LeftKnee},
    {B::RightUpperLeg, B::RightLowerLeg, B::RightFoot, AvatarIKHint::RightKnee},
    {B::LeftUpperArm, B::LeftLowerArm, B::LeftHand, AvatarIKHint::LeftElbow},
    {B::RightUpperArm, B::RightLowerArm, B::RightHand, AvatarIKHint::RightElbow},
};

// Clamps an out-of-range enum value to 3, so a bad cast from a caller lands on the last entry
// instead of indexing past the four goals.
size_t Index(AvatarIKGoal g) {
  return std::min<size_t>(static_cast<size_t>(g), 3);
}
size_t Index(AvatarIKHint h) {
  return std::min<size_t>(static_cast<size_t>(h), 3);
}

// NaN and both infinities give 0 rather than a clamped 1, so a broken weight switches its effect
// off.
float Weight(float w) {
  return std::isfinite(w) ? scalar::Clamp01(w) : 0.f;
}

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

// Reads its defaults from the bones, so it has to run after the states have written the pose and
// before OnPoseIK sets goals. Running it later would wipe those goals.
void Animator::Impl::BeginIKPass() {
  for (size_t g = 0; g < 4; ++g) {
    Transform* end = Bone(kLimbs[g].end);
    goals[g] = Goal{end ? end->position() : Vector3{},
                    end ? end->rotation() : Quaternion::Identity(), 0.f, 0.f};
    Transform* mid = Bone(kLimbs[g].lower);
    // Stored by the limb's hint, not by g, so the hint enum need not share the goal enum's order.
    hints[Index(kLimbs[g].hint)] = Hint{mid ? mid->position() : Vector3{}, 0.f};
  }
  Transform* head = Bone(B::Head);
  // One unit straight ahead of the head, so a look weight set without a position asks for no turn.
  lookAt = head ? head->position() + head->forward() : Vector3{};
  lookWeight = 0;
  lookBody = 0;
  lookHead = 1;
  lookEyes = 0;
  lookClamp = 0.5f;
  Transform* hips = Bone(B::Hips);
  bodyPos = hips ? hips->position() : Vector3{};
  bodyRot = hips ? hips->rotation() : Quaternion::Identity();
  bodyPosSet = bodyRotSet = false;
}

// Puts bones back to their pose before the last ApplyIK, so corrections don't pile up on bones
// that nothing rewrites. Clearing hasSaved first makes a second call do nothing.
void Animator::Impl::UndoLastIK() {
  if (!hasSaved) return;
  hasSaved = false;
  for (int b = 0; b < kHumanBoneCount; ++b) {
    Transform* t = bones[static_cast<size_t>(b)].get();
    if (!t) continue;
    const Saved& s = saved[static_cast<size_t>(b)];
    // A bone someone else has moved since keeps their pose.
    if (t->localPosition() == s.postPosition) t->SetLocalPosition(s.prePosition);
    // Tested apart from the position: a bone that was only rotated elsewhere keeps that rotation
    // but still gets its old position back.
    if (t->localRotation() == s.postRotation) t->SetLocalRotation(s.preRotation);
  }
}

// Works from the trunk outward: hips, then look-at, then limbs. Moving the hips or chest after the
// limbs were solved would drag hands and feet off their goals.
void Animator::Impl::ApplyIK() {
  bool any = bodyPosSet || bodyRotSet || lookWeight > 0.f;
  // Hint weights don't count here, because a hint only shapes a limb that already has a position
  // goal.
  for (const Goal& g : goals) any = any || g.positionWeight > 0.f || g.rotationWeight > 0.f;
  if (!any) return;
  // Saved in local space, so each bone can be restored without regard to what its parents did.
  for (int b = 0; b < kHumanBoneCount; ++b) {
    if (Transform* t = bones[static_cast<size_t>(b)].get()) {
      saved[static_cast<size_t>(b)].prePosition = t->localPosition();
      saved[static_cast<size_t>(b)].preRotation = t->localRotation();
    }
  }
  Transform& root = self.transform();
  if (Transform* hips = Bone(B::Hips)) {
    if (bodyPosSet) hips->SetPosition(bodyPos);
    if (bodyRotSet) hips->SetRotation(bodyRot);
  }

  Transform* head = Bone(B::Head);
  if (head && lookWeight > 0.f && lookClamp < 1.f) {
    Vector3 point = lookAt;
    const Vector3 eye = head->position(), forward = head->forward();
    // The clamp limits the whole turn from where the animation faces.
    const float maxAngle = 180.f * (1.f - lookClamp);
    const float angle = Vector3::Angle(forward, point - eye);
    // With lookClamp 0.5 the limit is 90 degrees. A point 120 degrees off is then swung to 90 /
    // 120 = 0.75 of the way, keeping its distance from the eye.
    if (angle > maxAngle && angle > 0.f) {
      const Quaternion limit =
          Quaternion::Slerp(Quaternion::Identity(),
                            Quaternion::FromToRotation(forward, point - eye), maxAngle / angle);
      point = eye + limit * forward * (point - eye).Magnitude();
    }
    // With lookWeight 1 and lookBody 0.5 this is 0.5, giving the spine a weight of 0.15 and the
    // chest 0.25.
    const float body = lookWeight * lookBody;
    // The body takes part of the turn low in the spine, the head finishes it.
    for (auto [bone, share] : {std::pair{B::Spine, 0.3f}, std::pair{B::Chest, 0.5f}}) {
      if (Transform* t = Bone(bone); t && body > 0.f) {
        // The head's position and facing are read again for each bone, since turning the spine has
        // already moved the head.
        ik::TurnToward(*t, head->position(), head->forward(), point, body * share);
      }
    }
    ik::TurnToward(*head, head->position(), head->forward(), point, lookWeight * lookHead);
  }

  // Bend directions come from the animator's object, not from the hips, so a tilted or turned
  // pelvis doesn't change them.
  const Vector3 forward = root.forward(), right = root.right();
  for (size_t g = 0; g < 4; ++g) {
    const Limb& limb = kLimbs[g];
    Transform* upper = Bone(limb.upper);
    Transform* lower = Bone(limb.lower);
    Transform* end = Bone(limb.end);
    // A limb missing any joint is skipped whole, including its rotation goal.
    if (!upper || !lower || !end) continue;
    const Goal& goal = goals[g];
    const Hint& hint = hints[Index(limb.hint)];
    // Knees bend forward; elbows back and a little outward.
    const bool arm = g >= 2;
    const Vector3 outward = g % 2 == 0 ? -right : right;
    // For a left arm with forward (0, 0, 1) and right (1, 0, 0) this is (-0.5, 0, -1) normalized,
    // about (-0.45, 0, -0.89).
    const Vector3 natural = arm ? (outward * 0.5f - forward).Normalized() : forward;
    if (goal.positionWeight > 0.f) {
      ik::SolveTwoBone(*upper, *lower, *end, goal.position, goal.positionWeight, natural,
                       hint.position, hint.weight);
    }
    // Comes after the position solve, because bending the upper joints also turns the hand or
    // foot. Weight 0.5 ends halfway between that rotation and the goal.
    if (goal.rotationWeight > 0.f) {
      end->SetRotation(Quaternion::Slerp(end->rotation(), goal.rotation, goal.rotationWeight));
    }
  }
  // Records the finished pose, which UndoLastIK compares against to tell whether a bone has been
  // changed since.
  for (int b = 0; b < kHumanBoneCount; ++b) {
    if (Transform* t = bones[static_cast<size_t>(b)].get()) {
      saved[static_cast<size_t>(b)].postPosition = t->localPosition();
      saved[static_cast<size_t>(b)].postRotation = t->localRotation();
    }
  }
  hasSaved = true;
}

// ---------------------------------------------------------------------------------------------
// The goal setters and getters

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) {
  // A non-finite position is dropped and the previous goal stays. The position has no effect until
  // its weight is above 0.
  if (Finite(position)) impl_->goals[Index(goal)].position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) {
  if (Finite(rotation)) impl_->goals[Index(goal)].rotation = rotation.Normalized();
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  impl_->goals[Index(goal)].positionWeight = Weight(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  impl_->goals[Index(goal)].rotationWeight = Weight(weight);
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
  return impl_->goals[Index(goal)].position;
}
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
  return impl_->goals[Index(goal)].rotation;
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
  return impl_->goals[Index(goal)].positionWeight;
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
  return impl_->goals[Index(goal)].rotationWeight;
}
void Animator::SetIKHintPosition(AvatarIKHint hint, Vector3 position) {
  if (Finite(position)) impl_->hints[Index(hint)].position = position;
}
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
  impl_->hints[Index(hint)].weight = Weight(weight);
}
Vector3 Animator::GetIKHintPosition(AvatarIKHint hint) const {
  return impl_->hints[Index(hint)].position;
}
void Animator::SetLookAtPosition(Vector3 position) {
  if (Finite(position)) impl_->lookAt = position;
}
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
  // The look weight scales the other two: the head turns by weight x headWeight, the body by
  // weight x bodyWeight. A non-finite clampWeight becomes 0, which leaves the turn unlimited.
  impl_->lookWeight = Weight(weight);
  impl_->lookBody = Weight(bodyWeight);
  impl_->lookHead = Weight(headWeight);
  impl_->lookEyes = Weight(eyesWeight);
  impl_->lookClamp = Weight(clampWeight);
}
Vector3 Animator::bodyPosition() const {
  return impl_->bodyPos;
}
void Animator::SetBodyPosition(Vector3 position) {
  if (!Finite(position)) return;
  impl_->bodyPos = position;
  // ApplyIK writes the hips only when this flag is set, so reading bodyPosition alone never moves
  // them.
  impl_->bodyPosSet = true;
}
Quaternion Animator::bodyRotation() const {
  return impl_->bodyRot;
}
void Animator::SetBodyRotation(Quaternion rotation) {
  if (!Finite(rotation)) return;
  impl_->bodyRot = rotation.Normalized();
  impl_->bodyRotSet = true;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  const int i = static_cast<int>(bone);
  // The bone value indexes an array, so it is range-checked before use.
  if (i < 0 || i >= kHumanBoneCount) return nullptr;
  // Binds on demand, so a bone can be asked for before the first update; the human flag is read
  // only afterwards.
  if (!impl_->bound) impl_->Bind();
  return impl_->human ? impl_->Bone(bone) : nullptr;
}

}  // namespace rt
