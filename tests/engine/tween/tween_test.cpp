/*
 * Pins down the timing and lifetime rules of tweens: when one first writes, on which frame it
 * ends, and what delays, loops, pauses, kills and destroyed targets do to it. Most tests animate
 * the fixture's plain value through Value, step the engine with Frames, then read value, writes
 * and completions. At the default step of 1/90 s a one-second tween takes 90 frames, so many
 * checks stop one frame short and then take the last one. The final test builds its own Engine
 * without a tween system and expects an inert handle.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"
#include "tests/engine/tween/tween_fixture.h"

namespace rt {
namespace {

using TweenTest = TweenFixture;

TEST_F(TweenTest, ReachesTheEndExactlyAtItsDurationAndCompletesOnce) {
  Tween t = Value(0.7f, 1.f).Ease(Ease::Linear).Then([this] { ++completions; });
  Frames(45);
  EXPECT_NEAR(value, 0.35f, 1e-4f);
  // 45 + 44 = 89 frames, one short of the full second, so the tween must still be active.
  Frames(44);
  EXPECT_LT(value, 0.7f);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(t.IsActive());
  Frames(1);
  EXPECT_EQ(value, 0.7f);  // exactly, not a blend that rounds near it
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  // Taken after the end, so any later call of the setter shows up as a difference.
  const int finalWrites = writes;
  Frames(30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(writes, finalWrites);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, EndsOnTheFrameItsDurationIsReachedAtCommonFrameRates) {
  // Float frame deltas rarely sum to the duration exactly (50 x 0.02f falls short of 1 s);
  // the tween must still end on that frame, not one late.
  for (int fps : {30, 50, 60, 90, 120}) {
    SCOPED_TRACE(fps);
    // Only completions is reset. From the second rate on, value already stands at 1 and the tween
    // runs from 1 to 1, which is enough here because just the frame of completion is checked.
    completions = 0;
    Value(1.f, 1.f).Then([this] { ++completions; });
    Frames(fps - 1, 1.0 / fps);
    EXPECT_EQ(completions, 0);
    Frames(1, 1.0 / fps);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Value(1.f, 1.f);
  Frames(45);
  // Halfway, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, where a linear tween would give 0.5.
  EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, GameTimeTweenHaltsAtTimeScaleZeroWhileARealTimeOneGoesOn) {
  float game = 0, real = 0;
  tween::To([&] { return game; }, [&](float v) { game = v; }, 1.f, 1.f).Ease(Ease::Linear);
  tween::To([&] { return real; }, [&](float v) { real = v; }, 1.f, 1.f)
      .Ease(Ease::Linear)
      .InRealTime();
  // Stops game time only; the frames still carry real time, so the second tween ends after 90 of
  // them.
  Time::SetScale(0.f);
  Frames(45);
  EXPECT_EQ(game, 0.f);
  EXPECT_NEAR(real, 0.5f, 1e-4f);
  Frames(45);
  EXPECT_EQ(real, 1.f);
  EXPECT_EQ(game, 0.f);
  // The game tween has used up none of its second yet, so it needs the full 90 frames from here.
  Time::SetScale(1.f);
  Frames(90);
  EXPECT_EQ(game, 1.f);
}

TEST_F(TweenTest, KillEndsTheTweenWithOrWithoutCompleting) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    value = 0;
    completions = 0;
    Tween t = Value(1.f, 1.f).Then([this] { ++completions; });
    Frames(45);
    // About 0.75 with the default ease, far enough from 1 to tell a plain kill from a completing
    // one.
    const float midway = value;
    t.Kill(complete);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, complete ? 1.f : midway);
    EXPECT_EQ(completions, complete ? 1 : 0);
    Frames(60);
    // In the first case the tween was killed without completing, and a late Kill(true) must not
    // make up for that.
    t.Kill(true);  // already over: nothing more happens
    EXPECT_EQ(value, complete ? 1.f : midway);
    EXPECT_EQ(completions, complete ? 1 : 0);
  }
}

TEST_F(TweenTest, KillWithCompleteBeforeTheDelayEndsStillLandsOnTheEnd) {
  value = 0.25f;
  Tween t = Value(1.f, 1.f).SetDelay(5.f).Then([this] { ++completions; });
  Frames(10);
  EXPECT_EQ(writes, 0);
  // Only 10 of the 450 delay frames have passed, so the tween has not written yet. Completing
  // skips the rest of the delay as well as the whole run.
  t.Kill(true);
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
  SceneObject& panel = CreateObject("panel");
  SceneObject& child = CreateObject("child", &panel.transform());
  // Two ways to lose a target: this tween is tied to a component of the destroyed object, the next
  // one to the transform of its child, which goes down with the parent.
  Tween onTransform = Value(1.f, 1.f).SetTarget(&panel.transform()).Then([this] { ++completions; });
  Tween scale = tween::Scale(child.transform(), 2.f, 0.5f).Then([this] { ++completions; });
  Frames(10);
  const int writesBefore = writes;

  Destroy(&panel);  // freed at the end of the frame; the tweens must stop at once
  // Asks for completion between Destroy and the end of the frame, while the object still exists in
  // memory. The callback must not run even then, as it could touch something that is about to go.
  onTransform.Kill(true);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(writes, writesBefore);
  Frames(100);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(onTransform.IsActive());
  EXPECT_FALSE(scale.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayWaitsThenStartsFromTheValueAtThatMoment) {
  Value(1.f, 0.5f).Ease(Ease::Linear).SetDelay(0.5f).Then([this] { ++completions; });
  Frames(44);
  EXPECT_EQ(writes, 0);
  value = 0.5f;  // game code moves the value while the tween waits
  Frames(1);     // the delay is over: the start value is read now
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  Frames(22);
  // 22 of the 45 running frames give 0.5 + 0.5 * 0.489 = 0.744. With a start value of 0 read at
  // creation it would be 0.489.
  EXPECT_NEAR(value, 0.5f + 0.5f * 22.f / 45.f, 1e-4f);
  Frames(22);
  EXPECT_EQ(completions, 0);
  Frames(1);  // delay + duration = 90 frames
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ZeroDurationWritesTheEndOnTheNextAdvance) {
  Value(3.f, 0.f).Then([this] { ++completions; });
  // Creating the tween writes nothing, even with no duration; the write waits for the system's
  // next step.
  EXPECT_EQ(value, 0.f);
  Frames(1);
  EXPECT_EQ(value, 3.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweenStartedInsideACompletionFirstRunsOnTheNextFrame) {
  int64_t firstDoneAt = -1, secondWrittenAt = -1;
  // If a tween started here joined the pass that is already running, a zero-duration tween that
  // restarts itself in its completion would never let the frame end.
  Value(1.f, 0.f).Then([&] {
    firstDoneAt = Time::frame();
    tween::To([] { return 0.f; },
              [&](float) {
                if (secondWrittenAt < 0) secondWrittenAt = Time::frame();
              },
              1.f, 0.f);
  });
  Frames(1);
  EXPECT_EQ(firstDoneAt, 1);
  EXPECT_EQ(secondWrittenAt, -1);
  Frames(1);
  EXPECT_EQ(secondWrittenAt, 2);
}

TEST_F(TweenTest, TweensAdvanceInCreationOrder) {
  std::vector<std::string> order;
  for (const char* name : {"a", "b", "c"}) {
    // With no duration all three end in the same frame, so the order of the callbacks shows the
    // order in which the system steps them. The name is captured by value because the loop
    // variable changes before the callback runs.
    Value(static_cast<float>(order.size()), 0.f).Then([&order, name] { order.emplace_back(name); });
  }
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TweenTest, KillAllTakesAnObjectsOwnTweensAndThoseOfItsComponentsOnly) {
  SceneObject& a = CreateObject("a");
  SceneObject& b = CreateObject("b");
  tween::Scale(a.transform(), 2.f, 1.f);
  tween::Move(a.transform(), {1, 0, 0}, 1.f);
  Value(5.f, 1.f).SetTarget(&a);
  tween::Scale(b.transform(), 2.f, 1.f);
  Frames(10);

  // Scale and Move are tied to the transform component and the third tween to the object itself;
  // killing by object finds both kinds. Completing puts each on its end value at once.
  EXPECT_EQ(tween::KillAll(a, /*complete=*/true), 3);
  EXPECT_EQ(a.transform().localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(a.transform().position(), (Vector3{1, 0, 0}));
  EXPECT_EQ(value, 5.f);
  EXPECT_EQ(tweens.ActiveCount(), 1u);

  const Vector3 scaleB = b.transform().localScale();
  // Killing by component, without completing: the scale stays where it was after the 10 frames.
  EXPECT_EQ(tween::KillAll(b.transform()), 1);
  Frames(10);
  EXPECT_EQ(b.transform().localScale(), scaleB);
  EXPECT_EQ(tween::KillAll(b), 0);
}

