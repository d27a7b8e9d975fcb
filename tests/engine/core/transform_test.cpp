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
  b.transform().ClearHasChanged();
  uint32_t before = b.transform().changeCount();
  a.transform().SetPosition({1, 0, 0});
  EXPECT_TRUE(b.transform().hasChanged());
  EXPECT_GT(b.transform().changeCount(), before);
}

// Writes that follow one another unread mark once; every write after any look at a transform,
// its parent or its child must be seen again, wherever in the chain the look and the write were.
TEST(TransformTest, EveryWriteAfterALookIsSeenDownTheChain) {
  Engine engine;
  Transform& a = CreateObject("a").transform();
  Transform& b = CreateObject("b", &a).transform();
  Transform& c = CreateObject("c", &b).transform();
  struct Case {
    const char* name;
    Transform* looked;  // read between the two writes (null: nothing read)
  } cases[] = {{"nothing read", nullptr}, {"the root", &a}, {"the middle", &b}, {"the leaf", &c}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const uint32_t before = c.changeCount();
    a.SetPosition({1, 0, 0});
    if (k.looked) (void)k.looked->changeCount();
    b.SetLocalRotation(Quaternion::Euler(0, 30, 0));
    const uint32_t after = c.changeCount();
    EXPECT_NE(after, before);
    c.ClearHasChanged();
    a.SetPosition({2, 0, 0});
    EXPECT_NE(c.changeCount(), after);
    EXPECT_TRUE(c.hasChanged());
    EXPECT_TRUE(b.hasChanged());
  }
  // A child moved under a parent written unread hears the parent's next write.
  Transform& d = CreateObject("d").transform();
  a.SetPosition({3, 0, 0});
  d.SetParent(&a);
  const uint32_t d0 = d.changeCount();
  a.SetPosition({4, 0, 0});
  EXPECT_NE(d.changeCount(), d0);
  ExpectNear(d.position(), {1, 0, 0});  // kept its world place at the move
}

// The pose composed from the root on every read, as the cache must reproduce to the bit.
struct Walked {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};
Walked Walk(const Transform& t) {
  if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  Walked p = Walk(*t.parent());
  return {p.position + p.rotation * Vector3::Scale(p.scale, t.localPosition()),
          p.rotation * t.localRotation(), Vector3::Scale(p.scale, t.localScale())};
}

void ExpectSameBits(const Transform& t) {
  Walked w = Walk(t);
  EXPECT_EQ(t.position(), w.position);
  EXPECT_TRUE(t.rotation() == w.rotation);
  EXPECT_EQ(t.lossyScale(), w.scale);
}

TEST(TransformTest, CachedWorldPosesFollowEveryWriteUpTheChain) {
  Engine engine;
  std::vector<Transform*> chain;
  for (int i = 0; i < 6; ++i) {
    chain.push_back(&CreateObject("bone", i ? chain.back() : nullptr).transform());
    chain.back()->SetLocalPosition({0.1f * i, 0.3f, -0.2f});
    chain.back()->SetLocalRotation(Quaternion::Euler(7.f * i, 11, 3));
  }
  SceneObject& other = CreateObject("other");
  other.transform().SetPosition({3, 1, 2});
  other.transform().SetLocalScale({1.4f, 1.4f, 1.4f});
  for (Transform* t : chain) ExpectSameBits(*t);  // read once: every pose is now cached
  // Writes at every level, world and local, reparenting and moving a parent: each read after
  // them must see the new chain.
  chain[2]->SetLocalRotation(Quaternion::Euler(0, 33, 0));
  for (Transform* t : chain) ExpectSameBits(*t);
  chain[0]->SetPosition({5, 0, -1});
  chain[4]->SetLocalScale({2, 1, 1});
  for (Transform* t : chain) ExpectSameBits(*t);
  chain[3]->SetParent(&other.transform());
  other.transform().Rotate({0, 45, 0});
  for (Transform* t : chain) ExpectSameBits(*t);
  chain[5]->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(10, 20, 30));
  ExpectNear(chain[5]->position(), {1, 2, 3});
  for (Transform* t : chain) ExpectSameBits(*t);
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

TEST(TransformTest, ALastSiblingMovesBehindTheOthersInOrder) {
  Engine engine;
  Transform& root = CreateObject("root").transform();
  Transform* kids[3];
  for (int i = 0; i < 3; ++i) {
    kids[i] = &CreateObject(std::to_string(i)).transform();
    kids[i]->SetParent(&root, false);
  }
  kids[0]->SetAsLastSibling();
  EXPECT_EQ(root.children(), (std::vector<Transform*>{kids[1], kids[2], kids[0]}));
  kids[0]->SetAsLastSibling();  // already last
  EXPECT_EQ(kids[0]->GetSiblingIndex(), 2);
  root.SetAsLastSibling();  // a root has no siblings to pass
  EXPECT_EQ(root.parent(), nullptr);
}

}  // namespace
}  // namespace rt
