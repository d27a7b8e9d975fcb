#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/inspect/paths.h"
#include "tests/engine/physics/physics_fixture.h"

namespace rt {
namespace {

class QueryTest : public PhysicsFixture {
 protected:
  QueryTest() {
    Ground();
    wall = &Box("Wall", {0, 1, 10}, {10, 2, 1}, false);
    wall->SetLayer(12);
    SceneObject& t = Box("Zone", {0, 1, 5}, {10, 2, 1}, false);
    t.Get<BoxCollider>()->isTrigger = true;
    crate = &Box("Crate", {0, 0.5f, 20}, {1, 1, 1}, true);
    Steps(1);
  }
  SceneObject* wall = nullptr;
  SceneObject* crate = nullptr;
};

TEST_F(QueryTest, RaysFilterByLayerAndTriggers) {
  struct Case {
    const char* name;
    Vector3 origin, direction;
    float distance;
    uint32_t mask;
    TriggerQuery triggers;
    const char* expect;  // object hit, or nullptr
    float hitDistance;
  };
  const uint32_t walls = 1u << 12;
  const auto kUse = TriggerQuery::UseGlobal;
  const auto kHit = TriggerQuery::Collide;
  const Case cases[] = {
      {"triggers are skipped unless asked",
       {0, 1, 0},
       {0, 0, 1},
       100,
       Layers::kEverything,
       kUse,
       "Wall",
       9.5f},
      {"asked for, the trigger comes first",
       {0, 1, 0},
       {0, 0, 1},
       100,
       Layers::kEverything,
       kHit,
       "Zone",
       4.5f},
      {"a mask of walls only", {0, 1, 0}, {0, 0, 1}, 100, walls, kHit, "Wall", 9.5f},
      {"too short", {0, 1, 0}, {0, 0, 1}, 9, Layers::kEverything, kUse, nullptr, 0},
      {"masked out", {0, 0.5f, 30}, {0, 0, -1}, 100, walls, kUse, "Wall", 19.5f},
      {"dynamic bodies are hit",
       {0, 0.5f, 30},
       {0, 0, -1},
       100,
       Layers::kEverything,
       kUse,
       "Crate",
       9.5f},
      {"a ray starting inside skips that collider",
       {0, 0.5f, 20},
       {0, -1, 0},
       5,
       Layers::kEverything,
       kUse,
       "Ground",
       0.5f},
      {"unnormalised directions are fine",
       {0, 5, 0},
       {0, -10, 0},
       INFINITY,
       Layers::kEverything,
       kUse,
       "Ground",
       5.f},
      {"a zero direction finds nothing",
       {0, 5, 0},
       {0, 0, 0},
       10,
       Layers::kEverything,
       kUse,
       nullptr,
       0},
      {"a negative distance finds nothing",
       {0, 5, 0},
       {0, -1, 0},
       -1,
       Layers::kEverything,
       kUse,
       nullptr,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool got = Physics::Raycast(c.origin, c.direction, hit, c.distance, c.mask, c.triggers);
    ASSERT_EQ(got, c.expect != nullptr);
    if (!got) continue;
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider->object().name(), c.expect);
    EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3f);
    Vector3 d = c.direction.Normalized();
    EXPECT_NEAR(Vector3::Distance(hit.point, c.origin + d * hit.distance), 0.f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(hit.normal, d), -1.f, 1e-3f);  // faces the ray on box faces
  }
}

TEST_F(QueryTest, HitsKnowTheirBodyAndTheGlobalTriggerSwitchApplies) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 30}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.rigidbody(), crate->Get<Rigidbody>());
  EXPECT_EQ(hit.transform(), &crate->transform());
  Physics::queriesHitTriggers = true;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->object().name(), "Zone");
  EXPECT_FALSE(
      Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, Layers::kEverything, TriggerQuery::Ignore) &&
      hit.collider->object().name() == "Zone");
  // Hidden colliders are not hit.
  wall->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 100, 1u << 12));
}

