#pragma once
// The software mixer: sums playing voices into stereo float output, resampling each voice
// for its pitch by linear interpolation. The game thread hands over a snapshot of what should
// play (Submit); the audio thread renders from its own copy (Mix), so neither waits on the
// other for longer than a vector swap.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace rt {

/// One sound that should be playing, as the game sees it this frame.
struct MixVoice {
  /// Identifies the voice across snapshots: the same id keeps its play position, a new id
  /// starts at `start`. Ids must be unique within a snapshot.
  uint64_t id = 0;
  std::shared_ptr<const ClipSamples> clip;  ///< null voices are ignored
  float gainLeft = 1.f;                     ///< linear, 0 mutes (the voice keeps its place)
  float gainRight = 1.f;
  /// Playback rate: 1 is the clip's own speed, 2 an octave up. Clamped to [0, 4]; NaN is 1.
  float pitch = 1.f;
  bool loop = false;
  /// Holds the play position without sounding.
  bool paused = false;
  /// Seconds into the clip where a new voice begins.
  double start = 0;
};

class Mixer {
 public:
  /// `outputRate` in Hz (clamped to 8000..192000).
  explicit Mixer(int outputRate = 48000);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int outputRate() const { return rate_; }

  /// Game thread: what should play from now on. Voices missing from the snapshot stop; the
  /// previous snapshot is dropped if the audio thread has not picked it up yet.
  void Submit(std::vector<MixVoice> voices);
  /// Audio thread (or a test): renders `frames` stereo frames, interleaved left/right, into
  /// `out` (2 * frames floats), overwriting it. Output is clamped to [-1, 1]. Gain changes
  /// ramp over the buffer so a volume step does not click.
  void Mix(float* out, int frames);
  /// Voices the last Mix rendered or held (finished one-shots excluded).
  size_t liveVoices() const;

 private:
  struct Playing {
    MixVoice voice;
    double position = 0;  // in source frames
    float gainLeft = 0, gainRight = 0;
    bool done = false;
  };
  void TakeSnapshot();
  void Render(Playing& p, float* out, int frames);

  int rate_;
  mutable std::mutex mutex_;
  std::vector<MixVoice> pending_;
  bool hasPending_ = false;
  // Audio-thread side.
  std::vector<MixVoice> incoming_;
  std::vector<Playing> playing_;
  std::vector<Playing> merged_;
  size_t live_ = 0;
};

}  // namespace rt
