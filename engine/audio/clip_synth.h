#pragma once
// Sounds made in code, so the game needs no recorded audio. Every generator is deterministic
// (its own noise source, never the game's Random) and returns a mono clip; loops are built to
// repeat without a click.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace rt::synth {

/// A looping engine drone: a fundamental with harmonics and a firing pulse.
struct EngineToneDef {
  std::string name = "engine";
  /// Fundamental in Hz at pitch 1 (rounded so a whole number of cycles fills the loop).
  float frequency = 55.f;
  /// Relative amplitude of harmonic 1, 2, 3, ... (the first entry is the fundamental).
  std::vector<float> harmonics{1.f, 0.6f, 0.35f, 0.25f, 0.12f};
  /// Depth of the per-cycle amplitude pulse that gives the "putt" of the cylinders, 0..1.
  float pulse = 0.3f;
  float seconds = 1.f;  ///< loop length
  float volume = 0.6f;  ///< peak amplitude, 0..1
  int rate = 44100;
};
AudioClip EngineTone(const EngineToneDef& def = {});

/// Looping tyre-skid hiss: band-limited noise with a slow wobble.
struct SkidNoiseDef {
  std::string name = "skid";
  float seconds = 1.f;
  /// Brightness: the low-pass corner in Hz.
  float cutoff = 2500.f;
  float volume = 0.45f;
  unsigned seed = 7;
  int rate = 44100;
};
AudioClip SkidNoise(const SkidNoiseDef& def = {});

/// A short interface click (about 30 ms).
struct ClickDef {
  std::string name = "click";
  float frequency = 1800.f;
  float seconds = 0.03f;
  float volume = 0.5f;
  int rate = 44100;
};
AudioClip Click(const ClickDef& def = {});

/// A struck bell or chime: inharmonic partials with an exponential decay.
struct ChimeDef {
  std::string name = "chime";
  float frequency = 880.f;  ///< the strike tone in Hz
  float seconds = 1.2f;
  /// Seconds for the sound to fall to about a third.
  float decay = 0.35f;
  /// How many strikes, `gap` seconds apart (a bicycle bell rings twice).
  int strikes = 1;
  float gap = 0.15f;
  float volume = 0.5f;
  int rate = 44100;
};
AudioClip Chime(const ChimeDef& def = {});
/// The bike bell: two quick bright strikes.
AudioClip Bell();

/// A two-note pickup blip (purchases, payments).
struct CoinDef {
  std::string name = "coin";
  float first = 988.f;    ///< Hz (B5)
  float second = 1319.f;  ///< Hz (E6)
  float split = 0.07f;    ///< seconds of the first note
  float seconds = 0.35f;
  float volume = 0.4f;
  int rate = 44100;
};
AudioClip Coin(const CoinDef& def = {});

/// A gentle looping tune: bass, pad chords and an arpeggio over a chord progression.
struct MusicLoopDef {
  std::string name = "music";
  float bpm = 100.f;
  /// Chord roots in semitones above A2 (110 Hz), one per bar of four beats.
  std::vector<int> roots{0, 8, 3, 10};
  float volume = 0.35f;
  int rate = 44100;
};
AudioClip MusicLoop(const MusicLoopDef& def = {});

/// A pure sine, for tests and tuning.
AudioClip Sine(std::string name, float frequency, float seconds, float volume = 0.5f,
               int rate = 44100);

}  // namespace rt::synth