TEST_F(QueryTest, RaycastAllAndShapeQueries) {
  auto hits = Physics::RaycastAll({0, 1.5f, -5}, {0, 0, 1}, 100, Layers::kEverything,
                                  TriggerQuery::Collide);
  ASSERT_EQ(hits.size(), 2u);  // the crate behind the wall is below the ray
  EXPECT_EQ(hits[0].collider->object().name(), "Zone");
  EXPECT_EQ(hits[1].collider->object().name(), "Wall");

  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider->object().name(), "Wall");
  EXPECT_NEAR(hit.distance, 9.f, 0.02f);
  ASSERT_TRUE(Physics::CapsuleCast({0, 1.5f, 30}, {0, 1.8f, 30}, 0.3f, {0, 0, -1}, hit, 100));
  EXPECT_EQ(hit.collider->object().name(), "Wall");

  auto near = Physics::OverlapSphere({0, 0.5f, 20}, 1.f);
  ASSERT_EQ(near.size(), 2u);  // the ground and the crate, in the world's order
  EXPECT_EQ(near[0]->object().name(), "Ground");
  EXPECT_EQ(near[1]->object().name(), "Crate");
  EXPECT_TRUE(Physics::OverlapBox({0, 1, 5}, {1, 0.5f, 0.4f}).empty());  // a trigger
  EXPECT_EQ(Physics::OverlapBox({0, 1, 5}, {1, 0.5f, 0.4f}, Quaternion::Identity(),
                                Layers::kEverything, TriggerQuery::Collide)
                .size(),
            1u);
  // Told which still colliders it wants, a box query skips the others but keeps bodies.
  const Vector3 span{2, 2, 12};
  std::vector<std::string> asked;
  auto onlyTheWall = [&](Collider& c) {
    asked.push_back(c.object().name());
    return c.object().name() == "Wall";
  };
  auto picked = Physics::OverlapBox({0, 0.5f, 12}, span, Quaternion::Identity(),
                                    Layers::kEverything, TriggerQuery::Collide, onlyTheWall);
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[0]->object().name(), "Wall");
  EXPECT_EQ(picked[1]->object().name(), "Crate");
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "Crate"), 0);  // a body is never asked about
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "Ground"), 1);
  EXPECT_EQ(Physics::OverlapBox({0, 0.5f, 12}, span, Quaternion::Identity(), Layers::kEverything,
                                TriggerQuery::Collide)
                .size(),
            4u);  // the ground, the wall, the zone and the crate
  EXPECT_TRUE(Physics::CheckSphere({0, 1, 10}, 0.2f));
  EXPECT_FALSE(Physics::CheckSphere({0, 5, 10}, 0.2f));
  EXPECT_EQ(Physics::OverlapCapsule({0, 1, 9}, {0, 1, 11}, 0.2f, 1u << 12).size(), 1u);
}

TEST_F(QueryTest, MeshCollidersAreHitFromTheFront) {
  auto mesh = std::make_shared<PhysicsMesh>();
  // A 4 m square facing up, a little above the ground (cross(b - a, c - a) is +Y).
  mesh->vertices = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}};
  mesh->triangles = {0, 1, 2, 0, 2, 3};
  SceneObject& ramp = CreateObject("Ramp");
  ramp.transform().SetPosition({30, 0.5f, 0});
  ramp.Add<MeshCollider>().SetMesh(mesh);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({30, 3, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->object().name(), "Ramp");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  EXPECT_GE(hit.triangleIndex, 0);
  EXPECT_FALSE(Physics::Raycast({30, 0.2f, 0}, {0, 1, 0}, hit, 5));  // from behind: no hit
}

