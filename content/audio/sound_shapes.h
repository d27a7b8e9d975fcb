#pragma once
// The building blocks the game's generated sounds are made of: a fast sine, deterministic
// noise, simple filters, plucked and sustained tones, drum hits and a formant voice.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content::sound {

constexpr int kRate = 22050;

/// A mono buffer of `seconds`.
std::vector<float> Buffer(double seconds);
/// Seconds to a sample index.
int At(double seconds);
/// sin(2 pi x) from a table (x in cycles, any value).
float Sine(double cycles);

/// Deterministic white noise in [-1, 1].
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float Next();

 private:
  uint32_t state_;
};

/// A two-pole resonant band-pass at `centre` Hz with quality `q` (state kept between calls).
class BandPass {
 public:
  BandPass(float centre, float q) { Tune(centre, q); }
  void Tune(float centre, float q);
  float Step(float x);

 private:
  float b0_ = 0, a1_ = 0, a2_ = 0, y1_ = 0, y2_ = 0, x2_ = 0, x1_ = 0;
};

/// A tone from `start` for `length` seconds gliding from `from` to `to` Hz, with harmonic
/// amplitudes `harmonics`, an attack and an exponential decay time (0: held), ending inside
/// its slot.
struct ToneDef {
  double start = 0, length = 0.2;
  double from = 440, to = 440;
  std::vector<float> harmonics{1.f};
  double attack = 0.005, decay = 0;
  float amp = 0.5f;
  /// Vibrato depth (fraction of the pitch) and rate in Hz.
  double vibrato = 0, vibratoRate = 5;
};
void AddTone(std::vector<float>& s, const ToneDef& t);

/// Noise from `start` for `length`, band-passed at `centre` gliding to `centreEnd`, shaped by a
/// hump envelope with `attack` and exponential `decay`.
struct NoiseDef {
  double start = 0, length = 0.1;
  float centre = 2000, centreEnd = 2000, q = 1.f;
  double attack = 0.002, decay = 0.05;
  float amp = 0.5f;
  uint32_t seed = 1;
};
void AddNoise(std::vector<float>& s, const NoiseDef& n);

/// A formant voice: a sung or spoken vowel moving from `vowelFrom` to `vowelTo` ("a", "e",
/// "i", "o", "u") with pitch gliding from `from` to `to` Hz.
struct VoiceDef {
  double start = 0, length = 0.3;
  double from = 120, to = 120;
  char vowelFrom = 'a', vowelTo = 'a';
  /// Formant scale (1 male, about 1.17 female).
  float formantScale = 1.f;
  double attack = 0.03, release = 0.08;
  float amp = 0.5f;
};
void AddVoice(std::vector<float>& s, const VoiceDef& v);

/// Scales the peak to `volume`, tapers both ends and wraps the clip.
rt::AudioClip Finish(std::string name, std::vector<float> s, float volume);

}  // namespace content::sound
