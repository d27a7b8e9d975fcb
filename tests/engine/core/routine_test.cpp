/*
 * Drives coroutine routines and delayed calls through a real engine, one simulated 1/90 s frame at
 * a time, and checks when each part of them runs. A test starts a routine on the host component,
 * where its code runs up to the first wait, then steps frames that resume it as its waits end.
 * Progress shows in logs, flags and counters that the coroutines hold by reference. The tests also
 * fix what ends such work, as the rules for routines and delayed calls differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace rt {
namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 90.0);
  }
  // Members die in reverse order, so the engine, which holds the routines, goes before the log
  // they refer to.
  std::vector<std::string> log;
  Engine engine;
  Host& host = CreateObject("host").Add<Host>();
};

Routine Steps(std::vector<std::string>& log) {
  log.push_back("start");
  co_await NextFrame();
  log.push_back("frame");
  co_await WaitSeconds(1.f);
  log.push_back("second");
}

TEST_F(RoutineTest, FirstSegmentRunsAtOnceThenEachWaitInTurn) {
  host.StartRoutine(Steps(log));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  Frames(1);
  EXPECT_EQ(log.size(), 2u);
  Frames(88);  // 89 frames = 0.989 s since the wait began at frame 1
  EXPECT_EQ(log.size(), 2u);
  // Frame 91 is 90 frames, or 1 s, after the wait began.
  Frames(2);
  EXPECT_EQ(log.back(), "second");
  EXPECT_EQ(engine.routines().Count(), 0u);
}

Routine RealWait(bool& done) {
  co_await WaitRealSeconds(0.5f);
  done = true;
}
Routine GameWait(bool& done) {
  co_await WaitSeconds(0.5f);
  done = true;
}

TEST_F(RoutineTest, RealTimeWaitsRunAtTimeScaleZeroAndGameTimeWaitsDoNot) {
  bool real = false, game = false;
  host.StartRoutine(RealWait(real));
  host.StartRoutine(GameWait(game));
  Time::SetScale(0.f);
  // 60 frames make about 0.67 s, enough for a 0.5 s wait on either clock if that clock moves.
  Frames(60);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  Time::SetScale(1.f);
  Frames(60);
  EXPECT_TRUE(game);
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child");
  co_await NextFrame();
  log.push_back("child done");
}
Routine Parent(std::vector<std::string>& log) {
  co_await Child(log);
  log.push_back("parent done");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToTheEndFirst) {
  host.StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"child"}));
  // One frame ends the child's wait, and the parent goes on in that same frame instead of one
  // later.
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"child", "child done", "parent done"}));
}

Routine Forever(int& ticks) {
  while (true) {
    ++ticks;
    co_await NextFrame();
  }
}

TEST_F(RoutineTest, DisablingKeepsRoutinesButDeactivatingOrDestroyingStopsThem) {
  int ticks = 0;
  host.StartRoutine(Forever(ticks));
  host.SetEnabled(false);
  Frames(3);
  // One tick at the start and one in each of the three frames.
  EXPECT_EQ(ticks, 4);
  host.object().SetActive(false);
  Frames(3);
  EXPECT_EQ(ticks, 4);
  host.object().SetActive(true);  // not restarted: start does not run again
  Frames(3);
  EXPECT_EQ(ticks, 4);

  int other = 0;
  Host& second = CreateObject("h2").Add<Host>();
  second.StartRoutine(Forever(other));
  Destroy(&second.object());
  Frames(3);
  EXPECT_EQ(other, 2);  // one more tick in the frame of the request, none after it
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, StopByHandleIsSafeTwiceAndFromInsideTheRoutine) {
  int ticks = 0;
  RoutineHandle h = host.StartRoutine(Forever(ticks));
  Frames(2);
  host.StopRoutine(h);
  host.StopRoutine(h);
  Frames(2);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(h);  // handles stay non-null after the routine ends

  // Owner and counter are parameters, not captures, because a coroutine keeps its parameters in
  // its own frame while captures stay in the lambda object.
  auto selfStop = [](Host& owner, int& n) -> Routine {
    ++n;
    co_await NextFrame();
    owner.StopRoutines();
    ++n;  // runs on to the next wait, then the routine is freed
    co_await NextFrame();
    ++n;
  };
  int n = 0;
  host.StartRoutine(selfStop(host, n));
  Frames(3);
  EXPECT_EQ(n, 2);
}

Routine UntilFlag(bool& flag, int& resumed) {
  co_await Until([&] { return flag; });
  ++resumed;
}

TEST_F(RoutineTest, PredicateWaitsPollEveryFrame) {
  bool flag = false;
  int resumed = 0;
  host.StartRoutine(UntilFlag(flag, resumed));
  Frames(5);
  EXPECT_EQ(resumed, 0);
  flag = true;
  Frames(1);
  EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineTest, DelayedCallsRepeatAndDieWithTheirOwner) {
  int once = 0, repeated = 0;
  host.CallLater("Once", 0.1f, [&] { ++once; });
  host.CallEvery("Tick", 0.5f, 1.0f, [&] { ++repeated; });
  EXPECT_TRUE(host.HasPendingCall("Tick"));
  Frames(90 * 3);  // 3 s: ticks at 0.5, 1.5, 2.5
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 3);
  host.object().SetActive(false);  // deactivation leaves delayed calls alone
  // The fourth second holds the tick due at 3.5 s.
  Frames(90);
  EXPECT_EQ(repeated, 4);
  host.CancelCalls("Tick");
  EXPECT_FALSE(host.HasPendingCall("Tick"));
  // Without the cancel, these 2 s would bring ticks at 4.5 and 5.5 s.
  Frames(180);
  EXPECT_EQ(repeated, 4);

  int orphan = 0;
  Host& gone = CreateObject("gone").Add<Host>();
  gone.CallLater("Later", 0.5f, [&] { ++orphan; });
  Destroy(&gone.object());
  Frames(90);
  EXPECT_EQ(orphan, 0);
}

TEST_F(RoutineTest, RealTimeDelayedCallIgnoresTheTimeScale) {
  int fired = 0;
  host.CallLaterReal("Hide", 0.3f, [&] { ++fired; });
  Time::SetScale(0.f);
  // 30 frames are 0.33 s of real time, just past the 0.3 s delay.
  Frames(30);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace rt