// Static colliders are only looked at again once something changed them: every kind of change
// must still reach the world by the next step.
TEST_F(QueryTest, StaticCollidersFollowEveryChangeByTheNextStep) {
  SceneObject& post = Box("Post", {30, 1, 0}, {1, 2, 1}, false);
  SceneObject& holder = CreateObject("Holder");
  holder.transform().SetPosition({0, 0, 40});
  SceneObject& sign = Box("Sign", {0, 1, 40}, {1, 2, 1}, false);
  sign.transform().SetParent(&holder.transform());
  Steps(3);
  RaycastHit hit;
  auto hitAt = [&](Vector3 from, Vector3 dir, const char* name) {
    return Physics::Raycast(from, dir, hit, 50.f, Layers::kEverything) &&
           hit.collider->object().name() == name;
  };
  ASSERT_TRUE(hitAt({25, 1, 0}, {1, 0, 0}, "Post"));

  post.transform().SetPosition({30, 1, 3});    // moved by hand
  holder.transform().SetPosition({0, 0, 45});  // moved through its parent
  Steps(1);
  EXPECT_FALSE(hitAt({25, 1, 0}, {1, 0, 0}, "Post"));
  EXPECT_TRUE(hitAt({25, 1, 3}, {1, 0, 0}, "Post"));
  EXPECT_TRUE(hitAt({-5, 1, 45}, {1, 0, 0}, "Sign"));

  post.SetLayer(12);  // a layer change
  Steps(1);
  EXPECT_FALSE(Physics::Raycast({25, 1, 3}, {1, 0, 0}, hit, 50.f, 1u << 0));
  EXPECT_TRUE(Physics::Raycast({25, 1, 3}, {1, 0, 0}, hit, 50.f, 1u << 12));

  auto& box = *post.Get<BoxCollider>();  // a field edit, announced
  box.size = {1, 2, 8};
  box.Refresh();
  Steps(1);
  EXPECT_TRUE(hitAt({25, 1, 0}, {1, 0, 0}, "Post"));

  // Writes through a path (a scenario, the console) announce themselves, to the fields of the
  // box and of the collider base alike.
  ASSERT_TRUE(inspect::Write("@Post.BoxCollider.size", inspect::Json::array({1, 2, 1})).ok);
  Steps(1);
  EXPECT_FALSE(hitAt({25, 1, 0}, {1, 0, 0}, "Post"));
  ASSERT_TRUE(inspect::Write("@Post.BoxCollider.center", inspect::Json::array({0, 0, -3})).ok);
  Steps(1);
  EXPECT_TRUE(hitAt({25, 1, 0}, {1, 0, 0}, "Post"));
  ASSERT_TRUE(inspect::Write("@Post.BoxCollider.isTrigger", true).ok);
  Steps(1);
  EXPECT_FALSE(hitAt({25, 1, 0}, {1, 0, 0}, "Post"));
}

// The ground plane: exact from above anywhere, nothing from below, and a box comes to rest on it.
TEST(PlaneGroundTest, RaysAreExactAnywhereAndBodiesRestOnIt) {
  PhysicsWorld world;
  Engine engine;
  engine.AddSubsystem(world);
  SceneObject& ground = CreateObject("Ground");
  ground.transform().SetPosition({0, 0.25f, 0});
  ground.Add<PlaneCollider>();
  SceneObject& crate = CreateObject("Crate");
  crate.transform().SetPosition({3000, 2, -4000});
  crate.Add<BoxCollider>();
  crate.Add<Rigidbody>().mass = 50;
  world.PhysicsStep(kStepDelta);
  Random::InitState(7);
  for (int i = 0; i < 500; ++i) {
    Vector3 at{Random::Range(-5000.f, 5000.f), Random::Range(0.26f, 1.4f),
               Random::Range(-5000.f, 5000.f)};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(at, Vector3::Down(), hit, 1.5f)) << at.x << "," << at.z;
    EXPECT_NEAR(hit.distance, at.y - 0.25f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-5f);
    EXPECT_EQ(hit.collider->object().name(), "Ground");
  }
  RaycastHit below;
  EXPECT_FALSE(Physics::Raycast({10, -0.5f, 10}, Vector3::Up(), below, 5.f));
  for (int i = 0; i < 150; ++i) world.PhysicsStep(kStepDelta);
  EXPECT_NEAR(crate.transform().position().y, 0.75f, 0.03f);
}

