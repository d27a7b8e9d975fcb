#pragma once
// The sound card, through SDL: pulls stereo float buffers from a Mixer on SDL's audio thread.

#include <memory>
#include <string>

namespace rt {

class Mixer;

class AudioDevice {
 public:
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// Opens an output with `driver` ("" for SDL's choice, "dummy" for a silent one) asking for
  /// `rate` Hz and `frames` per buffer. When that driver cannot start or cannot open a
  /// device, one log line says so and the silent dummy driver is used instead; null only when
  /// even that fails (also logged). The device is paused until Start().
  static std::unique_ptr<AudioDevice> Open(const std::string& driver, int rate, int frames);

  /// Starts pulling from `mixer`, which must outlive the device (or Stop() first).
  void Start(Mixer& mixer);
  /// Stops the callbacks; returns once the audio thread no longer touches the mixer.
  void Stop();

  /// The SDL driver in use ("dummy", "pulseaudio", "alsa", "disk", ...).
  const std::string& driver() const { return driver_; }
  /// The sample rate the device runs at (may differ from the one asked for).
  int rate() const { return rate_; }
  int bufferFrames() const { return frames_; }

 private:
  AudioDevice() = default;
  static void Callback(void* self, unsigned char* stream, int bytes);

  unsigned id_ = 0;
  std::string driver_;
  int rate_ = 0;
  int frames_ = 0;
  Mixer* mixer_ = nullptr;
  bool ownsSubsystem_ = false;  // holds one reference on SDL's audio subsystem
};

}  // namespace rt
