#pragma once
// Sound emitters on scene objects, and the listener that hears them.

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"  // the inspector follows references through objects
#include "engine/inspect/inspectable.h"

namespace rt {

/// What a sound is, for the per-category mute (the settings' sound and music switches).
enum class AudioCategory { Sound = 0, Music = 1 };

/// Plays a clip (looping or not) plus any number of overlapping one-shots. Playback state is
/// kept in real time by the AudioSystem at the end of each frame, so `isPlaying()` and
/// `time()` are the same on every run of a headless game. A disabled source, or one on an
/// inactive object, is silent: disabling stops it and drops its one-shots.
class AudioSource final : public Component {
  RT_INSPECTABLE(AudioSource)
 public:
  AudioSource();
  ~AudioSource() override;

  /// The clip Play() uses. Empty: Play() does nothing. Changing it while playing restarts the
  /// sound with the new clip at the current time.
  AudioClip clip;
  /// Repeat the clip until stopped (one-shots never loop).
  bool loop = false;
  /// Playback rate: 1 normal, 2 an octave up. Used in [0, 3]: values outside are clamped
  /// when mixed, a non-number plays at 1. 0 holds the sound in place.
  float pitch = 1.f;
  /// Linear loudness, used in [0, 1] (a non-number is silent). Scales one-shots too.
  float volume = 1.f;
  /// Silent while set; playback goes on underneath.
  bool mute = false;
  /// Play() whenever the source becomes enabled and active. Off by default, so sources
  /// built in code stay quiet until asked.
  bool playOnAwake = false;
  /// Which category mute applies (AudioSystem::SetCategoryMuted).
  AudioCategory category = AudioCategory::Sound;
  /// 0: heard the same everywhere (2D). 1: fades with distance from the AudioListener and
  /// pans left/right. In between blends the two.
  float spatialBlend = 0.f;
  /// Metres within which a 3D source is at full loudness; beyond it loudness falls as
  /// minDistance / distance, and stops falling at maxDistance.
  float minDistance = 1.f;
  float maxDistance = 500.f;

  /// Starts `clip` from the beginning (restarting it if already playing). With no clip, or
  /// on a disabled source or inactive object, nothing plays.
  void Play();
  /// Stops the clip and rewinds it; one-shots already playing carry on.
  void Stop();
  /// Holds the clip where it is; isPlaying() reads false until UnPause().
  void Pause();
  void UnPause();
  /// Plays `shot` once on top of whatever plays, at `volumeScale` x volume (clamped to
  /// [0, 1]). Any number may overlap; past 32 at once the oldest is dropped. Follows the
  /// source's pitch, mute and category. An empty clip, a disabled source or an inactive object
  /// plays nothing.
  void PlayOneShot(const AudioClip& shot, float volumeScale = 1.f);

  /// The clip is playing (not paused, not stopped, not run off its end).
  bool isPlaying() const { return playing_; }
  /// Seconds into the clip (0 when stopped).
  float time() const { return static_cast<float>(time_); }
  /// Moves the play position (clamped to [0, clip length]); it takes effect even while paused.
  void SetTime(float seconds);
  /// One-shots still sounding.
  int oneShotCount() const { return static_cast<int>(shots_.size()); }

  void OnEnabled() override;
  void OnDisabled() override;

  // --- used by AudioSystem ---
  struct Shot {
    uint64_t id;
    AudioClip clip;
    float volumeScale;
    double time;
    bool fresh;  // not yet handed to the mixer: its clock has not started
  };
  /// Every live source, in creation order.
  static const std::vector<AudioSource*>& All();
  uint64_t voiceId() const { return voiceId_; }
  const std::vector<Shot>& shots() const { return shots_; }
  bool paused() const { return paused_; }
  /// Moves play positions on by `seconds` of real time at the current pitch and ends finished
  /// sounds. Sounds started (or resumed) since the last call stay where they begin.
  void AdvancePlayback(double seconds);
  /// The mixer has this frame's state: sounds started before now count from the next call.
  void MarkSubmitted();

 private:
  bool CanPlay() const;
  void Restart(double at);

  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
  bool fresh_ = false;  // started or resumed since the last sync
  uint64_t voiceId_ = 0;
  AudioClip playingClip_;
  std::vector<Shot> shots_;
};

/// Where sounds are heard from: the first active, enabled listener is used for 3D sources.
/// With none, every source plays as 2D.
class AudioListener final : public Component {
  RT_INSPECTABLE(AudioListener)
 public:
  AudioListener();
  ~AudioListener() override;
  /// The listener in use, or null.
  static AudioListener* Active();
};

}  // namespace rt
