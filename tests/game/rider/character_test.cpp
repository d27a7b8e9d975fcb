// The rider on foot: walking, jumping, looking, and the interactions at the restaurant, the
// customer's door and the bag, in the walking scene of rider_fixture.h.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/scalar.h"

#include "game/rider/template_library.h"
#include "tests/game/rider/rider_fixture.h"

namespace game {
namespace {

using testing::RiderFixture;

// Length on the ground plane only, so settling or falling does not count as walking.
float Flat(rt::Vector3 v) {
  return std::sqrt(v.x * v.x + v.z * v.z);
}

TEST(CharacterWalk, FullDiagonalInputWalksAtPlayerSpeed) {
  RiderFixture f;
  f.Frames(10);
  const rt::Vector3 start = f.player->transform().position();
  // Both axes at 1 make a vector about 1.41 long. The distance after one second must still match
  // playerSpeed, so the diagonal may not be faster.
  f.input.SetOverrides({{"Horizontal", 1.f}, {"Vertical", 1.f}});
  f.Run(1.0);
  const rt::Vector3 moved = f.player->transform().position() - start;
  EXPECT_NEAR(Flat(moved), f.player->playerSpeed * 1.0f, 0.08f);
  // Along the camera's axes: north-east.
  EXPECT_NEAR(moved.x, moved.z, 0.05f);
}

TEST(CharacterWalk, JumpsOnlyGroundedAndNotFrozen) {
  RiderFixture f;
  f.Frames(20);
  ASSERT_TRUE(f.player->groundedPlayer);

  // With the controls frozen the jump request must be dropped, not kept for later: three frames on
  // there is still no upward speed.
  f.player->ReturnControls = true;
  f.player->Jump();
  f.Frames(3);
  EXPECT_FALSE(f.player->m_jump);
  EXPECT_LE(f.player->playerVelocity.y, 0.f);

  f.player->ReturnControls = false;
  f.player->Jump();
  while (!f.player->m_jump) f.Frames(1);
  // sqrt(1 * -3 * -9.81) up, less one step of gravity already applied.
  EXPECT_NEAR(f.player->playerVelocity.y + 9.81f * 0.02f, 5.4249f, 0.001f);

  f.Frames(4);
  const float before = f.player->playerVelocity.y;
  // A second push would bring the upward speed back to about 5.4, so a value lower than before
  // shows that only gravity acted.
  f.player->Jump();  // in the air: no second push
  f.Frames(2);
  EXPECT_LT(f.player->playerVelocity.y, before);
  // The flight lasts about 2 * 5.42 / 9.81 = 1.1 s, so 1.5 s is enough to land and clear the jump
  // flag.
  f.Run(1.5);
  EXPECT_TRUE(f.player->groundedPlayer);
  EXPECT_FALSE(f.player->m_jump);
}

TEST(CharacterWalk, BackInputTurnsAroundInThirdPersonAndBacksUpInFirst) {
  {
    RiderFixture f;
    f.Frames(5);
    f.input.SetOverrides({{"Vertical", -1.f}});
    f.Run(2.0);
    EXPECT_LT(f.player->transform().forward().z, -0.95f);
    // The input is -1 but the animator gets 1, because in third person the character turns round
    // and then walks forward. First person below keeps its heading and passes -1 through.
    EXPECT_EQ(f.animator->GetFloat("Vertical"), 1.f);
  }
  {
    RiderFixture f;
    f.player->SwitchCamButton();
    EXPECT_EQ(f.player->GetCharacterType, CharacterType::FirstMan);
    EXPECT_TRUE(f.firstCam->IsSelfActive());
    EXPECT_FALSE(f.thirdCam->IsSelfActive());
    f.Frames(5);
    f.input.SetOverrides({{"Vertical", -1.f}});
    f.Run(1.0);
    EXPECT_GT(f.player->transform().forward().z, 0.99f);
    EXPECT_LT(f.player->transform().position().z, -1.8f);
    EXPECT_EQ(f.animator->GetFloat("Vertical"), -1.f);
    EXPECT_TRUE(rt::Log::WasWritten("FirstMan"));
  }
}

TEST(CharacterWalk, FirstPersonPitchStopsAtSixtyFiveDegrees) {
  RiderFixture f;
  f.player->SwitchCamButton();
  f.screen->m_AvailableTouchesId = {"0"};
  for (float drag : {5000.f, -5000.f}) {
    // Thirty frames of a huge drag run far past the limit, so the exact 65 comes from the clamp.
    // The second pass starts at the upper stop and has to cross the whole range to the lower one.
    for (int i = 0; i < 30; ++i) {
      f.screen->MouseY = drag;
      f.Frames(1);
    }
    const float limit = drag > 0 ? 65.f : -65.f;
    EXPECT_FLOAT_EQ(f.player->MouseY, limit);
    // The view is inverted: a drag up looks down.
    EXPECT_NEAR(rt::scalar::WrapAngle(f.firstCam->transform().localEulerAngles().x), -limit, 0.01f);
  }
}

TEST(CharacterInteract, TakingTheFoodCarriesItAndStartsTheDelivery) {
  RiderFixture f;
  ASSERT_TRUE(f.AcceptOrder());
  rt::SceneObject* food = f.pickup->thing.get();
  f.Teleport(RiderFixture::kPickup);
  EXPECT_TRUE(f.player->canHolding);
  EXPECT_EQ(f.player->targetHold.get(), food);
  // The trigger sets the flags, but the button is only checked after a further frame has let the
  // HUD follow them.
  f.Frames(1);
  EXPECT_TRUE(f.player->interacBtn->IsSelfActive());

  f.player->InteractButton();
  EXPECT_TRUE(f.om->isPickedup);
  EXPECT_TRUE(f.ik->carryFood);
  EXPECT_EQ(food->transform().parent(), f.handHold);
  f.Frames(2);
  EXPECT_TRUE(f.dropoff->object().IsActive());
  EXPECT_EQ(f.ui->phonePanel, "Delivering");
}

// The restaurant finishes (or disappears) while the rider stands in its trigger: no exit
// comes, so the flags must be dropped another way, keeping the food in hand.
TEST(CharacterInteract, AFinishedPickupLeavesNoStaleFlag) {
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide ? "point hidden" : "point done");
    RiderFixture f;
    ASSERT_TRUE(f.AcceptOrder());
    rt::SceneObject* food = f.pickup->thing.get();
    f.Teleport(RiderFixture::kPickup);
    if (hide) {
      // The point goes away without Done (a failed order hides it).
      f.pickup->object().SetActive(false);
      // Nothing was taken here, so the target goes along with the flag, and a press must not start
      // a pick-up. When the point is done instead, the target stays because the food is in hand.
      f.Frames(2);
      EXPECT_FALSE(f.player->canHolding);
      EXPECT_FALSE(f.player->targetHold);
      f.player->InteractButton();
      EXPECT_FALSE(f.om->isPickedup);
      continue;
    }
    f.player->InteractButton();
    f.Frames(3);
    EXPECT_FALSE(f.pickup->col->enabled());
    EXPECT_FALSE(f.player->canHolding);
    EXPECT_EQ(f.player->targetHold.get(), food);
    EXPECT_TRUE(f.ik->carryFood);

