#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace rt {
namespace {

class TriggerTest : public PhysicsFixture {
 public:
  // A static trigger volume at the origin and a floating body that can be moved around.
  TriggerTest() {
    zone = &CreateObject("Zone");
    auto& box = zone->Add<BoxCollider>();
    box.size = {4, 4, 4};
    box.isTrigger = true;
    zoneLog = &zone->Add<ContactLog>();

    rider = &CreateObject("Rider");
    rider->transform().SetPosition({10, 0, 0});
    rider->Add<SphereCollider>();
    body = &rider->Add<Rigidbody>();
    body->useGravity = false;
    riderLog = &rider->Add<ContactLog>();
  }

  void MoveRider(Vector3 p) {
    rider->transform().SetPosition(p);
    Steps(1);
  }

  SceneObject* zone = nullptr;
  SceneObject* rider = nullptr;
  Rigidbody* body = nullptr;
  ContactLog* zoneLog = nullptr;
  ContactLog* riderLog = nullptr;
};

TEST_F(TriggerTest, EnterStayAndExitReachBothSides) {
  Steps(2);
  EXPECT_TRUE(zoneLog->calls.empty());
  MoveRider({0, 0, 0});
  MoveRider({0.5f, 0, 0});
  MoveRider({10, 0, 0});
  MoveRider({10, 0, 0});
  const std::vector<std::string> zoneSees{"TriggerEnter:Rider", "TriggerStay:Rider",
                                          "TriggerExit:Rider"};
  const std::vector<std::string> riderSees{"TriggerEnter:Zone", "TriggerStay:Zone",
                                           "TriggerExit:Zone"};
  EXPECT_EQ(zoneLog->calls, zoneSees);
  EXPECT_EQ(riderLog->calls, riderSees);
}

TEST_F(TriggerTest, SwitchingOnAroundAColliderEntersButSwitchingOffNeverExits) {
  struct Case {
    const char* name;
    std::function<void(TriggerTest&)> off;
    std::function<void(TriggerTest&)> on;
  };
  const Case cases[] = {
      {"trigger disabled", [](TriggerTest& t) { t.zone->Get<BoxCollider>()->SetEnabled(false); },
       [](TriggerTest& t) { t.zone->Get<BoxCollider>()->SetEnabled(true); }},
      {"trigger hidden", [](TriggerTest& t) { t.zone->SetActive(false); },
       [](TriggerTest& t) { t.zone->SetActive(true); }},
      {"collider inside disabled",
       [](TriggerTest& t) { t.rider->Get<SphereCollider>()->SetEnabled(false); },
       [](TriggerTest& t) { t.rider->Get<SphereCollider>()->SetEnabled(true); }},
      {"body inside hidden", [](TriggerTest& t) { t.rider->SetActive(false); },
       [](TriggerTest& t) { t.rider->SetActive(true); }},
  };
  MoveRider({0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zoneLog->calls.clear();
    c.off(*this);
    Steps(3);
    EXPECT_EQ(zoneLog->Count("TriggerExit:Rider"), 0);
    EXPECT_EQ(zoneLog->Count("TriggerStay:Rider"), 0);
    c.on(*this);
    Steps(1);
    EXPECT_EQ(zoneLog->calls, std::vector<std::string>{"TriggerEnter:Rider"});
  }
}

TEST_F(TriggerTest, DestroyingEitherSideInsideEndsThePairQuietly) {
  MoveRider({0, 0, 0});
  Destroy(rider);
  engine.Frame(0);
  zoneLog->calls.clear();
  Steps(3);
  EXPECT_TRUE(zoneLog->calls.empty());
  EXPECT_EQ(world.bodyCount(), 0u);
}

// Hides a named object when it hears an enter, and destroys its own object.
class Hider : public Component {
 public:
  std::string target;
  int enters = 0;
  void OnVolumeEnter(Collider& other) override {
    ++enters;
    if (other.object().name() == target) other.object().SetActive(false);
    Destroy(&object());
  }
};

TEST_F(TriggerTest, CallbacksMayHideAndDestroyWhatTheyTouch) {
  // Two zones and the rider all meet in one step; the first call hides the rider.
  SceneObject& second = CreateObject("Second");
  auto& box = second.Add<BoxCollider>();
  box.size = {4, 4, 4};
  box.isTrigger = true;
  auto& secondLog = second.Add<ContactLog>();
  zone->Add<Hider>().target = "Rider";
  MoveRider({0, 0, 0});
  EXPECT_FALSE(rider->IsActive());
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Rider"), 1);
  // The rider left the world during the first pair's calls: the later pair just ends.
  EXPECT_EQ(secondLog.Count("TriggerEnter:Rider"), 0);
  EXPECT_EQ(riderLog->Count("TriggerEnter:Second"), 0);
  engine.Frame(0);
  EXPECT_EQ(FindObject("Zone"), nullptr);
  rider->SetActive(true);
  Steps(1);
  EXPECT_EQ(secondLog.Count("TriggerEnter:Rider"), 1);
}

TEST_F(TriggerTest, CompoundPartsReportToTheirBodyObjectToo) {
  // A trigger on a child of a body: the body's own object hears its calls.
  SceneObject& range = CreateObject("Range", &rider->transform());
  auto& sphere = range.Add<SphereCollider>();
  sphere.radius = 3;
  sphere.isTrigger = true;
  Box("Player", {13, 0, 0}, {0.5f, 0.5f, 0.5f}, false);
  Steps(1);
  EXPECT_EQ(riderLog->Count("TriggerEnter:Player"), 1);
  EXPECT_EQ(sphere.attachedRigidbody(), body);
  // The trigger rides along with its body.
  body->velocity = {-5, 0, 0};
  Steps(10);
  EXPECT_EQ(riderLog->Count("TriggerExit:Player"), 1);
}

TEST_F(TriggerTest, CollisionsReportContactsAndExit) {
  Physics::SetGravity({0, -9.81f, 0});
  SceneObject& ground = Ground(-5);
  auto& groundLog = ground.Add<ContactLog>();
  body->useGravity = true;
  Steps(80);
  EXPECT_EQ(riderLog->Count("CollisionEnter:Ground"), 1);
  EXPECT_GT(riderLog->Count("CollisionStay:Ground"), 10);
  EXPECT_EQ(groundLog.Count("CollisionEnter:Rider"), 1);
  const Collision& c = riderLog->lastCollision;
  ASSERT_GT(c.contactCount(), 0);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.f, 1e-3f);  // from the ground toward the rider
  EXPECT_NEAR(c.GetContact(0).point.y, -5.f, 0.05f);
  EXPECT_EQ(groundLog.lastCollision.GetContact(0).normal.y < 0, true);
  engine.Teleport(*rider, {10, 5, 0});
  Steps(2);
  EXPECT_EQ(riderLog->Count("CollisionExit:Ground"), 1);
}

// The ground plane is left out of the pair work while things are well above it: a trigger
// coming down to it still enters, stays and leaves, and a body landing on it still collides
// and rests, with the plane tilted too.
TEST(PlaneContactTest, ThingsComingDownToTheGroundPlaneMeetItAndLetGoWhenTheyLeave) {
  for (const Quaternion tilt : {Quaternion::Identity(), Quaternion::Euler(20, 0, 10)}) {
    PhysicsWorld world;
    Engine engine;
    engine.AddSubsystem(world);
    SceneObject& ground = CreateObject("Ground");
    ground.transform().SetRotation(tilt);
    ground.Add<PlaneCollider>();
    const Vector3 up = tilt * Vector3::Up();

    SceneObject& probe = CreateObject("Probe");
    probe.transform().SetPosition(up * 5.f);
    probe.Add<SphereCollider>().isTrigger = true;
    auto& probeBody = probe.Add<Rigidbody>();
    probeBody.isKinematic = true;
    auto& probeLog = probe.Add<ContactLog>();
    auto move = [&](float height) {
      probeBody.MovePosition(up * height);
      world.PhysicsStep(kStepDelta);
    };
    for (float h : {5.f, 3.f, 0.4f, 0.3f, 0.3f, 3.f, 5.f}) move(h);
    const std::vector<std::string> seen{"TriggerEnter:Ground", "TriggerStay:Ground",
                                        "TriggerStay:Ground", "TriggerExit:Ground"};
    EXPECT_EQ(probeLog.calls, seen);

    SceneObject& crate = CreateObject("Crate");
    crate.transform().SetPosition(up * 3.f + Vector3{4, 0, 0});
    crate.Add<BoxCollider>();
    crate.Add<Rigidbody>().mass = 20;
    auto& crateLog = crate.Add<ContactLog>();
    for (int i = 0; i < 100; ++i) world.PhysicsStep(kStepDelta);
    EXPECT_EQ(crateLog.Count("CollisionEnter:Ground"), 1);
    EXPECT_GT(crateLog.Count("CollisionStay:Ground"), 10);
    // On the flat ground it comes to rest on a face (on the slope it slides on).
    if (tilt == Quaternion::Identity()) {
      EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    }
  }
}

TEST_F(TriggerTest, LayerMatrixSeparatesPairs) {
  rider->SetLayer(8);
  Physics::IgnoreLayerCollision(0, 8);
  MoveRider({0, 0, 0});
  EXPECT_TRUE(zoneLog->calls.empty());
  Physics::IgnoreLayerCollision(0, 8, false);
  Steps(1);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Rider"), 1);
}

}  // namespace
}  // namespace rt
