// Getting on and off the bike on real physics and a real animator: the entry side, the checks
// that refuse a grab or a dismount, seating, the exit and where the rider lands.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "tests/game/rider/grab_fixture.h"

namespace game::testing {
namespace {

void ExpectNear(rt::Vector3 got, rt::Vector3 want, float tolerance = 0.01f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

// Nothing of a grab has started and the character still walks.
void ExpectOnFoot(const GrabFixture& f) {
  EXPECT_FALSE(f.grab->SingleClick);
  EXPECT_FALSE(f.grab->movetopos);
  EXPECT_FALSE(f.grab->lerptositpoint);
  EXPECT_FALSE(f.grab->GrabbedLeft || f.grab->GrabbedRight);
  EXPECT_EQ(f.player->transform().parent(), nullptr);
  EXPECT_TRUE(f.walker->enabled());
  EXPECT_FALSE(f.walker->ReturnControls);
  EXPECT_TRUE(f.capsule->enabled());
}

struct SideCase {
  const char* name;
  float x;
  bool left;
  const char* state;
};

class MountSide : public ::testing::TestWithParam<SideCase> {};

TEST_P(MountSide, EntersFromTheSideTheRiderStandsOnAndSitsPastTheBlendLevel) {
  const SideCase& c = GetParam();
  GrabFixture f({.player = {c.x, kGroundTop, 0}});
  f.Settle();
  ASSERT_TRUE(f.grab->InRange);
  EXPECT_TRUE(f.outline->enabled());
  EXPECT_TRUE(f.grabButton->IsSelfActive());

  f.Press();
  EXPECT_TRUE(f.grab->SingleClick);
  EXPECT_TRUE(f.grab->movetopos);
  EXPECT_EQ(f.grab->GrabbedLeft, c.left);
  EXPECT_EQ(f.grab->GrabbedRight, !c.left);
  EXPECT_TRUE(f.walker->ReturnControls);
  EXPECT_FALSE(f.outline->enabled());
  // The move waits for the physics step.
  EXPECT_EQ(f.player->transform().parent(), nullptr);

  f.Frames(1);
  EXPECT_FALSE(f.grab->movetopos);
  EXPECT_TRUE(f.grab->lerptositpoint);
  EXPECT_FALSE(f.grab->OnSit);
  EXPECT_EQ(f.player->transform().parent(), &f.bike->transform());
  const rt::Vector3 entry =
      c.left ? f.grab->LeftEntery->localPosition() : f.grab->RightEntery->localPosition();
  ExpectNear(f.player->transform().localPosition(), {entry.x, kGroundTop, entry.z});
  EXPECT_FALSE(f.walker->enabled());
  EXPECT_FALSE(f.capsule->enabled());
  EXPECT_TRUE(f.ridingUi->IsSelfActive());
  EXPECT_FALSE(f.walkingUi->IsSelfActive());
  EXPECT_EQ(f.seat->grabVehicle.get(), f.grab);
  EXPECT_TRUE(f.ik->firstleg);
  EXPECT_TRUE(f.animator->applyRootMotion);
  EXPECT_EQ(f.Current(), c.state);
  EXPECT_EQ(f.animator->GetBool("IsInverse"), !c.left);
  // The bike shows its camera of the character's view type (third person here).
  EXPECT_TRUE(f.grab->ThirdView->IsSelfActive());
  EXPECT_FALSE(f.grab->FirstView->IsSelfActive());

  // Seated only once the entry state is past SitBlendLevel; the bridge and the controller
  // take over then.
  float seatedAt = 0;
  ASSERT_TRUE(f.RunUntil([&] {
    if (!f.grab->OnSit) {
      EXPECT_FALSE(f.bridge->enabled());
      return false;
    }
    seatedAt = f.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    return true;
  }));
  EXPECT_GT(seatedAt, f.grab->SitBlendLevel);
  EXPECT_LT(seatedAt, f.grab->SitBlendLevel + 0.05f);
  EXPECT_TRUE(f.bridge->enabled());
  EXPECT_EQ(f.motor->GetControllerType, ControllerType::PlayerCotrol);
  EXPECT_EQ(f.grab->VehicleState, "OwnedByPlayer");
  EXPECT_TRUE(f.grab->lerptositpoint);

  f.Frames(1);
  ExpectNear(f.PlayerAt(), kBikeAt, 1e-4f);
  EXPECT_EQ(f.ik->_Exit_Vehicle.get(), f.grab);
  EXPECT_EQ(f.ik->MotorRigid.get(), f.motor);
  EXPECT_EQ(f.ik->LeftIkTarget.get(), f.grab->LeftIkTarget.get());
  EXPECT_EQ(f.ik->RightFootIKTarget.get(), f.grab->RightFootIkTarget.get());
  EXPECT_FLOAT_EQ(f.ik->IKWeight, 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, MountSide,
                         ::testing::Values(SideCase{"Left", -1.f, true, "EnterBike"},
                                           SideCase{"Right", 1.f, false, "EnterBikeMirroe"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  GrabSetup setup;
  void (*prepare)(GrabFixture&);
  /// The notice the press raises ("" for none).
  const char* notice;
  bool buttonShown;
};

class RefusedGrab : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedGrab, StartsNothing) {
  const RefusedCase& c = GetParam();
  GrabFixture f(c.setup);
  f.Settle();
  if (c.prepare) c.prepare(f);
  const int notices = f.ui->noticeCount;
  f.Press();
  f.Run(0.5);
  ExpectOnFoot(f);
  EXPECT_EQ(f.grabButton->IsSelfActive(), c.buttonShown);
  if (*c.notice) {
    EXPECT_EQ(f.ui->lastNotice, c.notice);
  } else {
    EXPECT_EQ(f.ui->noticeCount, notices);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedGrab,
    ::testing::Values(
        // Exactly level with the bike's origin on the side axis.
        RefusedCase{"BehindTheBike", {.player = {0, kGroundTop, -1.6f}}, nullptr, "", true},
        // 0.3 m above the origin along the bike's up axis: the button is shown all the same.
        RefusedCase{"AboveStepHeight", {.platform = 0.3f}, nullptr, "", true},
        RefusedCase{"HoldingFood",
                    {},
                    [](GrabFixture& f) { f.walker->targetHold = &rt::CreateObject("Burger"); },
                    "NoticeItem",
                    true},
        RefusedCase{
            "RagDollFrozen", {}, [](GrabFixture& f) { f.ragDoll->FreezeControl = true; }, "", true},
        RefusedCase{"OutOfRange", {.player = {-4, kGroundTop, 0}}, nullptr, "", false},
        RefusedCase{
            "FallenBike", {}, [](GrabFixture& f) { f.motor->LooseControl = true; }, "", true},
        RefusedCase{"NoRightEntry",
                    {.player = {1, kGroundTop, 0}},
                    [](GrabFixture& f) { f.grab->RightEntery = nullptr; },
                    "",
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GrabVehicle, ASecondPressWhileEnteringDoesNothingAndAPressOnceSeatedGetsOff) {
  GrabFixture f;
  f.Settle();
  f.Press();
  f.Frames(1);
  ASSERT_TRUE(f.grab->lerptositpoint);
  ASSERT_FALSE(f.grab->OnSit);
  f.Press();
  EXPECT_TRUE(f.grab->SingleClick);
  EXPECT_FALSE(f.grab->Umount);
  EXPECT_EQ(f.player->transform().parent(), &f.bike->transform());

  ASSERT_TRUE(f.RunUntil([&] { return f.grab->OnSit; }));
  f.Press();
  EXPECT_TRUE(f.grab->Umount);
  EXPECT_FALSE(f.grab->OnSit);
}

TEST(GrabVehicle, MovementInputCancelsAGrabStartedByTheGrabKey) {
  for (bool moving : {false, true}) {
    SCOPED_TRACE(moving ? "moving" : "still");
    GrabFixture f;
    f.Settle();
    if (moving) {
      f.Hold({{"key:V", 1}, {"Vertical", 1}});
    } else {
      f.Hold({{"key:V", 1}});
    }
    f.Frames(1);
    if (moving) {
      ExpectOnFoot(f);
      EXPECT_FALSE(f.grab->Stop);
    } else {
      EXPECT_TRUE(f.grab->movetopos);
      EXPECT_TRUE(f.grab->GrabbedLeft);
    }
    f.Hold({});
    f.Frames(1);
    EXPECT_EQ(f.grab->lerptositpoint, !moving);
  }
}

// The bike lies on its side beside the player: the button alone asks for no lift and leaves
// the player free (the grab key's lift is played through in the crash scenario).
TEST(GrabVehicle, TheButtonAloneDoesNotPickUpAFallenBike) {
  GrabFixture f;
  f.grab->PickFrmBehindEntry = &rt::CreateObject("Behind", &f.bike->transform()).transform();
  f.grab->PickFrmTopEntry = &rt::CreateObject("Top", &f.bike->transform()).transform();
  f.grab->StepHeight = 0.3f;  // as on the bike templates
  f.motor->LooseControl = true;
  f.bike->transform().SetEulerAngles({0, 0, 90});  // lying towards the player
  f.Settle();
  ASSERT_TRUE(f.grab->InRange);
  f.Press();
  // The press reached the choice of side.
  EXPECT_LT(std::fabs(f.grab->sidedot), f.grab->StepHeight);
  EXPECT_GT(std::fabs(f.grab->Updot), 0.5f);
  f.Frames(5);
  EXPECT_FALSE(f.grab->pickfrmleft || f.grab->pickfrmright || f.grab->attemptpick);
  EXPECT_FALSE(f.walker->ReturnControls);
  EXPECT_FALSE(f.grab->movetopos || f.grab->GrabbedLeft || f.grab->GrabbedRight);
}

TEST(GrabVehicle, MovementWhileEnteringDoesNotCancel) {
  GrabFixture f;
  f.Settle();
  f.Press();
  f.Frames(1);
  f.Hold({{"Horizontal", 1}});
  EXPECT_TRUE(f.RunUntil([&] { return f.grab->OnSit; }));
  EXPECT_EQ(f.player->transform().parent(), &f.bike->transform());
}

struct SpeedCase {
  float speed;
  bool getsOff;
};

TEST(GrabVehicle, GetsOffOnlyAnAlmostStillBike) {
  for (SpeedCase c : {SpeedCase{1.1f, false}, SpeedCase{0.9f, true}}) {
    SCOPED_TRACE(c.speed);
    GrabFixture f;
    ASSERT_TRUE(f.Mount());
    f.Frames(1);
    const int notices = f.ui->noticeCount;
    f.body->velocity = {0, 0, c.speed};
    f.Press();
    f.body->velocity = {};
    EXPECT_EQ(f.grab->OnSit, !c.getsOff);
    EXPECT_EQ(f.grab->Umount, c.getsOff);
    if (c.getsOff) {
      EXPECT_EQ(f.ui->noticeCount, notices);
      EXPECT_EQ(f.player->transform().parent(), nullptr);
    } else {
      EXPECT_EQ(f.ui->lastNotice, "NoticeGetOff");
      EXPECT_EQ(f.player->transform().parent(), &f.bike->transform());
      EXPECT_TRUE(f.ridingUi->IsSelfActive());
    }
  }
}

TEST(GrabVehicle, TheExitEndsPastNormalisedTimeOneAndGivesWalkingBack) {
  GrabFixture f;
  f.grab->ApplyMirrorToExit = true;
  ASSERT_TRUE(f.Mount());
  f.Frames(1);
  f.Press();
  ASSERT_TRUE(f.grab->Umount);
  EXPECT_EQ(f.animator->GetBool("InverseExit"), f.grab->InverseCount == 0);
  EXPECT_FALSE(f.grabButton->IsSelfActive());
  EXPECT_TRUE(f.walkingUi->IsSelfActive());
  EXPECT_FALSE(f.ridingUi->IsSelfActive());
  EXPECT_TRUE(f.outline->enabled());
  EXPECT_FALSE(f.bridge->enabled());
  EXPECT_FALSE(f.grab->ThirdView->IsSelfActive());
  EXPECT_FALSE(f.capsule->enabled());

  f.motor->Accel = f.motor->Lerp = f.motor->shoebrake = 0.5f;
  float latest = 0;
  ASSERT_TRUE(f.RunUntil([&] {
    if (!f.grab->Umount) return true;
    // Still frozen while the exit plays.
    EXPECT_FALSE(f.walker->enabled());
    EXPECT_LE(f.grab->normalizedTime, 1.f);
    latest = f.grab->normalizedTime;
    return false;
  }));
  EXPECT_GT(latest, 0.9f);
  EXPECT_GT(f.grab->normalizedTime, 1.f);
  ExpectOnFoot(f);
  EXPECT_FALSE(f.grab->InRange);
  EXPECT_FALSE(f.animator->applyRootMotion);
  EXPECT_FLOAT_EQ(f.motor->Accel, 0);
  EXPECT_FLOAT_EQ(f.motor->Lerp, 0);
  EXPECT_FLOAT_EQ(f.motor->shoebrake, 0);
  EXPECT_EQ(f.ik->MotorRigid.get(), nullptr);
  EXPECT_EQ(f.ik->_Exit_Vehicle.get(), nullptr);
  EXPECT_NEAR(f.player->transform().up().y, 1.f, 1e-4f);

  // Got off inside the bike's range: the button comes back only once the character walks out
  // and in again.
  f.Run(0.5);
  EXPECT_FALSE(f.grabButton->IsSelfActive());
  f.Hold({{"Horizontal", 1}});
  ASSERT_TRUE(f.RunUntil([&] { return f.PlayerOnBike().x > 2.f; }));
  f.Hold({{"Horizontal", -1}});
  ASSERT_TRUE(f.RunUntil([&] { return f.grab->InRange; }));
  f.Hold({});
  f.Frames(1);
  EXPECT_TRUE(f.grabButton->IsSelfActive());
}

// Something else taking the animator mid-exit (the rider getting up after a crash, a lift)
// ends the getting off there: waiting for the exit's own end would leave the rider frozen.
TEST(GrabVehicle, AnExitCutShortByAnotherStateStillGivesWalkingBack) {
  GrabFixture f;
  ASSERT_TRUE(f.Mount());
  f.Frames(1);
  f.Press();
  ASSERT_TRUE(f.grab->Umount);
  ASSERT_TRUE(f.RunUntil([&] { return f.grab->normalizedTime > 0.3f; }));
  f.animator->Play("Idle", 0, 0.f);
  ASSERT_TRUE(f.RunUntil([&] { return !f.grab->Umount; }));
  ExpectOnFoot(f);
}

struct LandingCase {
  const char* name;
  float wallLeft;
  float landsRight;
};

class Landing : public ::testing::TestWithParam<LandingCase> {};

TEST_P(Landing, TheRiderLandsOnTheRightFarFromAWallOnTheLeft) {
  const LandingCase& c = GetParam();
  GrabFixture f({.wallLeft = c.wallLeft});
  ASSERT_TRUE(f.Mount());
  f.Frames(1);
  f.Press();
  ASSERT_TRUE(f.grab->Umount);
  ExpectNear(f.PlayerAt(), kBikeAt + f.BikeRight() * c.landsRight + rt::Vector3{0, 0.1f, 0});
  EXPECT_FALSE(f.capsule->enabled());
  // The capsule comes back after half a second of real time.
  f.Run(0.4);
  EXPECT_FALSE(f.capsule->enabled());
  f.Run(0.2);
  EXPECT_TRUE(f.capsule->enabled());
}

INSTANTIATE_TEST_SUITE_P(Walls, Landing,
                         ::testing::Values(LandingCase{"WallWithin3m", 2.f, 3.f},
                                           LandingCase{"NoWall", 0, 0.8f},
                                           LandingCase{"WallBeyond3m", 3.5f, 0.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GrabVehicle, ReversingRefusesTheDismountAndRestoresTheSeatedPoseAfter) {
  GrabFixture f;
  ASSERT_TRUE(f.Mount());
  f.Frames(1);
  // Hold the request values by hand: nobody feeds the bridge here.
  f.bridge->SetEnabled(false);
  f.motor->Accel = -1;
  f.motor->pre_accel_mul = -1;
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.grab->BikeBackardZ, -1);
  EXPECT_FLOAT_EQ(f.animator->GetFloat("BikeBackardZ"), -1);
  EXPECT_FALSE(f.animator->applyRootMotion);
  const int notices = f.ui->noticeCount;
  f.Press();
  EXPECT_TRUE(f.grab->OnSit);
  EXPECT_EQ(f.ui->noticeCount, notices);

  f.motor->Accel = 0;
  f.Frames(1);
  EXPECT_FLOAT_EQ(f.grab->BikeBackardZ, 0);
  EXPECT_FLOAT_EQ(f.animator->GetFloat("BikeBackardZ"), 0);
  EXPECT_TRUE(f.animator->applyRootMotion);
  EXPECT_FALSE(f.grab->returnreverseanim);
  EXPECT_EQ(f.Current(), "EnterBike");
  EXPECT_GE(f.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f);
}

TEST(GrabVehicle, UnmountChangePutsTheRiderOnFootAtOnce) {
  GrabFixture f;
  // Not seated: nothing happens.
  f.Settle();
  f.grab->UnmountChange();
  EXPECT_TRUE(f.walkingUi->IsSelfActive());

  ASSERT_TRUE(f.Mount());
  f.Frames(1);
  f.ik->holdingPhone = true;
  f.body->velocity = {0, 0, 5};  // no speed test on a bike change
  f.grab->UnmountChange();
  f.body->velocity = {};
  EXPECT_EQ(f.player->transform().parent(), nullptr);
  EXPECT_TRUE(f.walker->enabled());
  EXPECT_TRUE(f.capsule->enabled());
  EXPECT_FALSE(f.walker->ReturnControls);
  EXPECT_FALSE(f.ik->holdingPhone);
  EXPECT_EQ(f.ik->MotorRigid.get(), nullptr);
  EXPECT_EQ(f.ik->_Exit_Vehicle.get(), nullptr);
  EXPECT_TRUE(f.walkingUi->IsSelfActive());
  EXPECT_FALSE(f.ridingUi->IsSelfActive());
  EXPECT_FALSE(f.grabButton->IsSelfActive());
  EXPECT_FALSE(f.grab->ThirdView->IsSelfActive());

  // The bike lives on until the garage's destroy lands at the end of the frame: its steps
  // neither pin the rider to the bike's origin nor hand it the bike again.
  const rt::Vector3 at = f.PlayerAt();
  f.Frames(2);
  EXPECT_EQ(f.Current(), "ExitVehicle");
  // (Only pushed clear of the bike's body: this bike is not there to put it anywhere.)
  EXPECT_LT(rt::Vector3::Distance(f.PlayerAt(), at), 0.6f);
  EXPECT_FALSE(f.bridge->enabled());
  EXPECT_EQ(f.ik->_Exit_Vehicle.get(), nullptr);
}

TEST(GrabVehicle, ExitAtNightLandsNearEvenBesideAWall) {
  GrabFixture f({.wallLeft = 2.f});
  ASSERT_TRUE(f.Mount());
  f.Frames(1);
  f.body->velocity = {0, 0, 5};
  f.grab->ExitAtNight();
  EXPECT_TRUE(f.grab->Umount);
  ExpectNear(f.PlayerAt(), kBikeAt + f.BikeRight() * 0.8f + rt::Vector3{0, 0.1f, 0});
  EXPECT_TRUE(f.FinishExit());
  EXPECT_TRUE(f.walker->enabled());
}

TEST(GrabVehicle, TheCameraButtonTogglesTheViewOnlyWhileSeated) {
  GrabFixture f;
  f.Settle();
  f.grab->SwitchCamButton();
  EXPECT_EQ(f.walker->GetCharacterType, CharacterType::ThirdPerson);

  ASSERT_TRUE(f.Mount());
  f.grab->SwitchCamButton();
  EXPECT_EQ(f.walker->GetCharacterType, CharacterType::FirstMan);
  EXPECT_TRUE(f.grab->FirstView->IsSelfActive());
  EXPECT_FALSE(f.grab->ThirdView->IsSelfActive());
}

TEST(GrabVehicle, TheSeatedBodyFollowsTheSeat) {
  for (bool useSitpoint : {false, true}) {
    SCOPED_TRACE(useSitpoint ? "position and rotation" : "rotation only");
    GrabFixture f({.humanoid = true});
    ASSERT_TRUE(f.animator->isHuman());
    f.grab->UseSitpoint = useSitpoint;
    f.grab->SitPoint->SetLocalEulerAngles({0, 30, 0});
    ASSERT_TRUE(f.Mount());
    f.Frames(1);
    rt::Transform* hips = f.rig[rt::HumanBodyBones::Hips];
    ASSERT_NE(hips, nullptr);
    EXPECT_LT(rt::Quaternion::Angle(hips->rotation(), f.grab->SitPoint->rotation()), 0.5f);
    const float gap = rt::Vector3::Distance(hips->position(), f.grab->SitPoint->position());
    if (useSitpoint) {
      EXPECT_LT(gap, 0.01f);
    } else {
      EXPECT_GT(gap, 0.01f);
    }
  }
}

TEST(GrabVehicle, ARiderWithoutTheMountStatesIsNotLeftFrozen) {
  GrabFixture f;
  f.animator->SetController(nullptr);
  rt::Log::StartCapture();
  ASSERT_TRUE(f.Mount());
  f.Press();
  ASSERT_TRUE(f.grab->Umount);
  EXPECT_TRUE(f.FinishExit());
  EXPECT_TRUE(f.walker->enabled());
  EXPECT_FALSE(f.walker->ReturnControls);
  EXPECT_TRUE(rt::Log::WasWritten(
      "ESGrabVehicle: the rider's animator has no state \"ExitVehicle\"; the step goes on "
      "without it"));
  rt::Log::StopCapture();
}

}  // namespace
}  // namespace game::testing
