/*
 * Renders effects and music into mono float buffers from sines and noise. The generators turn a
 * length into a frame count, fill the buffer sample by sample and hand it to Make, which logs an
 * error and returns an empty clip when there are no samples. All but Sine scale their peak to the
 * requested volume first. One-shots also get faded ends, while the loops close their seam by
 * construction: whole cycles, a cross-fade, or notes that end within their slot.
 */
#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"

namespace rt::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Deterministic noise, independent of the game's random stream.
class Noise {
 public:
  // A xorshift generator with state 0 would return 0 forever, so seed 0 is swapped for a nonzero
  // constant.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state onto about -1 to 1; a state of 2147483648 gives 0.
    return static_cast<float>(state_ / 2147483648.0 - 1.0);
  }

 private:
  uint32_t state_;
};

// 0.03 s at 44100 Hz gives 1323 frames. A positive length yields at least one frame; zero,
// negative or non-finite lengths yield 0.
int FramesFor(float seconds, int rate) {
  if (!std::isfinite(seconds) || seconds <= 0.f) return 0;
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(seconds) * rate)));
}

// Scales the loudest sample to `volume` (a silent buffer stays silent).
void Normalize(std::vector<float>& s, float volume) {
  float peak = 0.f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  if (peak <= 0.f) return;
  // A peak of 2.5 with volume 0.5 gives a factor of 0.2.
  const float k = std::clamp(volume, 0.f, 1.f) / peak;
  for (float& v : s) v *= k;
}

// A short fade at both ends so one-shots start and stop without a click.
void Taper(std::vector<float>& s, int rate, float seconds = 0.003f) {
  // Capped at half the buffer so the two ramps cannot overlap. At 44100 Hz the default 3 ms is 132
  // frames, and the first and last samples become 0.
  const int n = std::min<int>(static_cast<int>(s.size()) / 2, FramesFor(seconds, rate));
  for (int i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    s[static_cast<size_t>(i)] *= g;
    s[s.size() - 1 - static_cast<size_t>(i)] *= g;
  }
}

AudioClip Make(const std::string& name, std::vector<float> s, int rate) {
  if (s.empty()) {
    Log::Error("generated sound '" + name + "' has no length; it stays empty");
    return {};
  }
  return AudioClip::FromSamples(name, std::move(s), 1, rate);
}

}  // namespace

AudioClip EngineTone(const EngineToneDef& def) {
  const int frames = FramesFor(def.seconds, def.rate);
  // Written as a negated comparison so that a NaN frequency is rejected too.
  if (frames == 0 || !(def.frequency > 0.f)) return Make(def.name, {}, def.rate);
  // A whole number of fundamental cycles per loop makes every harmonic wrap seamlessly too.
  const double cycles =
      std::max(1.0, std::round(static_cast<double>(def.frequency) * frames / def.rate));
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    // Phase is counted in cycles per loop, not in Hz: 55 Hz over 0.99 s is 54.45 cycles, rounded
    // to 54, so the tone really sounds at about 54.5 Hz.
    const double phase = kTwoPi * cycles * i / frames;
    double v = 0;
    for (size_t k = 0; k < def.harmonics.size(); ++k) {
      // Fixed phase offsets per harmonic keep the wave from peaking all at once.
      v += def.harmonics[k] * std::sin((k + 1) * phase + 0.7 * static_cast<double>(k));
    }
    // Swings from 1 to 0 and back once per fundamental cycle, so it repeats with the loop. At
    // pulse 0.3 the gain moves between 1 and 0.7.
    const double beat = 0.5 + 0.5 * std::cos(phase);
    const double pulse = std::clamp(static_cast<double>(def.pulse), 0.0, 1.0);
    s[static_cast<size_t>(i)] = static_cast<float>(v * ((1.0 - pulse) + pulse * beat * beat));
  }
  Normalize(s, def.volume);
  return Make(def.name, std::move(s), def.rate);
}

