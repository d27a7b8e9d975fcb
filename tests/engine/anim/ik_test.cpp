/*
 * Runs the animator's IK pass on a generated humanoid rig and checks where the joints end up in
 * world space. The fixture gives the rider a two-state controller and an IKDriver, whose onIK
 * callback sets goals, hints and weights while a frame is being worked out. Most checks first run
 * a frame to get the animated pose, derive a target from it, install the callback and run another
 * frame before reading the bones. The callbacks capture locals by reference, so a callback must be
 * replaced or cleared before a frame runs outside the scope of those locals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/anim.h"
#include "tests/engine/anim/anim_fixture.h"

namespace rt {
namespace {

using B = HumanBodyBones;
using testing::IKDriver;

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The limb bones of each goal, upper first.
struct Chain {
  B upper, lower, end;
};
// RightHand leaves the switch and uses the return at the end, so the function has a result on
// every path.
Chain ChainOf(AvatarIKGoal g) {
  switch (g) {
    case AvatarIKGoal::LeftFoot:
      return {B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot};
    case AvatarIKGoal::RightFoot:
      return {B::RightUpperLeg, B::RightLowerLeg, B::RightFoot};
    case AvatarIKGoal::LeftHand:
      return {B::LeftUpperArm, B::LeftLowerArm, B::LeftHand};
    case AvatarIKGoal::RightHand:
      break;
  }
  return {B::RightUpperArm, B::RightLowerArm, B::RightHand};
}

class IKTest : public testing::AnimFixture {
 protected:
  // The rider stands off the origin and is turned 30 degrees, facing about (0.5, 0, 0.87). A goal
  // mixed up between world and character space would therefore miss its target.
  IKTest() {
    SceneObject& root = CreateObject("Rider");
    root.transform().SetPosition({3, 0, -2});
    root.transform().SetRotation(Quaternion::Euler(0, 30, 0));
    rig = BuildHumanoidRig(root);
    clips::Pose zero;
    for (B b :
         {B::Spine, B::Chest, B::Head, B::LeftUpperLeg, B::RightUpperLeg, B::LeftLowerLeg,
          B::RightLowerLeg, B::LeftUpperArm, B::RightUpperArm, B::LeftLowerArm, B::RightLowerArm}) {
      zero.push_back({b, {0, 0, 0}});
    }
    auto c = std::make_shared<AnimatorController>();
    c->states.resize(2);
    c->states[0].name = "stand";  // straight limbs: the solver must pick the bend itself
    c->states[0].clip = clips::StillPose("stand", zero);
    c->states[1].name = "ride";  // bent limbs: the solver keeps their bend
    c->states[1].clip = clips::Ride();
    animator = &root.Add<Animator>();
    animator->SetController(c);
    driver = &root.Add<IKDriver>();
  }
  Vector3 At(B b) const { return rig[b]->position(); }
  float Length(B a, B b) const { return Vector3::Distance(At(a), At(b)); }

  HumanoidRig rig;
  Animator* animator = nullptr;
  IKDriver* driver = nullptr;
};

// Each case measures the bones in the animated pose and then solves for a world-space target.
// Checking the bone lengths again afterwards shows that the limb got there by turning its joints
// and not by stretching its bones.
TEST_F(IKTest, TwoBoneLimbsReachGoalsWithinTheirLength) {
  struct Case {
    const char* pose;
    AvatarIKGoal goal;
    Vector3 offset;  // from the limb's upper joint, in the character's frame
  } cases[] = {
      {"stand", AvatarIKGoal::LeftHand, {0.1f, -0.2f, 0.35f}},
      {"stand", AvatarIKGoal::RightFoot, {0.05f, -0.7f, 0.1f}},
      {"ride", AvatarIKGoal::LeftFoot, {-0.05f, -0.5f, 0.4f}},
      {"ride", AvatarIKGoal::RightHand, {-0.05f, -0.1f, 0.4f}},
      {"ride", AvatarIKGoal::LeftHand, {0.2f, 0.25f, 0.05f}},  // folded up close
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pose) + " goal " + std::to_string(static_cast<int>(c.goal)));
    const Chain chain = ChainOf(c.goal);
    animator->Play(c.pose, 0, 0.f);
    // The callback of the previous case refers to a target that no longer exists, so it has to go
    // before the next frame. Clearing it also makes this frame show the plain animated pose that
    // the target is measured from.
    driver->onIK = nullptr;
    Frames(1);
    const float l1 = Length(chain.upper, chain.lower), l2 = Length(chain.lower, chain.end);
    const Vector3 target = At(chain.upper) + animator->transform().rotation() * c.offset;
    driver->onIK = [&](Animator& a, int) {
      a.SetIKPosition(c.goal, target);
      a.SetIKPositionWeight(c.goal, 1.f);
    };
    Frames(1);
    EXPECT_LT(Vector3::Distance(At(chain.end), target), 1e-3f);
    EXPECT_NEAR(Length(chain.upper, chain.lower), l1, 1e-4f);
    EXPECT_NEAR(Length(chain.lower, chain.end), l2, 1e-4f);
    if (c.goal == AvatarIKGoal::RightFoot) {
      // A straight leg bends at the knee toward the front, as knees do.
      const Vector3 knee = At(chain.lower) - (At(chain.upper) + At(chain.end)) * 0.5f;
      EXPECT_GT(Vector3::Dot(knee, animator->transform().forward()), 0.05f);
    }
  }
}

TEST_F(IKTest, UnreachableGoalsStretchTheLimbTowardThemAndNothingTurnsNaN) {
  animator->Play("ride", 0, 0.f);
  Vector3 target;
  // The callback reads target by reference, so assigning the variable before a frame is enough to
  // move the goal.
  driver->onIK = [&](Animator& a, int) {
    a.SetIKPosition(AvatarIKGoal::LeftHand, target);
    a.SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.f);
  };
  Frames(1);
  // The goal is already active in the frame before this, but IK keeps bone lengths, so their sum
  // is still the arm's full reach.
  const float reach =
      Length(B::LeftUpperArm, B::LeftLowerArm) + Length(B::LeftLowerArm, B::LeftHand);
  // The target is about 5 m from the shoulder, far out of reach. The arm should end up straight,
  // with the hand at full reach on the line to the target.
  target = At(B::LeftUpperArm) + Vector3{0.3f, 0.2f, 5.f};
  Frames(1);
  const Vector3 toHand = At(B::LeftHand) - At(B::LeftUpperArm);
  EXPECT_NEAR(toHand.Magnitude(), reach, 1e-3f);
  EXPECT_LT(Vector3::Angle(toHand, target - At(B::LeftUpperArm)), 0.5f);

  // These are the inputs that break the solver's arithmetic most easily: a target on the shoulder
  // itself gives no direction, NaN spreads through each sum it enters, and 1e30 squared overflows
  // a float to infinity. The whole rig is checked because a bad rotation would carry on into child
  // bones.
  for (Vector3 bad : {At(B::LeftUpperArm), Vector3{NAN, 0, 0}, Vector3{1e30f, -1e30f, 0}}) {
    target = bad;
    Frames(1);
    for (int b = 0; b < kHumanBoneCount; ++b) {
      ASSERT_TRUE(Finite(rig.bones[static_cast<size_t>(b)]->position())) << b;
    }
  }
}

TEST_F(IKTest, HintsChooseWhichWayTheKneeBends) {
  animator->Play("stand", 0, 0.f);
  Frames(1);
  const Vector3 hip = At(B::LeftUpperLeg);
  const Vector3 right = animator->transform().right();
  // The target is about 0.63 m from the hip, which has to be shorter than the straight leg.
  // Otherwise the knee would have no room to bend and the hint could not show.
  const Vector3 target = hip + animator->transform().rotation() * Vector3{0, -0.6f, 0.2f};
  driver->onIK = [&](Animator& a, int) {
    a.SetIKPosition(AvatarIKGoal::LeftFoot, target);
    a.SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1.f);
    a.SetIKHintPosition(AvatarIKHint::LeftKnee, hip - right * 2.f);  // knee out to the left
    a.SetIKHintPositionWeight(AvatarIKHint::LeftKnee, 1.f);
  };
  Frames(1);
  EXPECT_LT(Vector3::Distance(At(B::LeftFoot), target), 1e-3f);
  const Vector3 knee = At(B::LeftLowerLeg) - (hip + target) * 0.5f;
  EXPECT_LT(Vector3::Dot(knee, right), -0.1f);
}

TEST_F(IKTest, LookAtTurnsTheHeadWithinTheClamp) {
  // The two clamped cases fit a limit of 180 * (1 - clamp) degrees: 0.5 allows 90 and 1 allows
  // none. The target behind is about 163 degrees from the character's forward, so the limit
  // decides the result and not the target.
  struct Case {
    Vector3 offset;  // of the target from the head, in the character's frame
    float clamp;
    float expectedTurn;  // degrees from the animated facing; < 0: face the target exactly
  } cases[] = {
      {{1.f, 0.5f, 1.f}, 0.f, -1},
      {{-2.f, -1.f, 3.f}, 0.f, -1},
      {{0.3f, 0.f, -1.f}, 0.5f, 90.f},  // behind: half the range at most
      {{1.f, 0.f, 1.f}, 1.f, 0.f},      // fully clamped: no turn
  };
  animator->Play("ride", 0, 0.f);
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clamp);
    driver->onIK = nullptr;
    Frames(1);
    Transform& head = *rig[B::Head];
    // Taken from a frame without a callback, so it is the facing before any look-at turn.
    const Vector3 animated = head.forward();
    const Vector3 target = head.position() + animator->transform().rotation() * c.offset;
    driver->onIK = [&](Animator& a, int) {
      a.SetLookAtPosition(target);
      a.SetLookAtWeight(1.f, 0.f, 1.f, 0.f, c.clamp);
    };
    Frames(1);
    if (c.expectedTurn < 0) {
      EXPECT_LT(Vector3::Angle(head.forward(), target - head.position()), 0.5f);
    } else {
      EXPECT_NEAR(Vector3::Angle(head.forward(), animated), c.expectedTurn, 1.f);
    }
  }
}

TEST_F(IKTest, TheIKPassStartsFromTheAnimatedPoseEveryFrame) {
  animator->Play("ride", 0, 0.f);
  Frames(1);
  const Vector3 animatedFoot = At(B::RightFoot);
  const Vector3 animatedHips = At(B::Hips);
  const Vector3 drop{0, -0.2f, 0.1f};
  const Quaternion grip = Quaternion::Euler(10, 20, 30);
  int layer = -1;
  Vector3 reported;
  driver->onIK = [&](Animator& a, int l) {
    layer = l;
    // Read before the body is moved, so it must equal the foot position of the animated pose and
    // not that of the lowered one.
    reported = a.GetIKPosition(AvatarIKGoal::RightFoot);
    EXPECT_EQ(a.GetIKPositionWeight(AvatarIKGoal::RightFoot), 0.f);  // weights start at 0
    // Relative to where the animation put the body, as foot placement does: this must not
    // add up frame after frame.
    a.SetBodyPosition(a.bodyPosition() + drop);
    a.SetIKRotation(AvatarIKGoal::RightHand, grip);
    a.SetIKRotationWeight(AvatarIKGoal::RightHand, 1.f);
    a.SetLookAtPosition(a.GetBoneTransform(B::Head)->position() + Vector3{3, 0, 0});
    a.SetLookAtWeight(0.5f, 0.f, 1.f, 0.f, 0.f);
  };
  // The driver also counts passes that run without a callback, so the checks compare against this
  // baseline.
  const int before = driver->calls;
  Frames(1);
  const Quaternion firstHead = rig[B::Head]->rotation();
  EXPECT_EQ(driver->calls, before + 1);
  EXPECT_EQ(layer, 0);
  EXPECT_LT(Vector3::Distance(reported, animatedFoot), 1e-5f);
  EXPECT_LT(Vector3::Distance(At(B::Hips), animatedHips + drop), 1e-5f);
  EXPECT_LT(Quaternion::Angle(rig[B::RightHand]->rotation(), grip), 0.1f);
  // If each pass started from the previous result, the hips would be 1.2 m down after these six
  // frames, and the half-weight head turn would grow to three quarters, then seven eighths.
  Frames(5);
  EXPECT_LT(Vector3::Distance(At(B::Hips), animatedHips + drop), 1e-5f);
  EXPECT_LT(Quaternion::Angle(rig[B::Head]->rotation(), firstHead),
            0.01f);  // half a turn stays half

  driver->SetEnabled(false);
  Frames(3);
  // One call from the first frame and five from the next; the three frames with the driver
  // disabled add none.
  EXPECT_EQ(driver->calls, before + 6);
  EXPECT_LT(Vector3::Distance(At(B::Hips), animatedHips), 1e-5f);  // no goals: the animated pose
}

TEST_F(IKTest, SwappingTheAvatarRebindsTheBones) {
  SceneObject& arms = CreateObject("Arms");
  HumanoidRigDef def;
  def.prefix = "FP_";
  HumanoidRig fp = BuildHumanoidRig(arms, def);
  Animator& a = arms.Add<Animator>();
  a.SetController(animator->controller());
  IKDriver& d = arms.Add<IKDriver>();
  // The default avatar finds no bones under the FP_ names. The animator then counts as not human
  // and runs no IK pass, which is why the driver has no calls after two frames.
  EXPECT_FALSE(a.isHuman());  // the standard names are not there
  EXPECT_EQ(a.GetBoneTransform(B::Head), nullptr);
  Frames(2);
  EXPECT_EQ(d.calls, 0);

  a.SetAvatar(Avatar::Humanoid("FP_", "first person"));
  // The new avatar takes effect at once, without waiting for a frame.
  EXPECT_TRUE(a.isHuman());
  EXPECT_EQ(a.GetBoneTransform(B::Head), fp[B::Head]);
  EXPECT_EQ(a.GetBoneTransform(B::LastBone), nullptr);
  Frames(2);
  EXPECT_EQ(d.calls, 2);
  // Rebinding one animator must leave the bones of the other alone, even though they share a
  // controller.
  EXPECT_EQ(animator->GetBoneTransform(B::LeftHand), rig[B::LeftHand]);
}

}  // namespace
}  // namespace rt
