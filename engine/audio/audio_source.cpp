/*
 * Keeps the playback state of sound emitters as clocks, flags and voice ids, without ever touching
 * the mixer. Each source and listener adds itself to a process-wide list on construction, and the
 * audio system walks the sources once per sync. Starting, seeking or resuming marks a sound fresh.
 * AdvancePlayback leaves fresh sounds where they are and MarkSubmitted clears the mark, so it must
 * run after AdvancePlayback for a new sound to be heard from its first sample.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspector.h"

namespace rt {

RT_INSPECT(AudioSource) {
  RT_FIELDS(i, clip, loop, pitch, volume, mute, playOnAwake, category, spatialBlend, minDistance,
            maxDistance);
  // Playback state reads as fields so scenarios can check it; change it with the operations.
  i.Field("isPlaying", &AudioSource::playing_);
  i.Field("time", &AudioSource::time_);
  RT_OPS(i, Play, Stop, Pause, UnPause, SetTime, oneShotCount);
}

RT_INSPECT(AudioListener) {
  (void)i;  // nothing to declare: the listener is found by type
}

namespace {

constexpr size_t kMaxShots = 32;

std::vector<AudioSource*>& Sources() {
  static std::vector<AudioSource*> sources;
  return sources;
}
std::vector<AudioListener*>& Listeners() {
  static std::vector<AudioListener*> listeners;
  return listeners;
}

// Ids start at 1, which leaves 0 free to mean "no voice", as Stop() sets it.
uint64_t NextVoiceId() {
  static uint64_t next = 0;
  return ++next;
}

// Effective playback rate in real seconds of clip per real second, as the mixer uses it.
double Rate(float pitch) {
  // NaN has to be caught first: its comparisons are all false, so clamp would hand it back.
  if (std::isnan(pitch)) return 1.0;
  return std::clamp(static_cast<double>(pitch), 0.0, 3.0);
}

}  // namespace

AudioSource::AudioSource() {
  Sources().push_back(this);
}

AudioSource::~AudioSource() {
  std::erase(Sources(), this);
}

const std::vector<AudioSource*>& AudioSource::All() {
  return Sources();
}

bool AudioSource::CanPlay() const {
  return IsLive() && !destroyRequested();
}

void AudioSource::Restart(double at) {
  voiceId_ = NextVoiceId();
  time_ = at;
  fresh_ = true;
}

void AudioSource::Play() {
  if (!CanPlay() || !clip) return;
  playingClip_ = clip;
  playing_ = true;
  paused_ = false;
  Restart(0);
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  voiceId_ = 0;
  playingClip_ = {};
}

void AudioSource::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_ || !CanPlay()) return;
  paused_ = false;
  playing_ = true;
  // The sound was held until now: this frame's time does not count.
  fresh_ = true;
}

// Without a clip the length is 0, so every seek lands at 0. A playing or paused sound gets a new
// voice id for the jump.
void AudioSource::SetTime(float seconds) {
  const double len = clip ? clip.length() : 0.0;
  double t = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, len) : 0.0;
  if (playing_ || paused_) {
    Restart(t);
  } else {
    time_ = t;
  }
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
  if (!CanPlay() || !shot) return;
  // New shots go on the back, so the front is the oldest one.
  if (shots_.size() >= kMaxShots) shots_.erase(shots_.begin());
  const float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.f, 1.f) : 0.f;
  shots_.push_back({NextVoiceId(), shot, scale, 0.0, true});
}

void AudioSource::OnEnabled() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisabled() {
  // Stop() leaves one-shots alone, hence the separate clear.
  Stop();
  shots_.clear();
}

void AudioSource::AdvancePlayback(double seconds) {
  const double rate = Rate(pitch);
  if (playing_ || paused_) {
    if (!(clip == playingClip_)) {
      // A new clip swapped in while playing carries on from the same time.
      playingClip_ = clip;
      if (!clip) {
        Stop();
      } else {
        voiceId_ = NextVoiceId();
      }
    }
  }
  if (playing_ && !fresh_) {
    time_ += seconds * rate;
    const double len = playingClip_.length();
    if (time_ >= len) {
      if (loop && len > 0) {
        // A 2 s loop at 1.9 s moved on by 0.2 s reaches 2.1 and wraps to 0.1. The length test
        // above keeps fmod from dividing by zero.
        time_ = std::fmod(time_, len);
      } else {
        Stop();
      }
    }
  }
  // Pause() does not hold one-shots; their clocks run on at the source's rate, and at pitch 0 they
  // never finish.
  std::erase_if(shots_, [&](Shot& s) {
    if (s.fresh) return false;
    s.time += seconds * rate;
    return s.time >= s.clip.length();
  });
}

void AudioSource::MarkSubmitted() {
  fresh_ = false;
  for (Shot& s : shots_) s.fresh = false;
}

AudioListener::AudioListener() {
  Listeners().push_back(this);
}

AudioListener::~AudioListener() {
  std::erase(Listeners(), this);
}

AudioListener* AudioListener::Active() {
  for (AudioListener* l : Listeners()) {
    if (l->IsLive() && !l->destroyRequested()) return l;
  }
  return nullptr;
}

}  // namespace rt
