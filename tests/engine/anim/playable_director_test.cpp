/*
 * Plays a one-second timeline and checks its clock, its markers and its stop signal. The fixture's
 * markers append to a log and its listener counts stops, so a test can compare both the order of
 * events and how often the end was reported. Time moves only through the fixture's Seconds calls.
 */
#include "engine/anim/playable_director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/inspect/paths.h"
#include "tests/engine/anim/anim_fixture.h"

namespace rt {
namespace {

class PlayableDirectorTest : public testing::AnimFixture {
 protected:
  PlayableDirectorTest() {
    director = &CreateObject("Wake Up").Add<PlayableDirector>();
    director->duration = 1.0;
    director->stopped.AddListener([this](PlayableDirector&) { ++stops; });
    director->AddMarker(0.0, [this] { log.push_back("start"); });
    director->AddMarker(0.5, [this] { log.push_back("half"); });
    director->AddMarker(1.0, [this] { log.push_back("end"); });
  }
  PlayableDirector* director = nullptr;
  int stops = 0;
  std::vector<std::string> log;
};

TEST_F(PlayableDirectorTest, WrapModesDecideWhatHappensAtTheEnd) {
  struct Case {
    DirectorWrapMode mode;
    PlayState state;  // after 2.2 s
    double time;
    int stops;
    // In 2.2 s the loop wraps twice and stands at 0.2. The markers at 0 and 1 both fire at each
    // wrap, giving two full rounds and a third start. Hold stays Playing at 1.0 and does not fire
    // the end marker again.
    std::vector<std::string> markers;
  } cases[] = {
      {DirectorWrapMode::None, PlayState::Stopped, 0.0, 1, {"start", "half", "end"}},
      {DirectorWrapMode::Hold, PlayState::Playing, 1.0, 0, {"start", "half", "end"}},
      {DirectorWrapMode::Loop,
       PlayState::Playing,
       0.2,
       0,
       {"start", "half", "end", "start", "half", "end", "start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Stop comes before the reset because the Hold case leaves the director playing, and stopping
    // it then raises a signal that would count toward the next case.
    director->Stop();
    stops = 0;
    log.clear();
    director->extrapolationMode = c.mode;
    director->Play();
    Seconds(0.5f);
    EXPECT_EQ(director->state(), PlayState::Playing);
    EXPECT_NEAR(director->time(), 0.5, 1e-4);
    Seconds(1.7f);
    EXPECT_EQ(director->state(), c.state);
    EXPECT_NEAR(director->time(), c.time, 1e-4);
    EXPECT_EQ(stops, c.stops);
    EXPECT_EQ(log, c.markers);
  }
}

TEST_F(PlayableDirectorTest, StopPauseAndTheEnabledFlagControlTheClock) {
  director->Play();
  Seconds(0.3f);
  director->Pause();
  Seconds(1.f);
  EXPECT_NEAR(director->time(), 0.3, 1e-4);
  EXPECT_EQ(director->state(), PlayState::Paused);
  director->Resume();
  director->SetEnabled(false);
  Seconds(1.f);
  EXPECT_NEAR(director->time(), 0.3, 1e-4);  // runs only while enabled
  director->SetEnabled(true);
  Seconds(0.1f);
  EXPECT_NEAR(director->time(), 0.4, 1e-4);
  // The inspector shows the state as a number, and Playing reads as 1.
  EXPECT_EQ(inspect::Read("@Wake Up.PlayableDirector.state").value, 1);

  director->Stop();  // the end signal also comes from stopping by hand
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(director->time(), 0.0);
  director->Stop();  // already stopped: no second signal
  EXPECT_EQ(stops, 1);

  // A marker that stops the timeline ends the update there.
  director->AddMarker(0.2, [this] { director->Stop(); });
  log.clear();
  director->Play();
  Seconds(1.f);
  // The stop at 0.2 comes before the marker at 0.5, so "half" must not appear, and the signal is
  // raised once more.
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  EXPECT_EQ(stops, 2);
}

}  // namespace
}  // namespace rt
