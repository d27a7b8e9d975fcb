#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/inspect/inspector.h"
#include "engine/inspect/paths.h"
#include "tests/engine/anim/anim_fixture.h"

namespace rt {
namespace {

using Key = ClipBuilder::Key;

// The box's x position says which clip (and how far into it) is showing.
AnimationClip BoxClip(const char* name, float seconds, float fromX, float toX) {
  return ClipBuilder(name).Move("Box", {{0, {fromX, 0, 0}}, {seconds, {toX, 0, 0}}}).Build();
}

AnimatorTransition To(const char* destination, std::vector<AnimatorCondition> conditions,
                      float duration = 0.f) {
  AnimatorTransition t;
  t.destination = destination;
  t.conditions = std::move(conditions);
  t.duration = duration;
  return t;
}

AnimatorTransition AtExit(const char* destination, float exitTime,
                          std::vector<AnimatorCondition> conditions = {}) {
  AnimatorTransition t = To(destination, std::move(conditions));
  t.hasExitTime = true;
  t.exitTime = exitTime;
  return t;
}

AnimatorState MakeState(const char* name, AnimationClip clip, bool loop,
                        std::vector<AnimatorTransition> transitions = {}) {
  AnimatorState s;
  s.name = name;
  s.clip = std::move(clip);
  s.loop = loop;
  s.transitions = std::move(transitions);
  return s;
}

std::shared_ptr<AnimatorController> RiderController() {
  using M = AnimatorConditionMode;
  using T = AnimatorParameterType;
  auto c = std::make_shared<AnimatorController>();
  c->name = "test rider";
  c->parameters = {{"Speed", T::Float, 0},
                   {"Gear", T::Int, 0},
                   {"Grounded", T::Bool, 1},
                   {"Jump", T::Trigger, 0},
                   {"Wave", T::Bool, 0}};
  c->states = {
      MakeState("idle", BoxClip("idle", 1, 0, 0), true,
                {To("walk", {{M::Greater, "Speed", 0.5f}}), To("gear", {{M::Equals, "Gear", 3}})}),
      MakeState("walk", BoxClip("walk", 1, 2, 4), true,
                {To("idle", {{M::Less, "Speed", 0.5f}}), AtExit("wave", 0.5f, {{M::If, "Wave"}})}),
      MakeState("jump", BoxClip("jump", 0.5f, 0, 1), false, {AtExit("idle", 1.f)}),
      MakeState("gear", {}, true, {To("idle", {{M::NotEqual, "Gear", 3}})}),
      MakeState("fall", {}, true, {To("idle", {{M::If, "Grounded"}})}),
      MakeState("wave", {}, false, {AtExit("walk", 1.f)}),
      MakeState("exit", BoxClip("exit", 0.5f, 0, 1), false),
      MakeState("stroll", BoxClip("stroll", 1, 2, 4), true),
  };
  c->anyStateTransitions = {To("jump", {{M::If, "Jump"}}), To("fall", {{M::IfNot, "Grounded"}})};
  return c;
}

class AnimatorTest : public testing::AnimFixture {
 protected:
  AnimatorTest() {
    SceneObject& rider = CreateObject("Rider");
    box = &CreateObject("Box", &rider.transform()).transform();
    animator = &rider.Add<Animator>();
    animator->SetController(RiderController());
  }
  std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
  float Time() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
  float BoxX() const { return box->localPosition().x; }

