/*
 * Runs a clock that calls markers as it passes them and raises a signal when playback ends. Play
 * sets the state, while time moves on in Advance, which hands the stretch covered by one frame to
 * Fire and then stores the new time unless a marker callback changed the timeline. The flag
 * freshStart_ tells the next Advance whether markers at the starting time itself are still due.
 * Each director also keeps itself in a shared list for as long as it lives.
 */
#include "engine/anim/playable_director.h"
#include "engine/inspect/inspector.h"

#include <algorithm>
#include <cmath>

namespace rt {

RT_INSPECT(PlayableDirector) {
  RT_FIELDS(i, duration, extrapolationMode, playOnAwake);
  // Read these; change them with the operations.
  i.Field("time", &PlayableDirector::time_);
  i.Field("state", &PlayableDirector::state_);
  RT_OPS(i, Play, Pause, Resume, Stop, SetTime);
}

namespace {
std::vector<PlayableDirector*>& Directors() {
  static std::vector<PlayableDirector*> all;
  return all;
}
}  // namespace

PlayableDirector::PlayableDirector() {
  Directors().push_back(this);
}

PlayableDirector::~PlayableDirector() {
  std::erase(Directors(), this);
}

const std::vector<PlayableDirector*>& PlayableDirector::All() {
  return Directors();
}

void PlayableDirector::Play() {
  if (state_ == PlayState::Playing) return;
  // Continuing from Paused clears the flag, so a marker exactly at the paused time that has
  // already fired does not fire again.
  freshStart_ = state_ == PlayState::Stopped;
  state_ = PlayState::Playing;
  played.Raise(*this);
}

void PlayableDirector::Pause() {
  if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void PlayableDirector::Resume() {
  if (state_ == PlayState::Paused) state_ = PlayState::Playing;
}

void PlayableDirector::Stop() {
  if (state_ == PlayState::Stopped) return;
  state_ = PlayState::Stopped;
  time_ = 0;
  freshStart_ = false;
  stopped.Raise(*this);
}

void PlayableDirector::SetTime(double seconds) {
  // A NaN or infinite duration counts as 0 and a negative one is raised to 0, because std::clamp
  // needs its lower bound not to exceed the upper.
  const double end = std::max(0.0, std::isfinite(duration) ? duration : 0.0);
  time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0, end) : 0.0;
  freshStart_ = false;
}

ListenerId PlayableDirector::AddMarker(double seconds, std::function<void()> fn) {
  const ListenerId id = nextMarker_++;
  markers_.push_back({id, std::isfinite(seconds) ? seconds : 0.0, std::move(fn)});
  // The stable sort keeps markers with equal times in the order they were added, which is also the
  // order Fire calls them in.
  std::stable_sort(markers_.begin(), markers_.end(),
                   [](const Marker& a, const Marker& b) { return a.time < b.time; });
  return id;
}

void PlayableDirector::RemoveMarker(ListenerId id) {
  std::erase_if(markers_, [id](const Marker& m) { return m.id == id; });
}

void PlayableDirector::OnEnabled() {
  if (playOnAwake) Play();
}

void PlayableDirector::Fire(double from, double to, bool inclusive) {
  std::vector<Marker> due;
  for (const Marker& m : markers_) {
    if ((inclusive ? m.time >= from : m.time > from) && m.time <= to) due.push_back(m);
  }
  const Ref<PlayableDirector> alive(this);
  for (const Marker& m : due) {
    // A marker may stop, pause or move the timeline, or remove later markers.
    if (!alive || state_ != PlayState::Playing) return;
    const bool stillThere = std::any_of(markers_.begin(), markers_.end(),
                                        [&](const Marker& x) { return x.id == m.id; });
    if (stillThere && m.fn) m.fn();
  }
}

void PlayableDirector::Advance(double dt) {
  if (state_ != PlayState::Playing) return;
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  const double end = std::isfinite(duration) ? duration : 0.0;
  const bool inclusive = freshStart_;
  freshStart_ = false;
  // time_ stays at this value while markers run, so a different value afterwards means a callback
  // moved the clock.
  const double from = time_;
  double to = from + dt;
  const Ref<PlayableDirector> alive(this);
  // True when a marker changed the timeline: its change stands.
  auto interrupted = [&](double expectedTime) {
    return !alive || state_ != PlayState::Playing || time_ != expectedTime;
  };

  if (to < end) {
    Fire(from, to, inclusive);
    if (!interrupted(from)) time_ = to;
    return;
  }
  if (extrapolationMode == DirectorWrapMode::Loop && end > 0) {
    Fire(from, end, inclusive);
    if (interrupted(from)) return;
    // With an end of 2, a frame from 1.5 to 2.3 fires the markers in (1.5, 2], then those in [0,
    // 0.3], and leaves the clock at 0.3.
    to -= end;
    // A frame longer than many rounds plays the markers of one round, not hundreds.
    if (to >= end) to = std::fmod(to, end);
    time_ = 0;
    Fire(0, to, true);
    if (!interrupted(0)) time_ = to;
    return;
  }
  Fire(from, std::max(end, 0.0), inclusive);
  if (interrupted(from)) return;
  if (extrapolationMode == DirectorWrapMode::None) {
    time_ = std::max(end, 0.0);
    Stop();
  } else {
    // Later frames then cover the empty range (end, end], so the last marker does not repeat while
    // holding.
    time_ = std::max(end, 0.0);
  }
}

}  // namespace rt
