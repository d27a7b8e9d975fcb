// The rider's pose on the parked bike (the feet by the bike's speed and lean) and the phone on
// the handlebar, with the seat's fields set by hand instead of through the mount.

#include <gtest/gtest.h>

#include "engine/math/scalar.h"
#include "game/rider/ul_body_ik_rotation.h"
#include "game/vehicle/ul_suspension.h"
#include "tests/game/rider/rider_fixture.h"

namespace game {
namespace {

using rt::AvatarIKGoal;
using testing::RiderFixture;

// Compares straight-line distance, not each axis, and prints both points when it fails.
void ExpectNear(rt::Vector3 a, rt::Vector3 b, float tolerance) {
  EXPECT_LT(rt::Vector3::Distance(a, b), tolerance)
      << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z
      << ")";
}

// A lean written to the motor's eulerz and the foot expected on the ground for it; negative values
// lean right.
struct FootCase {
  const char* name;
  float lean;
  bool rightDown;
};

TEST(RiderFeet, StandingPutsTheFootOnTheLeaningSideDown) {
  // The last case leans slightly to the left by sign yet still expects the right foot down: the
  // split between the sides does not lie at zero.
  for (const FootCase& c : {FootCase{"lean right", -5.f, true}, FootCase{"lean left", 5.f, false},
                            FootCase{"just under the split", 0.09f, true}}) {
    SCOPED_TRACE(c.name);
    RiderFixture f;
    f.Seat();
    f.motor->eulerz = c.lean;
    // Long enough, at 360 frames, for the anchors to come to rest; they get a wider tolerance than
    // the ground points they move towards.
    f.Run(4.0);
    // Removes the peg's height above the bike's origin. The right peg at (30.25, 0.35, 0.1) gives
    // a ground point of (30.25, 0, 0.1).
    const rt::Vector3 groundR = f.rightPeg->position() - rt::Vector3{0, 0.35f, 0};
    const rt::Vector3 groundL = f.leftPeg->position() - rt::Vector3{0, 0.35f, 0};
    ExpectNear(f.ik->Rpos, groundR, 0.01f);
    ExpectNear(f.ik->Lpos, groundL, 0.01f);
    if (c.rightDown) {
      ExpectNear(f.ik->RightIkAnchor, groundR, 0.02f);
      ExpectNear(f.ik->LeftIkAnchor, f.leftPeg->position(), 0.02f);
    } else {
      ExpectNear(f.ik->LeftIkAnchor, groundL, 0.02f);
      ExpectNear(f.ik->RightIkAnchor, f.rightPeg->position(), 0.02f);
    }
    // Called by hand so the goals on the animator can be read at once; the checks below show that
    // it hands over the anchors unchanged.
    f.ik->OnPoseIK(0);
    EXPECT_EQ(f.animator->GetIKPositionWeight(AvatarIKGoal::RightFoot), f.ik->IKWeight);
    ExpectNear(f.animator->GetIKPosition(AvatarIKGoal::RightFoot), f.ik->RightIkAnchor, 1e-4f);
    ExpectNear(f.animator->GetIKPosition(AvatarIKGoal::LeftFoot), f.ik->LeftIkAnchor, 1e-4f);
  }
}

TEST(RiderFeet, MovingKeepsBothFeetOnThePegs) {
  RiderFixture f;
  rt::SceneObject& hint = rt::CreateObject("KneeHint", &f.bike->transform());
  // The fixture assigns no knee hints, so this test supplies the one it checks.
  f.ik->LeftHint = &hint.transform();
  f.Seat();
  f.motor->eulerz = -5.f;
  f.Run(1.0);
  // Set after the run and followed directly by the pose call, with no frame between. The standing
  // lean has had a second to bring the right foot down, so both feet must return to the pegs
  // within that single call.
  f.bikeBody->velocity = {0, 0, 0.5f};  // just over 0.45 m/s
  f.ik->OnPoseIK(0);
  EXPECT_TRUE(f.ik->OreintLeg);
  ExpectNear(f.animator->GetIKPosition(AvatarIKGoal::RightFoot), f.rightPeg->position(), 1e-4f);
  ExpectNear(f.animator->GetIKPosition(AvatarIKGoal::LeftFoot), f.leftPeg->position(), 1e-4f);
  EXPECT_EQ(f.animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), f.ik->IKWeight);
  ExpectNear(f.animator->GetIKHintPosition(rt::AvatarIKHint::LeftKnee), hint.transform().position(),
             1e-4f);
  // The grips and the look follow the bike while seated.
  ExpectNear(f.animator->GetIKPosition(AvatarIKGoal::RightHand), f.grab->RightIkTarget->position(),
             1e-4f);
  EXPECT_EQ(f.ik->LookPos.get(), f.grab->LookPos.get());
}

TEST(RiderFeet, ReversingPaddlesBothFeetJustAboveTheGround) {
  RiderFixture f;
  f.Seat();
  // This value alone marks reversing; the bike's velocity is left untouched. The disabled mount
  // component does not write over it.
  f.grab->BikeBackardZ = -1;
  f.Run(0.5);
  f.ik->OnPoseIK(0);
  const rt::Vector3 lift{0, f.ik->Ymod, 0};
  ExpectNear(f.animator->GetIKPosition(AvatarIKGoal::RightFoot), f.ik->Rpos + lift, 1e-4f);
  ExpectNear(f.animator->GetIKPosition(AvatarIKGoal::LeftFoot), f.ik->Lpos + lift, 1e-4f);
  // Paddling uses a fixed half weight, unlike standing and riding, which use IKWeight, here 1.
  EXPECT_EQ(f.animator->GetIKPositionWeight(AvatarIKGoal::RightFoot), 0.5f);
  EXPECT_EQ(f.animator->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0.5f);
  // The foot points themselves lie on the ground, so the height of the feet above it is exactly
  // Ymod.
  EXPECT_NEAR(f.ik->Rpos.y, 0.f, 0.01f);
}

TEST(RiderFeet, OnFootOnlyTheCarryingHandIsPlaced) {
  RiderFixture f;
  f.Frames(2);
  f.ik->OnPoseIK(0);
  EXPECT_EQ(f.animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.f);
  f.ik->carryFood = true;
  f.ik->OnPoseIK(0);
  // The carrying hand takes its weight from the bike's PhoneWeight even though the rider is on
  // foot, so changing that value also affects walking with food.
  EXPECT_EQ(f.animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), f.bike->PhoneWeight);
  ExpectNear(f.animator->GetIKPosition(AvatarIKGoal::LeftHand), f.carryPos->position(), 1e-4f);
  EXPECT_EQ(f.animator->GetIKPositionWeight(AvatarIKGoal::RightFoot), 0.f);
}

