/*
 * Runs the transform tween helpers on real scene objects and checks where they land, in world and
 * in local space. Each test starts tweens, steps the engine with Frames and reads the transform
 * back. A default frame is 1/90 s, so 45 frames are half a second and 90 a whole one.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "tests/engine/tween/tween_fixture.h"

namespace rt {
namespace {

using TransformTweenTest = TweenFixture;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TransformTweenTest, MovesAndScalesLandOnTheirEnds) {
  SceneObject& parent = CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  Transform& world = CreateObject("world", &parent.transform()).transform();
  Transform& local = CreateObject("local", &parent.transform()).transform();
  Transform& lift = CreateObject("lift").transform();
  lift.SetLocalPosition({1, 0, 1});

  // The target is a world position under a parent at x = 10 with scale 2, so the local position
  // has to end at ((1 - 10) / 2, 2 / 2, 3 / 2) = (-4.5, 1, 1.5).
  tween::Move(world, {1, 2, 3}, 1.f);
  tween::LocalMove(local, {0, 1, 0}, 0.5f);
  tween::Scale(local, 0.5f, 1.f);
  tween::LocalMoveY(lift, 3.f, 1.f);
  Frames(45);
  lift.SetLocalPosition({5, lift.localPosition().y, 1});  // other code owns the other axes
  Frames(45);

  ExpectNear(world.position(), {1, 2, 3});
  EXPECT_EQ(local.localPosition(), (Vector3{0, 1, 0}));
  EXPECT_EQ(local.localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(lift.localPosition(), (Vector3{5, 3, 1}));
}

TEST_F(TransformTweenTest, RotationsTakeTheShorterArcAndLandExactly) {
  Transform& t = CreateObject("spinner").transform();
  // Linear is needed for the halfway check: the default OutQuad would already be at 75 % of the
  // arc, -67.5 degrees.
  tween::LocalRotate(t, Vector3{0, 270, 0}, 1.f).Ease(Ease::Linear);
  Frames(45);
  // 270 degrees one way is 90 the other: halfway is at -45 (read back as 315).
  EXPECT_NEAR(t.localEulerAngles().y, 315.f, 0.05f);
  Frames(45);
  // The transform renormalises what it is given, so compare by angle, not bit for bit.
  EXPECT_EQ(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 270, 0)), 0.f);

  SceneObject& turned = CreateObject("turned");
  // The turned parent tells world from local rotation: writing the target as a local rotation
  // would leave the child 90 degrees off.
  turned.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  Transform& child = CreateObject("child", &turned.transform()).transform();
  tween::Rotate(child, Vector3{30, 0, 0}, 0.5f);
  tween::LocalRotate(t, Quaternion::Identity(), 0.5f);
  Frames(45);
  EXPECT_NEAR(Quaternion::Angle(child.rotation(), Quaternion::Euler(30, 0, 0)), 0.f, 0.05f);
  EXPECT_EQ(Quaternion::Angle(t.localRotation(), Quaternion::Identity()), 0.f);
}

TEST_F(TransformTweenTest, LookAtEndsFacingThePointFromWhereItBegins) {
  Transform& t = CreateObject("looker").transform();
  // From the origin the point lies at 45 degrees between +X and +Z, so a direction fixed at
  // creation would end there and fail the check below.
  tween::LookAt(t, {10, 0, 10}, 0.5f).SetDelay(0.5f);
  Frames(10);
  t.SetPosition({10, 0, 0});  // moved during the delay: it must face +Z from here
  // 10 + 80 frames are exactly the delay of 45 and the duration of 45.
  Frames(80);
  ExpectNear(t.forward(), {0, 0, 1});

  const Quaternion before = Quaternion::Euler(0, 40, 0);
  t.SetRotation(before);
  // The point is the object's own position, which gives a direction of length zero that cannot be
  // normalised.
  tween::LookAt(t, t.position(), 0.5f);  // no direction to face: stays as it is
  Frames(45);
  EXPECT_NEAR(Quaternion::Angle(t.rotation(), before), 0.f, 0.05f);
}

TEST_F(TransformTweenTest, TweensOnAHiddenObjectKeepRunning) {
  SceneObject& panel = CreateObject("panel");
  panel.SetActive(false);
  bool done = false;
  tween::Scale(panel.transform(), 3.f, 0.5f).Then([&] { done = true; });
  Frames(45);
  EXPECT_TRUE(done);
  EXPECT_EQ(panel.transform().localScale(), (Vector3{3, 3, 3}));
}

}  // namespace
}  // namespace rt