AudioClip SkidNoise(const SkidNoiseDef& def) {
  const int frames = FramesFor(def.seconds, def.rate);
  if (frames == 0) return Make(def.name, {}, def.rate);
  // Generate a little past the end and cross-fade that tail over the start: the last sample
  // then runs straight into the first.
  const int fade = std::max(1, std::min(frames / 2, FramesFor(0.05f, def.rate)));
  const int total = frames + fade;
  Noise noise(def.seed);
  // One-pole low-pass coefficient: 2500 Hz at 44100 Hz gives about 0.30. The corner is held to
  // 0.45 of the rate, below the Nyquist limit.
  const double a =
      1.0 - std::exp(-kTwoPi * std::clamp<double>(def.cutoff, 20.0, def.rate * 0.45) / def.rate);
  const double b = 1.0 - std::exp(-kTwoPi * 300.0 / def.rate);  // removes the rumble
  double low = 0, lower = 0;
  std::vector<float> raw(static_cast<size_t>(total));
  for (int i = 0; i < total; ++i) {
    low += a * (noise.Next() - low);
    // Tracks what lies below about 300 Hz; subtracting it from the first filter's output leaves
    // the band between the two corners.
    lower += b * (low - lower);
    // Exactly three wobbles per loop, so the tail past the end has the same wobble as the start it
    // is blended into.
    const double wobble = 0.8 + 0.2 * std::sin(kTwoPi * 3.0 * i / frames);
    raw[static_cast<size_t>(i)] = static_cast<float>((low - lower) * wobble);
  }
  std::vector<float> s(raw.begin(), raw.begin() + frames);
  // With 44100 frames, s[0] becomes raw[44100], the direct successor of the loop's last sample
  // raw[44099]. The start then returns to its own noise over the fade.
  for (int i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    s[static_cast<size_t>(i)] =
        s[static_cast<size_t>(i)] * g + raw[static_cast<size_t>(frames + i)] * (1.f - g);
  }
  Normalize(s, def.volume);
  return Make(def.name, std::move(s), def.rate);
}

AudioClip Click(const ClickDef& def) {
  const int frames = FramesFor(def.seconds, def.rate);
  std::vector<float> s(static_cast<size_t>(frames));
  // The fixed seed makes every click with the same settings identical.
  Noise noise(11);
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / def.rate;
    // A 6 ms time constant: after 30 ms the level is down to about 0.7%.
    const double env = std::exp(-t / 0.006);
    s[static_cast<size_t>(i)] =
        static_cast<float>(env * (0.7 * std::sin(kTwoPi * def.frequency * t) + 0.3 * noise.Next()));
  }
  Normalize(s, def.volume);
  // Shorter than the default taper, which would eat into such a brief burst. It runs after
  // Normalize, so a peak inside the ramp ends below the requested volume.
  Taper(s, def.rate, 0.001f);
  return Make(def.name, std::move(s), def.rate);
}

AudioClip Chime(const ChimeDef& def) {
  const int frames = FramesFor(def.seconds, def.rate);
  std::vector<float> s(static_cast<size_t>(frames));
  // Partials of a struck metal bar: the inharmonic ratios are what make it read as a bell.
  const double ratios[] = {1.0, 2.0, 2.76, 5.4, 8.93};
  const double amps[] = {1.0, 0.5, 0.6, 0.25, 0.12};
  // The floor keeps a zero or negative decay from dividing by zero or growing without end.
  const double decay = std::max(0.01, static_cast<double>(def.decay));
  for (int strike = 0; strike < std::max(1, def.strikes); ++strike) {
    const double start = strike * static_cast<double>(def.gap);
    for (int i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / def.rate - start;
      if (t < 0) continue;
      // Each strike needs its own 2 ms ramp, since Taper only reaches the ends of the buffer.
      const double attack = std::min(1.0, t / 0.002);
      double v = 0;
      for (int k = 0; k < 5; ++k) {
        // Higher partials die sooner: the fifth fades 3.4 times as fast as the first. Strikes add
        // up, so an earlier one rings on under the next.
        v += amps[k] * std::exp(-t * (1.0 + 0.6 * k) / decay) *
             std::sin(kTwoPi * def.frequency * ratios[k] * t);
      }
      s[static_cast<size_t>(i)] += static_cast<float>(attack * v);
    }
  }
  Normalize(s, def.volume);
  Taper(s, def.rate);
  return Make(def.name, std::move(s), def.rate);
}

AudioClip Bell() {
  ChimeDef d;
  d.name = "bell";
  d.frequency = 2100.f;
  d.seconds = 0.9f;
  // When the second strike lands at 0.14 s, the first one's lowest partial is still at about 46%.
  d.decay = 0.18f;
  d.strikes = 2;
  d.gap = 0.14f;
  return Chime(d);
}

