#pragma once
// Timelines: a clock with a duration that runs in game time and calls what content hangs on
// it (markers at set times, a signal at the end). The sleep and wake-up scenes are built on
// it: their markers show and move things, their end signal hands back to the game.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"

namespace rt {

enum class PlayState { Stopped = 0, Playing = 1, Paused = 2 };

/// What a timeline does when it reaches its end.
enum class DirectorWrapMode {
  /// Stops (time back to 0, state Stopped) and raises `stopped`.
  None = 0,
  /// Stays on its last moment, still Playing, until stopped.
  Hold = 1,
  /// Starts again from 0 (markers fire again each round); never ends by itself.
  Loop = 2,
};

class PlayableDirector final : public Component {
  RT_INSPECTABLE(PlayableDirector)
 public:
  PlayableDirector();
  ~PlayableDirector() override;

  /// Seconds of game time; 0 or less ends on the first update after Play.
  double duration = 0;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
  /// Play() whenever the director becomes enabled and active (off by default).
  bool playOnAwake = false;

  /// Starts from the current time (from 0 when stopped). Markers at exactly the start time
  /// fire on the first update.
  void Play();
  /// Holds the time where it is.
  void Pause();
  /// Continues a paused timeline (same as Play while paused).
  void Resume();
  /// Ends playback: time back to 0, state Stopped, and `stopped` is raised (only when it was
  /// playing or paused).
  void Stop();
  /// Seconds into the timeline.
  double time() const { return time_; }
  /// Moves the clock (clamped to [0, duration]); markers between are skipped.
  void SetTime(double seconds);
  PlayState state() const { return state_; }

  /// Calls `fn` when playback passes `seconds` (each round when looping). Returns an id for
  /// RemoveMarker.
  ListenerId AddMarker(double seconds, std::function<void()> fn);
  void RemoveMarker(ListenerId id);

  /// The end signal: raised when playback ends by itself (wrap None) or by Stop().
  Event<PlayableDirector&> stopped;
  /// Raised by Play() when playback starts.
  Event<PlayableDirector&> played;

  /// Moves the clock on by `dt` seconds of game time (AnimationSystem calls this each frame
  /// for enabled directors on active objects).
  void Advance(double dt);

  void OnEnabled() override;

  /// Every live director, in creation order.
  static const std::vector<PlayableDirector*>& All();

 private:
  struct Marker {
    ListenerId id;
    double time;
    std::function<void()> fn;
  };
  void Fire(double from, double to, bool inclusive);

  double time_ = 0;
  PlayState state_ = PlayState::Stopped;
  bool freshStart_ = false;  // markers at the start time fire on the next update
  std::vector<Marker> markers_;
  ListenerId nextMarker_ = 1;
};

}  // namespace rt