    f.Run(2.0);
    const float left = f.om->orderTimer->timeRemaining;
    // Makes sure the countdown is well under way, so a restart by the next press would show as a
    // higher value.
    ASSERT_LT(left, 89.f);
    // Pressing again with the food in hand and no trigger around must change nothing: no new
    // pick-up, no fresh timer, and the food still under the hand.
    f.player->InteractButton();
    EXPECT_FALSE(f.om->isPickedup);
    f.Frames(2);
    EXPECT_LT(f.om->orderTimer->timeRemaining, left);
    EXPECT_EQ(food->transform().parent(), f.handHold);
  }
}

TEST(CharacterInteract, HandingOverLeavesNoStaleDropFlag) {
  RiderFixture f;
  ASSERT_TRUE(f.AcceptOrder());
  f.Teleport(RiderFixture::kPickup);
  f.player->InteractButton();
  f.Frames(2);
  f.Teleport(RiderFixture::kDropoff);
  ASSERT_TRUE(f.player->canDrop);
  EXPECT_EQ(f.player->dropTrans.get(), f.dropoff->receivePos.get());
  f.player->InteractButton();
  EXPECT_FALSE(f.ik->carryFood);
  EXPECT_FALSE(f.player->targetHold);
  f.Frames(5);
  EXPECT_EQ(f.om->countDone, 1);
  EXPECT_FALSE(f.player->canDrop);
  EXPECT_FALSE(f.player->dropTrans);
  f.CompleteDelivery();

  // The next order's food, taken at the restaurant, is carried, not delivered on the spot.
  ASSERT_TRUE(f.AcceptOrder());
  f.Teleport(RiderFixture::kPickup);
  f.player->InteractButton();
  f.Frames(3);
  // A drop flag left over from the first delivery would hand this food over on the press and raise
  // the count to 2.
  EXPECT_EQ(f.om->countDone, 1);
  EXPECT_TRUE(f.ik->carryFood);
  EXPECT_TRUE(f.player->targetHold);
}

