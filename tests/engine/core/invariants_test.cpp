// The rules the runtime relies on: handles that outlive their target, and the checks that stop
// a test run when a caller breaks one.

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace rt {
namespace {

class Marker : public Component {};

// Asks for a scene switch from inside frame work, which would free the list being walked.
class SwitchesSceneInFrameWork : public Component {
 public:
  void OnFrame() override { Engine::Current().LoadSceneNow(0); }
};

TEST(RefTest, AHandleReadsNullOnceItsSlotHoldsAnotherObject) {
  Engine engine;
  SceneObject& first = CreateObject("first");
  Ref<SceneObject> old(first);
  Destroy(&first);
  engine.Frame(1.0 / 90.0);
  ASSERT_FALSE(old);
  // New objects take the freed slot; the old handle must not see them.
  for (int i = 0; i < 8; ++i) CreateObject("later" + std::to_string(i));
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_FALSE(old == Ref<SceneObject>(FindObject("later0")));
}

TEST(SceneLoadTest, AnUnregisteredSceneIsRefusedWithAReasonAndTheCurrentOneStays) {
  Engine engine;
  engine.RegisterScene(0, "start", [](Scene&) { CreateObject("resident"); });
  ASSERT_TRUE(engine.LoadSceneNow(0).ok());
  const Status refused = engine.LoadSceneNow(7);
  EXPECT_EQ(refused.code(), Status::Code::kNotFound);
  EXPECT_EQ(refused.message(), "scene 7 is not registered; load ignored");
  EXPECT_NE(FindObject("resident"), nullptr);
}

#if defined(RT_ASSERTS) && RT_ASSERTS
class InvariantDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(InvariantDeathTest, EveryBrokenRuleStopsWithItsMessage) {
  EXPECT_DEATH(Engine::Current(), "no engine is running");
  EXPECT_DEATH(
      {
        Engine engine;
        SceneObject& o = CreateObject("gone");
        Ref<SceneObject> ref(o);
        Destroy(&o);
        engine.Frame(1.0 / 90.0);
        (void)ref->name();
      },
      "null or destroyed Ref was dereferenced");
  EXPECT_DEATH(
      {
        Engine engine;
        SceneObject& o = CreateObject("dying");
        Destroy(&o);
        o.Add<Marker>();
      },
      "component was added to a destroyed object");
  EXPECT_DEATH(
      {
        Engine engine;
        engine.RegisterScene(0, "empty", [](Scene&) {});
        CreateObject("switcher").Add<SwitchesSceneInFrameWork>();
        engine.Frame(1.0 / 90.0);
      },
      "scene switch was asked for during frame work");
}
#endif

}  // namespace
}  // namespace rt
