#pragma once
// The audio facility: keeps every AudioSource's playback clock, hands the mixer a snapshot of
// what should sound at the end of each frame, and owns the output device.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"

namespace rt {

class AudioDevice;

/// How the AudioSystem outputs sound.
struct AudioSettings {
  /// false: "capture" mode, no device at all; tests pull output with AudioSystem::Capture.
  bool openDevice = true;
  /// SDL audio driver: "" lets SDL choose (falling back to "dummy" with one log line when no
  /// device opens); "dummy" plays silently and is what headless runs and CI use.
  std::string driver;
  /// Hz asked of the device (it may pick another; the mixer follows the device).
  int outputRate = 48000;
  /// Sample frames per device buffer: 1024 at 48 kHz is 21 ms of latency.
  int bufferFrames = 1024;
};

/// Add one to the Engine. Sources play whether or not a system exists, but only a system
/// advances their clocks and makes them heard.
class AudioSystem final : public Subsystem {
 public:
  /// Becomes Current() until destroyed (or a newer system is made).
  explicit AudioSystem(AudioSettings settings = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The most recently constructed system still alive, or nullptr.
  static AudioSystem* Current();

  /// After the frame's destroys: Sync(the frame's real time).
  void EndFrame() override;
  /// Moves every playing sound on by `seconds` of real time (sounds started this frame stay
  /// at their start), then submits what should sound to the mixer.
  void Sync(double seconds);

  /// Silences every source of `category` (playback goes on underneath).
  void SetCategoryMuted(AudioCategory category, bool muted);
  bool IsCategoryMuted(AudioCategory category) const;
  /// Overall loudness applied after every source's own, used in [0, 1].
  void SetMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  /// While set, every sound holds where it is (clocks stop too), as when the game is covered.
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  /// A device is open (possibly the silent dummy one).
  bool deviceOpen() const { return device_ != nullptr; }
  /// The SDL driver in use, or "" in capture mode or when no device could open.
  std::string driverName() const;
  /// The rate the mixer renders at, Hz.
  int outputRate() const { return mixer_->outputRate(); }
  /// Voices in the last snapshot (playing clips and one-shots, muted ones included).
  size_t voiceCount() const { return lastVoices_; }
  Mixer& mixer() { return *mixer_; }

  /// Capture mode only: mixes `frames` stereo frames from the last snapshot into a fresh
  /// buffer (2 * frames floats, left/right interleaved). With a device open this would race
  /// the audio thread, so it logs an error and returns silence instead.
  std::vector<float> Capture(int frames);

 private:
  AudioSettings settings_;
  std::unique_ptr<AudioDevice> device_;
  std::unique_ptr<Mixer> mixer_;
  std::array<bool, 2> categoryMuted_{false, false};
  float masterVolume_ = 1.f;
  bool paused_ = false;
  size_t lastVoices_ = 0;
  AudioSystem* previous_ = nullptr;
};

}  // namespace rt