TEST(CharacterInteract, WalkingOutOfATriggerClearsItsFlags) {
  RiderFixture f;
  ASSERT_TRUE(f.AcceptOrder());
  f.Teleport(RiderFixture::kPickup);
  ASSERT_TRUE(f.player->canHolding);
  // Moving 8 m away is a real exit from the trigger, unlike the finished or hidden point above,
  // and here the target is dropped too because the food was never taken.
  f.Teleport(RiderFixture::kPickup + rt::Vector3{8, 0, 0});
  EXPECT_FALSE(f.player->canHolding);
  EXPECT_FALSE(f.player->targetHold);
  f.Frames(1);
  EXPECT_FALSE(f.player->interacBtn->IsSelfActive());
}

TEST(CharacterInteract, AtTheDoorWithoutFoodShowsTheNotHoldingNotice) {
  RiderFixture f;
  // Switched on by hand, because no food has been picked up that would make the delivery show it.
  f.dropoff->object().SetActive(true);
  f.Teleport(RiderFixture::kDropoff);
  ASSERT_TRUE(f.player->canDrop);
  f.player->InteractButton();
  EXPECT_EQ(f.ui->lastNotice, "NoticeNotHold");
  EXPECT_TRUE(f.ui->noticeNotHold->IsSelfActive());
  EXPECT_EQ(f.om->countDone, 0);
  f.Run(2.1);
  EXPECT_FALSE(f.ui->noticeNotHold->IsSelfActive());
}

TEST(CharacterInteract, FoodTakenWhileLookingAtTheBagGoesStraightIntoIt) {
  RiderFixture f;
  ASSERT_TRUE(f.AcceptOrder());
  rt::SceneObject* food = f.pickup->thing.get();
  // Park the bike at the restaurant and look at its bag.
  f.engine.Teleport(f.bike->object(), RiderFixture::kPickup + rt::Vector3{2, 0, 3});
  f.Teleport(RiderFixture::kPickup);
  f.thirdCam->transform().SetPosition(RiderFixture::kPickup + rt::Vector3{0, 2, -2});
  f.thirdCam->transform().LookAt(f.bag->transform().position());
  f.Frames(2);
  // Both flags must hold before the press, or it would test only one of the two interactions. With
  // both set the bag wins: the food goes under itemPar and the hand stays empty.
  ASSERT_TRUE(f.player->isNearBag);
  ASSERT_TRUE(f.player->canHolding);

  f.player->InteractButton();
  EXPECT_TRUE(f.om->isPickedup);
  EXPECT_EQ(f.bag->item.get(), food);
  EXPECT_EQ(food->transform().parent(), f.bag->itemPar.get());
  EXPECT_FALSE(f.player->targetHold);
  EXPECT_FALSE(f.ik->carryFood);
}

