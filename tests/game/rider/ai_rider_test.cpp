/*
 * Seats a rider tagged AIRider on its own bike and checks what the mount component then does with
 * the pair. The fixture wires rider, bike and controller together before any frame runs, so the
 * tests only step frames or move the rider. Seating and the distance check happen as frames pass,
 * while the pick-up is called directly and judged by the flags it leaves.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "tests/engine/physics/physics_fixture.h"

namespace game {
namespace {

class AiRiderTest : public rt::PhysicsFixture {
 protected:
  AiRiderTest() {
    Ground();
    bike = &Box("NpcBike", {3, 0.6f, 0}, {0.4f, 0.8f, 2}, true, 150);
    bike->SetTag("Bike");
    motor = &bike->Add<UL_MotorCycleController>();
    rider = &rt::CreateObject("NpcRider");
    rider->SetTag("AIRider");
    // The rider starts 2 m to the side of the bike and 0.6 m below its origin, so the near-zero
    // distance checked later shows that seating moved it.
    rider->transform().SetPosition({5, 0, 0});
    grab = &bike->Add<ESGrabVehicle>();
    grab->motorCycleController = motor;
    grab->OwnedByAI = true;
    grab->SpawnAIWithVehicle = true;
    grab->AiTransform = &rider->transform();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(rt::kStepDelta);
  }
  rt::SceneObject* bike = nullptr;
  rt::SceneObject* rider = nullptr;
  UL_MotorCycleController* motor = nullptr;
  ESGrabVehicle* grab = nullptr;
};

TEST_F(AiRiderTest, TheRiderIsSeatedFromTheStartAndTheBikeIsNotThePlayers) {
  Frames(1);
  EXPECT_FALSE(grab->returnUpdate);
  EXPECT_TRUE(grab->OnSit);
  EXPECT_TRUE(grab->AIGrab);
  EXPECT_EQ(grab->VehicleState, "OwnedByAI");
  EXPECT_EQ(motor->GetControllerType, ControllerType::AI);
  EXPECT_EQ(rider->transform().parent(), &bike->transform());
  EXPECT_EQ(grab->Player.get(), &rider->transform());
  Frames(50);
  EXPECT_TRUE(grab->AIGrab);
  EXPECT_NEAR(rt::Vector3::Distance(rider->transform().position(), bike->transform().position()),
              0.f, 1e-3f);
}

TEST_F(AiRiderTest, ARiderMoreThanFifteenMetresFromItsBikeIsRemoved) {
  Frames(1);
  rt::Ref<rt::SceneObject> who = rider;
  // Unparented first, so the bike no longer carries the rider and the distance set next is its
  // own.
  rider->transform().SetParent(nullptr, true);
  rider->transform().SetPosition(bike->transform().position() + rt::Vector3{14.9f, 0, 0});
  Frames(2);
  EXPECT_TRUE(who);
  // The two distances bracket the limit: 14.9 m keeps the rider, 15.1 m removes it. From here on
  // only the Ref may be read, because the raw rider pointer dangles once the object is gone.
  rider->transform().SetPosition(bike->transform().position() + rt::Vector3{15.1f, 0, 0});
  Frames(2);
  EXPECT_FALSE(who);
  EXPECT_FALSE(grab->AiTransform);
}

// The rider of its own bike lifts it without any key, but only standing, and only a character
// tagged as a rider.
TEST_F(AiRiderTest, ThePickUpOfTheRidersOwnBikeNeedsNoKeyButAStandingRider) {
  struct Case {
    const char* what;
    bool seated;
    const char* tag;
    bool taken;
  };
  for (const Case& c :
       {Case{"standing", false, "AIRider", true}, Case{"seated", true, "AIRider", false},
        Case{"not a rider", false, "Untagged", false}}) {
    SCOPED_TRACE(c.what);
    grab->PickFrmBehindEntry = &rt::CreateObject("Behind", &bike->transform()).transform();
    // The cases share one bike and the first leaves this flag true. Without the reset the two
    // refusals would read that old value and fail.
    grab->pickfrmright = false;
    grab->AIGrab = true;
    grab->OnSit = c.seated;
    rider->SetTag(c.tag);
    grab->PickUpBikeRight();
    EXPECT_EQ(grab->pickfrmright, c.taken);
    if (c.taken) {
      EXPECT_EQ(grab->Player.get(), &rider->transform());
    }
  }
}

}  // namespace
}  // namespace game