  Transform* box = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersAndTriggersMoveTheStateMachine) {
  struct Step {
    const char* what;
    std::function<void(Animator&)> act;
    int frames;
    const char* state;
  } steps[] = {
      {"starts in the first state", [](Animator&) {}, 1, "idle"},
      {"float above threshold", [](Animator& a) { a.SetFloat("Speed", 1); }, 1, "walk"},
      {"float below threshold", [](Animator& a) { a.SetFloat("Speed", 0); }, 1, "idle"},
      {"trigger, from any state", [](Animator& a) { a.SetTrigger("Jump"); }, 1, "jump"},
      {"one-shot not yet over", [](Animator&) {}, 20, "jump"},
      {"exit time reached", [](Animator&) {}, 10, "idle"},
      {"int equals", [](Animator& a) { a.SetInteger("Gear", 3); }, 1, "gear"},
      {"int not equal", [](Animator& a) { a.SetInteger("Gear", 0); }, 1, "idle"},
      {"bool clear, from any state", [](Animator& a) { a.SetBool("Grounded", false); }, 3, "fall"},
      {"bool set", [](Animator& a) { a.SetBool("Grounded", true); }, 1, "idle"},
      {"into a loop", [](Animator& a) { a.SetFloat("Speed", 1); }, 1, "walk"},
      {"loop exit waits for its time", [](Animator& a) { a.SetBool("Wave", true); }, 20, "walk"},
      {"loop exit at half a cycle", [](Animator&) {}, 10, "wave"},
  };
  for (const Step& s : steps) {
    s.act(*animator);
    Frames(s.frames);
    EXPECT_EQ(State(), s.state) << s.what;
  }
  // The trigger was used up by the jump, so it cannot fire a second one.
  EXPECT_EQ(inspect::Read("@Rider.Animator.parameters.Jump").value, 0.0);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(AnimatorTest, NormalizedTimeRunsPastOneAndCountsLoops) {
  animator->Play("exit");
  Seconds(1.f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("exit"));
  EXPECT_NEAR(Time(), 2.f, 1e-3f);  // a 0.5 s one-shot after 1 s: not clamped at 1
  EXPECT_FLOAT_EQ(BoxX(), 1.f);     // holding its last pose

  animator->Play("stroll");
  Seconds(2.5f);
  EXPECT_NEAR(Time(), 2.5f, 1e-3f);
  EXPECT_NEAR(BoxX(), 3.f, 1e-2f);  // halfway through the third cycle
}

// Far from the viewpoint the pose is worked out only every few frames, with the time summed so
// the state keeps its clock; coming near (or with no viewpoint) it updates every frame again.
TEST_F(AnimatorTest, FarAnimatorsUpdateEveryFewFramesAndKeepTime) {
  animator->farDistance = 20;
  animator->farFrameInterval = 4;
  animator->Play("stroll");
  Frames(1);
  animation.SetViewpoint({100, 0, 0});
  int poseChanges = 0;
  for (int i = 0; i < 40; ++i) {
    const float before = BoxX();
    Frames(1);
    poseChanges += BoxX() != before;
  }
  EXPECT_GE(poseChanges, 9);
  EXPECT_LE(poseChanges, 11);
  EXPECT_NEAR(Time(), 41 * 0.02f, 4 * 0.02f + 1e-3f);

  animation.SetViewpoint({5, 0, 0});  // near: the next frame catches up
  Frames(1);
  EXPECT_NEAR(Time(), 42 * 0.02f, 1e-3f);
  animation.ClearViewpoint();
  const float before = BoxX();
  Frames(1);
  EXPECT_NE(BoxX(), before);
  EXPECT_NEAR(Time(), 43 * 0.02f, 1e-3f);
}

TEST_F(AnimatorTest, PlayActsAtTheNextUpdateAndTakesANormalizedTime) {
  Frames(1);
  animator->Play("exit", 0, 1.f);  // 1 is the end pose
  EXPECT_EQ(State(), "idle");
  Frames(1);
  EXPECT_EQ(State(), "exit");
  EXPECT_FLOAT_EQ(BoxX(), 1.f);
  EXPECT_NEAR(Time(), 1.04f, 1e-4f);

  animator->Play("stroll");
  Frames(10);
  animator->Play("stroll");  // already playing: carries on
  Frames(1);
  EXPECT_NEAR(Time(), 0.22f, 1e-4f);
  animator->Play("stroll", 0, 0.f);  // an explicit time restarts it
  Frames(1);
  EXPECT_NEAR(Time(), 0.02f, 1e-4f);

  animator->Play("nowhere");
  animator->Play("nowhere");
  animator->Play("stroll", 1);
  Frames(1);
  EXPECT_EQ(State(), "stroll");
  EXPECT_EQ(Errors(), 2);  // the unknown state once, the missing layer once
}

TEST_F(AnimatorTest, CrossFadeBlendsThePoseAndReportsTheNextState) {
  Frames(1);
  animator->CrossFadeInFixedTime("stroll", 0.5f);
  Frames(12);
  ASSERT_TRUE(animator->IsInTransition(0));
  const AnimatorStateInfo next = animator->GetNextAnimatorStateInfo(0);
  EXPECT_TRUE(next.IsName("stroll"));
  EXPECT_NEAR(next.normalizedTime, 0.24f, 1e-4f);
  EXPECT_EQ(State(), "idle");
  // 48 % of stroll (at 2.48) over 52 % of idle (at 0).
  EXPECT_NEAR(BoxX(), 0.48f * 2.48f, 1e-3f);
  Frames(14);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_EQ(State(), "stroll");
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "");
  EXPECT_NEAR(BoxX(), 2.f + 2.f * 0.52f, 1e-3f);
}

TEST_F(AnimatorTest, DampedFloatsFollowTheCriticallyDampedSpring) {
  // The first step worked by hand from the spring's formula: omega 20, x 0.4.
  animator->SetFloat("Speed", 1.f, 0.1f, 0.02f);
  EXPECT_NEAR(animator->GetFloat("Speed"), 0.061562f, 1e-5f);
  float previous = animator->GetFloat("Speed");
  for (int i = 1; i < 5; ++i) {
    animator->SetFloat("Speed", 1.f, 0.1f, 0.02f);
    EXPECT_GT(animator->GetFloat("Speed"), previous);
    previous = animator->GetFloat("Speed");
  }
  EXPECT_NEAR(previous, 0.594f, 0.03f);  // 1 - 3/e^2 after one damping time
  for (int i = 0; i < 40; ++i) animator->SetFloat("Speed", 1.f, 0.1f, 0.02f);
  EXPECT_GT(animator->GetFloat("Speed"), 0.999f);
  EXPECT_LE(animator->GetFloat("Speed"), 1.0001f);

  animator->SetFloat("Speed", 5.f, 0.1f, 0.f);  // no time passed: no change
  EXPECT_LE(animator->GetFloat("Speed"), 1.0001f);
  animator->SetFloat("Speed", 5.f, 0.f, 0.02f);  // no damping: at once
  EXPECT_EQ(animator->GetFloat("Speed"), 5.f);
}

TEST_F(AnimatorTest, HidingTheObjectRestartsTheMachineUnlessAskedToKeepIt) {
  animator->SetFloat("Speed", 1);
  Frames(10);
  ASSERT_EQ(State(), "walk");
  animator->object().SetActive(false);
  Frames(5);
  animator->object().SetActive(true);
  EXPECT_EQ(State(), "idle");
  EXPECT_EQ(animator->GetFloat("Speed"), 0.f);

  animator->keepAnimatorStateOnDisable = true;
  animator->SetFloat("Speed", 1);
  Frames(10);
  animator->SetEnabled(false);
  Frames(5);
  animator->SetEnabled(true);
  EXPECT_EQ(State(), "walk");
  EXPECT_NEAR(Time(), 0.18f, 1e-4f);  // nothing advanced while disabled
}

TEST_F(AnimatorTest, TheInspectorReadsStateAndParametersAndWritesTriggers) {
  Frames(1);
  animator->SetFloat("Speed", 0.25f);
  EXPECT_EQ(inspect::Read("@Rider.Animator.currentState").value, "idle");
  EXPECT_EQ(inspect::Read("@Rider.Animator.parameters.Speed").value, 0.25);
  EXPECT_EQ(inspect::Read("@Rider.Animator.parameters.Grounded").value, 1.0);
  ASSERT_TRUE(inspect::Write("@Rider.Animator.parameters.Jump", 1).ok);
  Frames(2);
  EXPECT_EQ(inspect::Read("@Rider.Animator.currentState").value, "jump");
  EXPECT_EQ(inspect::Read("@Rider.Animator.normalizedTime").value, 0.04);
  EXPECT_TRUE(inspect::Call("@Rider.Animator.Play", inspect::Json::array({"stroll"})).ok);
  Frames(1);
  EXPECT_EQ(inspect::Read("@Rider.Animator.currentState").value, "stroll");
}

TEST_F(AnimatorTest, MistakesInTheControllerOrTheCallsAreReportedOnceAndSkipped) {
  using M = AnimatorConditionMode;
  using T = AnimatorParameterType;
  auto c = std::make_shared<AnimatorController>();
  c->name = "broken";
  c->parameters = {{"Speed", T::Float, 0}, {"Speed", T::Bool, 0}};  // declared twice
  c->states = {MakeState("a", {}, true,
                         {To("missing", {{M::Greater, "Speed", 1}}),  // no such state
                          To("b", {{M::Greater, "Nope", 1}}),         // no such parameter
                          To("b", {{M::If, "Speed"}}),                // If on a float
                          To("b", {}),                                // can never fire
                          To("b", {{M::Greater, "Speed", 1}})}),      // the good one
               MakeState("b", {}, true)};
  animator->SetController(c);
  EXPECT_EQ(Errors(), 5);
  animator->SetController(c);  // shared controllers are checked once
  EXPECT_EQ(Errors(), 5);

  for (int i = 0; i < 3; ++i) {
    animator->SetFloat("Nope", 1);     // no such parameter: once
    animator->SetBool("Speed", true);  // wrong kind: once
    animator->SetFloat("Speed", NAN);  // not a number: once
    Frames(1);
  }
  EXPECT_EQ(Errors(), 8);
  animator->SetFloat("Speed", 2);
  Frames(1);
  EXPECT_EQ(State(), "b");
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectOnlyWhenAskedAndBlendTreesMix) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Blend", AnimatorParameterType::Float, 0.25f}};
  AnimatorState stride = MakeState(
      "stride", ClipBuilder("stride").RootMove({{0, {0, 0, 0}}, {1, {0, 0, 2}}}).Build(), true);
  AnimatorState mix;
  mix.name = "mix";
  mix.loop = true;
  mix.blendParameter = "Blend";
  mix.blend = {{BoxClip("low", 1, 0, 0), 0.f}, {BoxClip("high", 1, 2, 2), 1.f}};
  c->states = {stride, mix};
  animator->SetController(c);
  Transform& t = animator->transform();
  t.SetRotation(Quaternion::Euler(0, 90, 0));  // facing +X