// One row of the loop test, whose runs take 45 frames each.
struct LoopCase {
  int loops;
  LoopType type;
  float midSecondRun;  // value a little under halfway through the second run
  float end;           // value once every run is over
};

TEST_F(TweenTest, LoopsRestartOrRunBackAndCompleteAfterTheLastRun) {
  // Frame 67 is 22 frames into the second run, so Restart stands at 22 / 45 = 0.489 and Yoyo,
  // running back, at 0.511. Yoyo ends at 0 after an even number of runs and at 1 after an odd one.
  const LoopCase cases[] = {
      {2, LoopType::Restart, 22.f / 45.f, 1.f},
      {2, LoopType::Yoyo, 1.f - 22.f / 45.f, 0.f},
      {3, LoopType::Yoyo, 1.f - 22.f / 45.f, 1.f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.loops * 10 + static_cast<int>(c.type));
    // The tween reads its start from value, so the end of the previous case must not leak into
    // this one.
    value = 0;
    completions = 0;
    Value(1.f, 0.5f).Ease(Ease::Linear).Repeat(c.loops, c.type).Then([this] { ++completions; });
    Frames(67);
    EXPECT_NEAR(value, c.midSecondRun, 1e-4f);
    // Brings the total to 45 * loops - 1 frames: for two loops 67 + 22 = 89, one short of the end.
    Frames(45 * c.loops - 68);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(value, c.end);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, EndlessLoopNeverCompletesUntilKilled) {
  Tween t = Value(1.f, 0.5f).Repeat(-1, LoopType::Yoyo).Then([this] { ++completions; });
  // 900 frames are 20 runs of 45, and none of them may count as the last.
  Frames(900);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completions, 0);
  t.Kill(true);
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesIt) {
  Tween t = Value(1.f, 1.f).Ease(Ease::Linear).Then([this] { ++completions; });
  Frames(30);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  const float held = value;
  Frames(30);
  EXPECT_EQ(value, held);
  t.Play();
  EXPECT_TRUE(t.IsPlaying());
  // Paused frames do not count: 30 before the pause and 59 after it make 89, and the next one
  // completes the second.
  Frames(59);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EveryValueKindBlendsAndLandsExactly) {
  Vector2 v2{};
  Vector3 v3{};
  // Black starts with alpha 1 and the target has alpha 0, so the check for 0.5 halfway shows that
  // alpha is blended along with the colour.
  Color color = Color::Black();
  Quaternion q = Quaternion::Identity();
  const Quaternion quarterTurn = Quaternion::Euler(0, 90, 0);
  tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{2, -4}, 1.f).Ease(Ease::Linear);
  tween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{2, 4, -6}, 1.f)
      .Ease(Ease::Linear);
  tween::To([&] { return color; }, [&](Color c) { color = c; }, Color{1, 0.5f, 0, 0}, 1.f)
      .Ease(Ease::Linear);
  tween::To([&] { return q; }, [&](Quaternion r) { q = r; }, quarterTurn, 1.f).Ease(Ease::Linear);
  Frames(45);
  EXPECT_NEAR(v2.y, -2.f, 1e-4f);
  EXPECT_NEAR(v3.z, -3.f, 1e-4f);
  EXPECT_NEAR(color.g, 0.25f, 1e-4f);
  EXPECT_NEAR(color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(0, 45, 0)), 0.f, 0.05f);
  Frames(45);
  EXPECT_EQ(v2, (Vector2{2, -4}));
  EXPECT_EQ(v3, (Vector3{2, 4, -6}));
  EXPECT_EQ(color, (Color{1, 0.5f, 0, 0}));
  // Compared component by component rather than by angle: the setter has to receive the end value
  // itself, not a blend that comes close.
  EXPECT_EQ(q, quarterTurn);
}

