#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/rider/es_grab_vehicle.h"
#include "game/rider/template_library.h"
#include "game/traffic/people_hit.h"
#include "game/vehicle/current_bike.h"
#include "game/vehicle/ul_motor_cycle_controller.h"
#include "tests/engine/physics/physics_fixture.h"

namespace game {
namespace {

// A person standing at the origin, and a "bike" (tagged and published like the real one)
// flying at them at a set speed.
class PeopleHitTest : public rt::PhysicsFixture {
 protected:
  PeopleHitTest() {
    // The doll is registered under the name that ragdollPrefab refers to below, so it has to be
    // known before a contact makes the person fall.
    TemplateLibrary::Register({"TestDoll", [](rt::SceneObject& root) {
                                 root.Add<rt::BoxCollider>().size = {0.4f, 1.7f, 0.3f};
                                 root.Add<rt::Rigidbody>().mass = 70;
                               }});
    rt::SceneObject& person = rt::CreateObject("Person");
    auto& capsule = person.Add<rt::CapsuleCollider>();
    capsule.center = {0, 1, 0};
    capsule.height = 1.6f;
    capsule.radius = 0.35f;
    // As a trigger the capsule reports the contact without stopping the bike.
    capsule.isTrigger = true;
    hit = &person.Add<PeopleHit>();
    hit->normalModel = &rt::CreateObject("Model", &person.transform());
    hit->ragdollPrefab = "TestDoll";
    hit->isRespawn = true;
    hit->timeToRespawn = 5;
  }
  // The library is shared by the whole process, so the doll is taken out again for the tests that
  // follow.
  ~PeopleHitTest() override { TemplateLibrary::Clear(); }

  rt::SceneObject& Vehicle(const char* tag, float speed) {
    rt::SceneObject& bike = Box("Bike", {0, 1, -1.6f}, {0.5f, 1, 1.8f}, true, 200);
    bike.SetTag(tag);
    auto* body = bike.Get<rt::Rigidbody>();
    // Without gravity the bike keeps its height and its set speed until it reaches the person.
    body->useGravity = false;
    body->velocity = {0, 0, speed};
    auto& motor = bike.Add<UL_MotorCycleController>();
    motor.SetEnabled(false);  // only its body is read
    motor.MotorRb = body;
    bike.Add<ESGrabVehicle>().motorCycleController = &motor;
    bike.Add<CurrentBike>();
    return bike;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(rt::kStepDelta);
  }

  PeopleHit* hit = nullptr;
};

// The limit lies between 7.0 and 7.1 m/s. The last two rows are much faster but carry other tags,
// so speed alone does not make the person fall.
TEST_F(PeopleHitTest, ABikeFasterThanAboutSevenMetresASecondKnocksThePersonDown) {
  struct Case {
    const char* tag;
    float speed;
    bool falls;
  };
  for (const Case& c : {Case{"Bike", 7.f, false}, Case{"Bike", 7.1f, true},
                        Case{"AIVehicle", 12.f, false}, Case{"Player", 12.f, false}}) {
    SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed));
    // The person is shared by the rows. Without clearing the flag and showing the model again, the
    // fall in the second row would decide the results of the rows after it.
    hit->hasSpawn = false;
    hit->normalModel->SetActive(true);
    rt::SceneObject& bike = Vehicle(c.tag, c.speed);
    // 15 frames are 0.3 s, in which even the 7 m/s bike covers 2.1 m and so passes the person 1.6
    // m away.
    Frames(15);
    EXPECT_EQ(hit->hasSpawn, c.falls);
    EXPECT_EQ(hit->normalModel->IsSelfActive(), !c.falls);
    rt::Destroy(&bike);
    Frames(1);
  }
}

TEST_F(PeopleHitTest, ARespawningPersonComesBackOnRealTimeEvenWhilePausedAndFallsOnlyOnce) {
  Vehicle("Bike", 10.f);
  Frames(8);
  ASSERT_TRUE(hit->hasSpawn);
  // From here 255 frames add up to 5.1 s of real time, just over timeToRespawn, while game time
  // does not move. A delay counted in game time would not end.
  rt::Time::SetScale(0);
  // Real seconds pass though the game stands still.
  for (int i = 0; i < 50 * 5 + 5; ++i) engine.Frame(rt::kStepDelta);
  rt::Time::SetScale(1);
  EXPECT_TRUE(hit->normalModel->IsSelfActive());
  EXPECT_TRUE(hit->hasSpawn);  // never cleared: later contacts pass through
}

TEST_F(PeopleHitTest, APersonWhoDoesNotComeBackIsRemovedAfterFiveSeconds) {
  hit->isRespawn = false;
  // The Ref turns empty when the object is destroyed, so the person can be checked after removal;
  // the plain pointer hit must not be used by then.
  rt::Ref<rt::SceneObject> person = &hit->object();
  Vehicle("Bike", 10.f);
  // The contact comes within the first 0.16 s or so. At 230 frames, or 4.6 s, the delay is still
  // running; 40 more make 5.4 s and are past its end.
  Frames(50 * 5 - 20);
  EXPECT_TRUE(person);
  Frames(40);
  EXPECT_FALSE(person);
}

}  // namespace
}  // namespace game