// A lone plane is answered without Bullet's triangles; a plane inside a body's compound still
// goes through them. Level or turned, offset and seen from any side, both agree on every ray.
TEST_F(QueryTest, LonePlanesAnswerRaysLikePlanesInsideABody) {
  int layer = 8;
  for (const Quaternion turn : {Quaternion::Identity(), Quaternion::Euler(30, 40, 20)}) {
    const Vector3 at{40, 3, -25};
    const Vector3 offset{0.5f, 0.25f, -1};
    const int loneLayer = layer++, carriedLayer = layer++;
    SceneObject& lone = CreateObject("Lone");
    lone.SetLayer(loneLayer);
    lone.transform().SetPosition(at);
    lone.transform().SetRotation(turn);
    lone.Add<PlaneCollider>().center = offset;
    SceneObject& carrier = CreateObject("Carrier");
    carrier.SetLayer(carriedLayer);
    carrier.transform().SetPosition(at);
    carrier.transform().SetRotation(turn);
    carrier.Add<Rigidbody>().isKinematic = true;
    carrier.Add<PlaneCollider>().center = offset;
    // A second solid makes the body a compound; it sits far below the plane, out of reach.
    SceneObject& weight = CreateObject("Weight", &carrier.transform());
    weight.SetLayer(carriedLayer);
    weight.transform().SetLocalPosition({0, -80, 0});
    weight.Add<SphereCollider>();
    Steps(1);

    const Vector3 up = turn * Vector3::Up();
    const Vector3 onPlane = at + turn * offset;
    Random::InitState(5);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
      Vector3 from = onPlane + Vector3{Random::Range(-30.f, 30.f), Random::Range(-6.f, 6.f),
                                       Random::Range(-30.f, 30.f)};
      Vector3 dir =
          Vector3{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)} -
          up * 0.8f;
      const float length = Random::Range(0.5f, 12.f);
      RaycastHit a, b;
      const bool hitLone = Physics::Raycast(from, dir, a, length, 1u << loneLayer);
      const bool hitCarried = Physics::Raycast(from, dir, b, length, 1u << carriedLayer);
      ASSERT_EQ(hitLone, hitCarried) << i;
      ASSERT_EQ(Physics::RaycastAll(from, dir, length, 1u << loneLayer).size(), hitLone ? 1u : 0u)
          << i;
      if (!hitLone) continue;
      ++hits;
      EXPECT_EQ(a.collider->object().name(), "Lone");
      EXPECT_GT(Vector3::Dot(from - onPlane, up), 0.f);  // only from above
      EXPECT_NEAR(a.distance, b.distance, 1e-4f) << i;
      EXPECT_NEAR(Vector3::Dot(a.point - onPlane, up), 0.f, 1e-3f) << i;
      EXPECT_NEAR(Vector3::Dot(a.normal, up), 1.f, 1e-5f) << i;
      EXPECT_EQ(a.triangleIndex, -1);
    }
    EXPECT_GT(hits, 40);
    // The nearer of a plane and a box in front of it wins, whichever Bullet visits first.
    Box("Shield", onPlane + up * 2.f, {2, 0.2f, 2}, false).SetLayer(loneLayer);
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(onPlane + up * 5.f, -up, hit, 10.f, 1u << loneLayer));
    EXPECT_EQ(hit.collider->object().name(), "Shield");
    EXPECT_EQ(Physics::RaycastAll(onPlane + up * 5.f, -up, 10.f, 1u << loneLayer).size(), 2u);
  }
}

// A wheel ray is short and the street box is huge: the hit distance must still be exact to
// the millimetre, or the suspension reads the error as travel and the bike jitters.
TEST_F(QueryTest, ShortRaysOnAHugeBoxAreExact) {
  Box("Street", {0, -0.5f, 0}, {600, 1, 600}, false);
  Steps(1);
  for (Vector3 at : {Vector3{0, 0.9f, 0}, Vector3{231.7f, 0.43f, -187.2f},
                     Vector3{-299, 1.2f, 298.5f}, Vector3{55.5f, 0.31f, 12.25f}}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(at, {0, -1, 0}, hit, 2.f)) << at.x << "," << at.z;
    EXPECT_NEAR(hit.distance, at.y, 1e-3f) << at.x << "," << at.z;
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
  }
}