TEST(CharacterInteract, TheBagRayHighlightsTheBagAndTheRigsHideItsPicker) {
  RiderFixture f;
  auto& outline = f.bag->object().Add<rt::Outline>();
  // Starts switched off, so the highlight seen later must come from the camera's ray reaching the
  // bag.
  outline.SetEnabled(false);
  f.bag->highLight = &outline;
  f.engine.Teleport(f.bike->object(), {1, 0, 3});
  f.thirdCam->transform().LookAt(f.bag->transform().position());
  f.Frames(2);
  EXPECT_TRUE(f.player->isNearBag);
  EXPECT_TRUE(outline.enabled());
  f.thirdCam->transform().LookAt({-20, 2, 0});
  f.Frames(2);
  EXPECT_FALSE(f.player->isNearBag);
  EXPECT_FALSE(outline.enabled());

  f.player->StopCameraRender();
  EXPECT_FALSE(f.thirdCam->IsSelfActive());
  EXPECT_FALSE(f.firstCam->IsSelfActive());
  EXPECT_FALSE(f.bagPick->enabled());
  // Brings back the third-person camera, the view in use before the stop, and the bag's picker
  // with it.
  f.player->SwitchCharacterVeiws();
  EXPECT_TRUE(f.thirdCam->IsSelfActive());
  EXPECT_TRUE(f.bagPick->enabled());
}

TEST(CharacterInteract, DestroyFoodForgetsTheFoodWithoutTouchingIt) {
  RiderFixture f;
  ASSERT_TRUE(f.AcceptOrder());
  rt::SceneObject* food = f.pickup->thing.get();
  f.Teleport(RiderFixture::kPickup);
  f.player->InteractButton();
  f.ui->DestroyFood();
  EXPECT_FALSE(f.player->targetHold);
  EXPECT_FALSE(f.ik->carryFood);
  // Only the references are dropped. The food object still exists under the hand, so DestroyFood
  // does not free it.
  EXPECT_EQ(food->transform().parent(), f.handHold);
}

TEST(CharacterRagdoll, MissingTemplateIsLoggedAndTheModelComesBack) {
  RiderFixture f;
  rt::SceneObject& model = rt::CreateObject("Model", &f.player->transform());
  f.player->normalModel = &model;
  f.player->ragdollPrefab = "NoSuchRagdoll";
  f.player->SpawnRagdoll();
  // The model is hidden even when no body can be spawned, so ActivePlayer has to bring it back in
  // either case.
  EXPECT_FALSE(model.IsSelfActive());
  EXPECT_TRUE(rt::Log::WasWritten(
      "ES_UniversalCharacterController: no rag-doll template named 'NoSuchRagdoll'; the collapse "
      "shows no body"));
  f.player->ActivePlayer();
  EXPECT_TRUE(model.IsSelfActive());
}

TEST(CharacterRagdoll, TheCollapseThrowsTheBodyAndClearsItAway) {
  RiderFixture f;
  // Registers a small two-part body under the name that SpawnRagdoll looks up. The library
  // outlives this fixture, so the test empties it at the end.
  TemplateLibrary::Register({"TestRagdoll", [](rt::SceneObject& root) {
                               for (const char* part : {"Torso", "Head"}) {
                                 rt::SceneObject& p = rt::CreateObject(part, &root.transform());
                                 p.transform().SetLocalPosition({0, 1, 0});
                                 p.Add<rt::BoxCollider>().size = {0.3f, 0.3f, 0.3f};
                                 p.Add<rt::Rigidbody>().mass = 2;
                               }
                             }});
  f.player->ragdollPrefab = "TestRagdoll";
  f.Frames(2);
  f.player->SpawnRagdoll();
  rt::SceneObject* doll = rt::FindObject("TestRagdoll");
  ASSERT_NE(doll, nullptr);
  f.Frames(3);
  // A bike at rest throws the body straight up: impulse 2 on a 2 kg part.
  for (rt::Rigidbody* body : doll->FindAllInChildren<rt::Rigidbody>()) {
    // An impulse of 2 on 2 kg gives 1 m/s upward, and the lower bound leaves room for gravity over
    // the frames already run.
    EXPECT_GT(body->velocity.y, 0.5f);
    EXPECT_NEAR(body->velocity.x, 0.f, 0.01f);
  }
  // The body clears itself away: after this wait no object of that name may be left in the scene.
  f.Run(5.1);
  EXPECT_EQ(rt::FindObject("TestRagdoll"), nullptr);
  TemplateLibrary::Clear();
}

}  // namespace
}  // namespace game