TEST(RiderPhone, OffTheBikeItOnlyShowsTheNotice) {
  RiderFixture f;
  f.ik->OpenPhone();
  EXPECT_EQ(f.ui->lastNotice, "NoticePhone");
  EXPECT_TRUE(f.ui->noticePhone->IsSelfActive());
  EXPECT_FALSE(f.ik->holdingPhone);
  // Still under its resting place, so the refused call has not started moving the phone.
  EXPECT_EQ(f.bike->PhoneTarget->parent(), f.bike->phonePos.get());
  EXPECT_TRUE(f.ui->BtnOpenPhone->IsSelfActive());
  EXPECT_EQ(f.player->GetCharacterType, CharacterType::ThirdPerson);
}

TEST(RiderPhone, OpeningSeatedSwitchesToFirstPersonForGood) {
  RiderFixture f;
  f.Seat();
  f.ui->OpenPhoneBtn();
  EXPECT_TRUE(f.ik->holdingPhone);
  EXPECT_EQ(f.player->GetCharacterType, CharacterType::FirstMan);
  EXPECT_FALSE(f.ui->BtnOpenPhone->IsSelfActive());
  EXPECT_TRUE(f.ui->BtnClosePhone->IsSelfActive());
  // Gives the phone time to finish its move. It then hangs under the new parent at local zero,
  // which is exactly on the target point.
  f.Run(0.6);
  EXPECT_EQ(f.bike->PhoneTarget->parent(), f.bike->phoneHangPos.get());
  ExpectNear(f.bike->PhoneTarget->localPosition(), {}, 1e-4f);
  f.ik->OnPoseIK(0);
  ExpectNear(f.animator->GetIKPosition(AvatarIKGoal::LeftHand),
             f.bike->PhoneHoldRotation->position(), 1e-4f);

  f.ui->ClosePhoneBtn();
  EXPECT_FALSE(f.ik->holdingPhone);
  f.Run(0.6);
  EXPECT_EQ(f.bike->PhoneTarget->parent(), f.bike->phonePos.get());
  ExpectNear(f.bike->PhoneTarget->localPosition(), {}, 1e-4f);
  // Closing puts the phone and the buttons back but not the view: the rider was in third person
  // before opening and stays in first person.
  EXPECT_EQ(f.player->GetCharacterType, CharacterType::FirstMan);
  EXPECT_TRUE(f.ui->BtnOpenPhone->IsSelfActive());
  EXPECT_FALSE(f.ui->BtnClosePhone->IsSelfActive());
}