  Seconds(1.f);
  EXPECT_EQ(t.position(), Vector3(0, 0, 0));  // root motion off: the clip does not move it
  animator->applyRootMotion = true;
  Seconds(2.f);  // two cycles, through the loop point
  EXPECT_NEAR(t.position().x, 4.f, 1e-3f);
  EXPECT_NEAR(t.position().z, 0.f, 1e-3f);

  animator->Play("mix");
  Frames(1);
  EXPECT_NEAR(BoxX(), 0.5f, 1e-5f);  // a quarter of the way from "low" to "high"
  animator->SetFloat("Blend", 7);
  Frames(1);
  EXPECT_NEAR(BoxX(), 2.f, 1e-5f);  // beyond the last threshold: all "high"
}

// --- events ---

class Bag : public Component {
  RT_INSPECTABLE(Bag)
 public:
  int opened = 0;
  void OnOpen() { ++opened; }
};
RT_INSPECT(Bag) {
  RT_FIELDS(i, opened);
  RT_OPS(i, OnOpen);
}

TEST_F(AnimatorTest, EventsReachListenersAndComponentOperationsByName) {
  auto c = std::make_shared<AnimatorController>();
  AnimatorState open = MakeState("open", BoxClip("open", 0.5f, 0, 1), false);
  open.events = {{1.f, "Bag.OnOpen"}, {0.f, "opening"}, {0.5f, "Nobody.Listens"}};
  AnimatorState spin = MakeState("spin", BoxClip("spin", 0.4f, 0, 1), true);
  spin.events = {{0.5f, "tick"}, {0.5f, "OnOpen"}};
  c->states = {open, spin};
  Bag& bag = animator->object().Add<Bag>();
  int opening = 0, ticks = 0;
  animator->AddEventListener("opening", [&] { ++opening; });
  animator->AddEventListener("tick", [&] { ++ticks; });
  animator->SetController(c);

  Seconds(1.f);
  EXPECT_EQ(opening, 1);     // the start of the state counts
  EXPECT_EQ(bag.opened, 1);  // once, though the state stays past its end
  EXPECT_EQ(Errors(), 1);    // "Nobody.Listens" reached nothing

  animator->Play("spin");
  Seconds(1.1f);  // 2.75 cycles of 0.4 s
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(bag.opened, 4);  // a bare name finds the component with that operation
}

}  // namespace
}  // namespace rt
