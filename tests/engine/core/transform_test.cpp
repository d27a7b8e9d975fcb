#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace rt {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(TransformTest, WorldPoseComposesThroughScaledRotatedParents) {
  Engine engine;
  SceneObject& bike = CreateObject("bike");
  bike.transform().SetPosition({10, 0, 0});
  bike.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  bike.transform().SetLocalScale({1.4f, 1.4f, 1.4f});
  SceneObject& seat = CreateObject("seat", &bike.transform());
  seat.transform().SetLocalPosition({0, 1, 1});
  ExpectNear(seat.transform().position(), {11.4f, 1.4f, 0});
  ExpectNear(seat.transform().forward(), Vector3::Right());
  // Directions ignore scale; points do not.
  ExpectNear(bike.transform().InverseTransformDirection(Vector3::Right()), Vector3::Forward());
  ExpectNear(bike.transform().InverseTransformPoint({11.4f, 1.4f, 0}), {0, 1, 1});

  seat.transform().SetParent(nullptr);  // keeps the world pose
  ExpectNear(seat.transform().position(), {11.4f, 1.4f, 0});
  ExpectNear(seat.transform().lossyScale(), {1.4f, 1.4f, 1.4f});
  EXPECT_EQ(bike.transform().childCount(), 0);
}

TEST(TransformTest, WritesMarkTheTransformAndItsChildrenChanged) {
  Engine engine;
  SceneObject& a = CreateObject("a");
  SceneObject& b = CreateObject("b", &a.transform());
  b.transform().hasChanged = false;
  uint32_t before = b.transform().changeCount();
  a.transform().SetPosition({1, 0, 0});
  EXPECT_TRUE(b.transform().hasChanged);
  EXPECT_GT(b.transform().changeCount(), before);
}

TEST(TransformTest, ReparentingIntoAnInactiveTreeDeactivates) {
  Engine engine;
  SceneObject& hidden = CreateObject("hidden");
  hidden.SetActive(false);
  SceneObject& o = CreateObject("o");
  o.transform().SetParent(&hidden.transform());
  EXPECT_FALSE(o.IsActive());
  o.transform().SetParent(nullptr);
  EXPECT_TRUE(o.IsActive());
  // A cycle is refused.
  hidden.transform().SetParent(&o.transform());
  o.transform().SetParent(&hidden.transform());
  EXPECT_EQ(o.transform().parent(), nullptr);
}

}  // namespace
}  // namespace rt