// A body built from several colliders on child objects, each shape once, above the ground.
class CompoundRayTest : public PhysicsFixture {
 protected:
  CompoundRayTest() {
    Ground();
    SceneObject& root = CreateObject("Bike");
    root.transform().SetPosition({0, 2, 0});
    root.Add<Rigidbody>().isKinematic = true;
    body = root.Get<Rigidbody>();
    auto part = [&](const char* name, Vector3 at) -> SceneObject& {
      SceneObject& o = CreateObject(name, &root.transform());
      o.transform().SetLocalPosition(at);
      return o;
    };
    auto& box = part("Box", {0, 0, 0}).Add<BoxCollider>();
    // A bike's body box: long, narrow and low.
    box.center = {0, 0, -0.04f};
    box.size = {0.27f, 0.46f, 1.04f};
    auto& sphere = part("Sphere", {2, 0, 0}).Add<SphereCollider>();
    sphere.radius = 0.3f;
    auto& capsule = part("Capsule", {4, 0, 0}).Add<CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.height = 1.2f;
    Steps(1);
  }
  Rigidbody* body = nullptr;
};

TEST_F(CompoundRayTest, RaysFromInsideOrJustBelowNeverHitTheirOwnShape) {
  struct Shape {
    const char* name;
    float x;       // centre of the shape along x
    float bottom;  // its lowest point on the z axis, world y
    float z;       // a point off the centre, still inside
  };
  // The body's parts all sit at y = 2; the ground's top is y = 0.
  const Shape shapes[] = {
      {"Box", 0, 1.77f, -0.453f}, {"Sphere", 2, 1.7f, 0.1f}, {"Capsule", 4, 1.4f, 0.1f}};
  for (const Shape& s : shapes) {
    // Deep inside, just inside the bottom face (inside the collision margin), on the face, and
    // just below it; on the centre line and off it.
    for (Vector3 at : {Vector3{s.x, 2.f, 0}, Vector3{s.x, s.bottom + 0.1f, 0},
                       Vector3{s.x, s.bottom + 0.1f, s.z}, Vector3{s.x, s.bottom + 0.06f, s.z},
                       Vector3{s.x + 0.05f, 2.f, s.z}, Vector3{s.x, s.bottom + 0.02f, 0},
                       Vector3{s.x, s.bottom + 0.002f, 0}, Vector3{s.x, s.bottom, 0},
                       Vector3{s.x, s.bottom - 0.002f, 0}}) {
      const float y = at.y;
      SCOPED_TRACE(std::string(s.name) + " from " + std::to_string(at.x) + " " + std::to_string(y) +
                   " " + std::to_string(at.z));
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(at, {0, -1, 0}, hit, 5.f));
      EXPECT_EQ(hit.collider->object().name(), "Ground");
      EXPECT_NEAR(hit.distance, y, 1e-3f);
      EXPECT_EQ(Physics::RaycastAll(at, {0, -1, 0}, 5.f).size(), 1u);
      // A short probe, like a wheel's, that ends above the ground finds nothing at all.
      for (float length : {0.5f, 0.3f, 0.1f}) {
        EXPECT_FALSE(Physics::RaycastAny(at, {0, -1, 0}, length)) << length;
        EXPECT_FALSE(Physics::RaycastAny(at, {0, -1, 0}, length, Layers::kEverything,
                                         TriggerQuery::UseGlobal, body))
            << length;
      }
      // Told to ignore the body, a ray crossing it sees only the ground.
      Vector3 above{at.x, 3.f, at.z};
      ASSERT_TRUE(Physics::Raycast(above, {0, -1, 0}, hit, 5.f, Layers::kEverything,
                                   TriggerQuery::UseGlobal, body));
      EXPECT_EQ(hit.collider->object().name(), "Ground");
      EXPECT_FALSE(Physics::RaycastAny(at, {0, 1, 0}, 5.f, Layers::kEverything,
                                       TriggerQuery::UseGlobal, body));
      auto all = Physics::RaycastAll(above, {0, -1, 0}, 5.f, Layers::kEverything,
                                     TriggerQuery::UseGlobal, body);
      ASSERT_EQ(all.size(), 1u);
      EXPECT_EQ(all[0].collider->object().name(), "Ground");
    }
    // Without the body ignored, a ray from above still hits the shape itself.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({s.x, 3.f, 0}, {0, -1, 0}, hit, 5.f));
    EXPECT_EQ(hit.collider->object().name(), s.name);
  }
}

}  // namespace
}  // namespace rt