AudioClip Coin(const CoinDef& def) {
  const int frames = FramesFor(def.seconds, def.rate);
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / def.rate;
    const bool first = t < def.split;
    const double f = first ? def.first : def.second;
    // The envelope restarts at the split, so the second note is struck afresh after the first has
    // dropped to about a quarter.
    const double local = first ? t : t - def.split;
    const double env = std::exp(-local / (first ? 0.05 : 0.12));
    // A touch of the third harmonic gives the square-ish chirp of a coin pickup.
    const double w = std::sin(kTwoPi * f * t) + 0.3 * std::sin(3 * kTwoPi * f * t);
    s[static_cast<size_t>(i)] = static_cast<float>(env * w);
  }
  Normalize(s, def.volume);
  Taper(s, def.rate);
  return Make(def.name, std::move(s), def.rate);
}

AudioClip MusicLoop(const MusicLoopDef& def) {
  if (def.roots.empty() || !(def.bpm > 0.f)) return Make(def.name, {}, def.rate);
  const double beat = 60.0 / def.bpm;
  const double bar = 4 * beat;
  // At 100 bpm a beat is 0.6 s and a bar 2.4 s, so four roots make 9.6 s, or 423360 frames at
  // 44100 Hz.
  const int frames = FramesFor(static_cast<float>(bar * def.roots.size()), def.rate);
  std::vector<float> s(static_cast<size_t>(frames));
  // Adds one note into the shared buffer, clipped at its end. Soft notes swell and fade over 0.25
  // s; the others attack in 4 ms, decay by `release` and close over the last 10 ms.
  auto note = [&](double freq, double start, double length, double amp, double release, bool soft) {
    const int from = static_cast<int>(start * def.rate);
    const int to = std::min(frames, static_cast<int>((start + length) * def.rate));
    for (int i = from; i < to; ++i) {
      const double t = static_cast<double>(i - from) / def.rate;
      const double left = length - t;
      // Every note ends inside its slot, so the loop joins without a tail cut off.
      const double env =
          soft ? std::min({1.0, t / 0.25, left / 0.25})
               : std::min(1.0, t / 0.004) * std::exp(-t / release) * std::min(1.0, left / 0.01);
      double v = std::sin(kTwoPi * freq * t);
      if (!soft) v += 0.2 * std::sin(2 * kTwoPi * freq * t);
      s[static_cast<size_t>(i)] += static_cast<float>(amp * env * v);
    }
  };
  for (size_t b = 0; b < def.roots.size(); ++b) {
    // Equal temperament: 0 gives 110 Hz, 8 about 174.6 Hz and 12 gives 220 Hz.
    const double root = 110.0 * std::pow(2.0, def.roots[b] / 12.0);
    // The first chord is minor and the rest major: the usual i-VI-III-VII colour.
    const int third = b == 0 ? 3 : 4;
    const double tones[] = {root, root * std::pow(2.0, third / 12.0),
                            root * std::pow(2.0, 7 / 12.0)};
    const double t0 = b * bar;
    // Bass an octave below the root on beats one and three; 1.9 beats leaves a small gap before
    // the next bass note.
    note(root / 2, t0, beat * 1.9, 0.5, 0.5, false);
    note(root / 2, t0 + 2 * beat, beat * 1.9, 0.4, 0.5, false);
    for (double tone : tones) note(tone, t0, bar, 0.12, 1.0, true);
    for (int e = 0; e < 8; ++e) {
      // Eight half-beat notes fill the bar, cycling through the three chord tones: the first four
      // an octave up, the last four two octaves up.
      note(tones[e % 3] * (e < 4 ? 2 : 4), t0 + e * beat / 2, beat / 2, 0.18, 0.15, false);
    }
  }
  Normalize(s, def.volume);
  return Make(def.name, std::move(s), def.rate);
}

// Neither scaled nor tapered: `volume` is the amplitude as given, unclamped. It loops without a
// jump only when frequency times seconds is a whole number, such as 440 Hz for 0.5 s.
AudioClip Sine(std::string name, float frequency, float seconds, float volume, int rate) {
  const int frames = FramesFor(seconds, rate);
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    s[static_cast<size_t>(i)] =
        static_cast<float>(volume * std::sin(kTwoPi * frequency * i / static_cast<double>(rate)));
  }
  return Make(name, std::move(s), rate);
}

}  // namespace rt::synth