TEST(RiderPhone, LoweringItDuringAnOfferAsksForAnAnswerAgain) {
  RiderFixture f;
  f.Seat();
  ASSERT_TRUE(f.RunUntilOffer());
  // The offer alone lights the outline and shows the panel; the phone has not been touched yet.
  EXPECT_TRUE(f.bike->phoneOutLine->enabled());
  EXPECT_TRUE(f.ui->PanelNewOrder->IsSelfActive());

  // The same call raises and lowers the phone. This first one raises it, which clears both
  // prompts; the second lowers it with the offer still unanswered, which brings them back along
  // with the guide text.
  f.ik->InteracPhone();
  EXPECT_FALSE(f.bike->phoneOutLine->enabled());
  EXPECT_FALSE(f.ui->PanelNewOrder->IsSelfActive());
  f.ik->InteracPhone();
  EXPECT_EQ(f.om->guide, "ACCEPT THE ORDER");
  EXPECT_TRUE(f.bike->phoneOutLine->enabled());
  EXPECT_TRUE(f.ui->PanelNewOrder->IsSelfActive());

  // Once answered, lowering the phone announces nothing.
  f.ik->OpenPhone();
  // Answering has to happen while the phone is up, so that the close that follows is the first
  // lowering with no offer pending.
  f.ui->PressAccept();
  f.Frames(2);
  f.ik->ClosePhone();
  EXPECT_FALSE(f.bike->phoneOutLine->enabled());
  EXPECT_FALSE(f.ui->PanelNewOrder->IsSelfActive());
  EXPECT_NE(f.om->guide, "ACCEPT THE ORDER");
}

TEST(RiderPhone, ClosingWhenNotSeatedChangesNothing) {
  RiderFixture f;
  f.Seat();
  f.ik->OpenPhone();
  // Only the flag changes; the rider's links to the bike and motor stay set. The refusal to close
  // therefore depends on OnSit, not on missing links.
  f.grab->OnSit = false;
  f.ik->ClosePhone();
  EXPECT_TRUE(f.ik->holdingPhone);
  EXPECT_TRUE(f.ui->BtnClosePhone->IsSelfActive());
}

TEST(RiderBody, LeansIntoThrottleAndRisesOffTheSeatInTheAir) {
  // A bare engine with no subsystems is enough, because the test feeds the motor and wheel fields
  // by hand. There is no fixture to clean up, hence the Clear() at the end.
  rt::Engine engine;
  Ul_BodyIkRotation* body = nullptr;
  UL_MotorCycleController* motor = nullptr;
  Ul_Suspension* wheel = nullptr;
  rt::BuildBatch([&] {
    rt::SceneObject& bike = rt::CreateObject("Bike");
    motor = &bike.Add<UL_MotorCycleController>();
    motor->SetEnabled(false);
    wheel = &bike.Add<Ul_Suspension>();
    wheel->SetEnabled(false);
    rt::SceneObject& pivot = rt::CreateObject("BodyPivot", &bike.transform());
    // This starting height is the rest position that the rise in the air is measured from.
    pivot.transform().SetLocalPosition({0, 0.8f, 0});
    body = &pivot.Add<Ul_BodyIkRotation>();
    body->motorCycleController = motor;
    body->WheelCollider = wheel;
  });
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 90);
  };
  auto pitch = [&] { return rt::scalar::WrapAngle(body->transform().localEulerAngles().x); };
  motor->CurrentSpeed = 30;
  motor->Accel = 1;
  wheel->m_isgrounded = true;
  // At 0.1 degrees a frame 101 frames come to 10.1 at most, and the tolerance accepts a first
  // frame that adds nothing.
  frames(101);
  EXPECT_NEAR(pitch(), 10.f, 0.15f);  // 0.1 degrees a frame
  // Without the cap, 401 frames in all would reach about 40 degrees.
  frames(300);
  EXPECT_NEAR(pitch(), 25.f, 1e-3f);  // capped at FowardmaxAngle
  motor->Accel = 0;
  // Coming back from 25 degrees at the same rate takes 250 frames, so 400 leave room to spare and
  // also show that the pitch stops at zero.
  frames(400);
  EXPECT_NEAR(pitch(), 0.f, 1e-3f);
  EXPECT_NEAR(body->transform().localPosition().y, 0.8f, 1e-5f);

  wheel->m_isgrounded = false;
  // Twenty frames are enough to reach the full 0.5 m rise, and the exact check shows it goes no
  // higher.
  frames(20);
  EXPECT_NEAR(body->transform().localPosition().y, 0.8f + 0.5f, 1e-5f);
  wheel->m_isgrounded = true;
  // Landing is not eased: one grounded frame brings the body all the way back to its rest height.
  frames(1);
  EXPECT_NEAR(body->transform().localPosition().y, 0.8f, 1e-5f);
  engine.Clear();
}

}  // namespace
}  // namespace game
