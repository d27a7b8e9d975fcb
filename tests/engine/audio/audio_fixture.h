#pragma once
// An engine with an audio system in capture mode (no device), and measuring helpers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace rt::testing {

/// A clip holding one value: its mixed amplitude reads straight off the output.
inline AudioClip Constant(float value, float seconds, int rate = 48000) {
  std::vector<float> s(static_cast<size_t>(seconds * rate), value);
  return AudioClip::FromSamples("constant", std::move(s), 1, rate);
}

/// Frequency of a channel of interleaved stereo output, from its rising zero crossings
/// (interpolated between samples, so a short window still measures to a fraction of a Hz).
inline double MeasureFrequency(const std::vector<float>& stereo, int rate, int channel = 0) {
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t k = 1; k < stereo.size() / 2; ++k) {
    const float a = stereo[2 * (k - 1) + channel], b = stereo[2 * k + channel];
    if (a < 0.f && b >= 0.f) {
      const double at = static_cast<double>(k - 1) + a / (a - b);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) / ((last - first) / rate);
}

/// Largest absolute value of one channel.
inline float Peak(const std::vector<float>& stereo, int channel = 0) {
  float p = 0;
  for (size_t k = 0; k < stereo.size() / 2; ++k) p = std::max(p, std::abs(stereo[2 * k + channel]));
  return p;
}

/// Settings for a device on `driver`, or capture mode for "".
inline AudioSettings Settings(const char* driver) {
  AudioSettings s;
  s.openDevice = driver[0] != '\0';
  s.driver = driver;
  return s;
}

class AudioFixture : public ::testing::Test {
 protected:
  AudioFixture() : audio(Settings("")) {
    Log::SetEcho(false, false);
    Log::StartCapture();
    engine.AddSubsystem(audio);
  }
  ~AudioFixture() override { Log::StopCapture(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 90.0);
  }
  /// A source on a fresh active object.
  AudioSource& Source(const char* name = "Speaker") {
    return CreateObject(name).Add<AudioSource>();
  }
  /// Runs a frame (so the mixer gets a snapshot) and mixes a buffer.
  std::vector<float> Heard(int frames = 1024) {
    Frames(1);
    return audio.Capture(frames);
  }

  // Declared before the engine so the engine, which tears its objects down, goes first.
  AudioSystem audio;
  Engine engine;
};

}  // namespace rt::testing