TEST_F(TweenTest, BadSettingsLogAnErrorAndFallBack) {
  Log::StartCapture();
  // Three bad settings on one tween, each reported on its own. The NaN delay matters because a
  // test such as elapsed >= delay is false for NaN, so the tween would wait forever.
  Tween t = Value(2.f, -1.f).SetDelay(std::nanf("")).Repeat(-3);
  Tween none = tween::To(
      std::function<float()>{}, [](float) {}, 1.f, 1.f);
  int errors = 0;
  for (const LogLine& line : Log::Captured()) errors += line.level == LogLevel::Error;
  Log::StopCapture();
  EXPECT_EQ(errors, 4);  // duration, delay, loops, missing getter
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(none.IsActive());
  Frames(1);  // played once, with no delay, over no time
  EXPECT_EQ(value, 2.f);
  EXPECT_FALSE(t.IsActive());
}

TEST(TweenWithoutSystemTest, StartingATweenLogsAnErrorAndGivesAnInertHandle) {
  Engine engine;
  Log::StartCapture();
  float value = 0;
  Tween t = tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.f);
  // Checking for empty first keeps the index valid when nothing was logged.
  const bool logged = !Log::Captured().empty() && Log::Captured()[0].level == LogLevel::Error;
  Log::StopCapture();
  EXPECT_TRUE(logged);
  EXPECT_FALSE(t.IsActive());
  // Chained calls must work on an inert handle without effect: a completing kill would set value
  // to 1, and the callback would set it to 5.
  t.Ease(Ease::InBack).Then([&] { value = 5; }).Kill(true);
  engine.Frame(1.0 / 90.0);
  EXPECT_EQ(value, 0.f);
  EXPECT_EQ(tween::KillAll(CreateObject("x")), 0);
}

}  // namespace
}  // namespace rt
