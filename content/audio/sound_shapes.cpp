/*
 * The synthesiser behind the game's sounds: it mixes tones, filtered noise and vowel-like voices
 * into a mono float buffer and turns the result into a clip. The three Add functions share one
 * scheme: convert start and length to sample indices, clip them to the buffer, then add each
 * sample times an envelope to what is already there. Sums may go beyond 1 while layers are added,
 * because Finish scales the whole buffer at the end. Finish should therefore come last, after
 * every layer.
 */
#include "content/audio/sound_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::sound {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kTable = 4096;

// The table has one entry more than a full cycle, so interpolating from the last step can read
// index i + 1 without wrapping.
const std::array<float, kTable + 1>& SineTable() {
  static const std::array<float, kTable + 1> table = [] {
    std::array<float, kTable + 1> t{};
    for (int i = 0; i <= kTable; ++i)
      t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2 * kPi * i / kTable));
    return t;
  }();
  return table;
}

struct Formants {
  float f1, f2, f3;
};

// Centre frequencies in Hz of three resonances per vowel. 'a' has no case of its own and, like any
// other letter, gets the default.
Formants VowelFormants(char v) {
  switch (v) {
    case 'e':
      return {530, 1840, 2480};
    case 'i':
      return {300, 2250, 2900};
    case 'o':
      return {570, 840, 2410};
    case 'u':
      return {320, 870, 2240};
    default:
      return {730, 1090, 2440};
  }
}

// How loud a harmonic at `f` Hz comes through a vowel's formants.
float FormantGain(const Formants& fm, float f) {
  // A bell-shaped curve: full gain at the centre, half of it one width away, a fifth at two
  // widths.
  auto peak = [f](float centre, float width, float gain) {
    const float d = (f - centre) / width;
    return gain / (1.f + d * d);
  };
  return peak(fm.f1, 90, 1.f) + peak(fm.f2, 120, 0.6f) + peak(fm.f3, 170, 0.25f) + 0.02f;
}

}  // namespace

// At least one sample, even for zero or negative lengths, so the buffer is not empty.
std::vector<float> Buffer(double seconds) {
  return std::vector<float>(static_cast<size_t>(std::max(1, At(seconds))), 0.f);
}

int At(double seconds) {
  return static_cast<int>(std::lround(seconds * kRate));
}

// Takes cycles, not radians. Subtracting the floor also wraps negative input: -0.25 becomes 0.75,
// table index 3072, which gives -1.
float Sine(double cycles) {
  const double x = (cycles - std::floor(cycles)) * kTable;
  const int i = static_cast<int>(x);
  const float f = static_cast<float>(x - i);
  const auto& t = SineTable();
  return t[static_cast<size_t>(i)] +
         f * (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]);
}

// A xorshift generator: the same seed gives the same sequence, so clips come out identical on each
// run. A state of zero would stay zero.
float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

// Standard band-pass biquad with unit gain at the centre. The centre is clamped below half the
// sample rate and q kept above zero. The history is left alone, so retuning in mid-sound does not
// restart the filter.
void BandPass::Tune(float centre, float q) {
  const double w = 2 * kPi * std::clamp(centre, 20.f, kRate * 0.45f) / kRate;
  const double alpha = std::sin(w) / (2 * std::max(0.1f, q));
  const double a0 = 1 + alpha;
  b0_ = static_cast<float>(alpha / a0);
  a1_ = static_cast<float>(-2 * std::cos(w) / a0);
  a2_ = static_cast<float>((1 - alpha) / a0);
}

// In this filter the middle input coefficient is zero and the last is -b0_, so x1_ is stored but
// not used in the sum.
float BandPass::Step(float x) {
  const float y = b0_ * x - b0_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void AddTone(std::vector<float>& s, const ToneDef& t) {
  const int from = std::max(0, At(t.start));
  const int to = std::min(static_cast<int>(s.size()), At(t.start + t.length));
  double phase = 0;
  for (int i = from; i < to; ++i) {
    const double x = static_cast<double>(i - from) / kRate;
    const double k = t.length > 0 ? x / t.length : 0;
    double f = t.from + (t.to - t.from) * k;
    if (t.vibrato > 0) f *= 1 + t.vibrato * Sine(t.vibratoRate * x);
    // Phase is accumulated step by step, so a gliding or wavering pitch changes speed without
    // jumps in the wave.
    phase += f / kRate;
    double env = std::min(1.0, x / std::max(1e-4, t.attack));
    if (t.decay > 0) env *= std::exp(-x / t.decay);
    // The last 10 ms fade linearly to zero, so a tone cut at its length does not click.
    env *= std::min(1.0, (t.length - x) / 0.01);
    float v = 0;
    for (size_t h = 0; h < t.harmonics.size(); ++h) {
      // Harmonics near half the sample rate would fold back as false pitches. Higher ones are
      // higher still, so the loop can stop.
      if (f * static_cast<double>(h + 1) > kRate * 0.45) break;
      v += t.harmonics[h] * Sine(phase * static_cast<double>(h + 1));
    }
    s[static_cast<size_t>(i)] += static_cast<float>(t.amp * env) * v;
  }
}

void AddNoise(std::vector<float>& s, const NoiseDef& n) {
  const int from = std::max(0, At(n.start));
  const int to = std::min(static_cast<int>(s.size()), At(n.start + n.length));
  Noise noise(n.seed);
  BandPass filter(n.centre, n.q);
  for (int i = from; i < to; ++i) {
    const double x = static_cast<double>(i - from) / kRate;
    const double k = n.length > 0 ? x / n.length : 0;
    // Retuning needs a sine and a cosine, so it is done every 32 samples, often enough for a
    // smooth sweep.
    if ((i - from) % 32 == 0)
      filter.Tune(static_cast<float>(n.centre + (n.centreEnd - n.centre) * k), n.q);
    double env = std::min(1.0, x / std::max(1e-4, n.attack));
    if (n.decay > 0) env *= std::exp(-x / n.decay);
    env *= std::min(1.0, (n.length - x) / 0.005);
    s[static_cast<size_t>(i)] += static_cast<float>(n.amp * env) * filter.Step(noise.Next());
  }
}

void AddVoice(std::vector<float>& s, const VoiceDef& v) {
  const int from = std::max(0, At(v.start));
  const int to = std::min(static_cast<int>(s.size()), At(v.start + v.length));
  const Formants a = VowelFormants(v.vowelFrom);
  const Formants b = VowelFormants(v.vowelTo);
  double phase = 0;
  Formants fm = a;
  for (int i = from; i < to; ++i) {
    const double x = static_cast<double>(i - from) / kRate;
    const float k = static_cast<float>(v.length > 0 ? x / v.length : 0);
    // A little waver keeps the voice from sounding like an organ.
    const double f = (v.from + (v.to - v.from) * k) * (1 + 0.012 * Sine(5.5 * x));
    phase += f / kRate;
    if ((i - from) % 64 == 0) {
      fm = {(a.f1 + (b.f1 - a.f1) * k) * v.formantScale,
            (a.f2 + (b.f2 - a.f2) * k) * v.formantScale,
            (a.f3 + (b.f3 - a.f3) * k) * v.formantScale};
    }
    // The lowest of full level, attack ramp and release ramp wins, so a voice too short for both
    // simply peaks lower. Attack and release are divisors and must be above zero.
    const double env = std::min({1.0, x / v.attack, (v.length - x) / v.release});
    float sample = 0;
    // Harmonics stop below 4000 Hz: at 125 Hz that is 31 of them. The pitch must be positive or
    // the loop would not end.
    for (int h = 1; h * f < 4000.0; ++h) {
      sample +=
          FormantGain(fm, static_cast<float>(h * f)) / static_cast<float>(h) * Sine(phase * h);
    }
    s[static_cast<size_t>(i)] += static_cast<float>(v.amp * std::max(0.0, env)) * sample;
  }
}

// Scales the loudest sample to volume: a peak of 2 with volume 0.5 multiplies everything by 0.25.
// A silent buffer skips this, avoiding a division by zero.
rt::AudioClip Finish(std::string name, std::vector<float> s, float volume) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  if (peak > 0) {
    for (float& v : s) v *= volume / peak;
  }
  // Fades 3 ms at each end, capped at half the buffer so the two ramps cannot overlap.
  const int n = std::min<int>(static_cast<int>(s.size()) / 2, At(0.003));
  for (int i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    s[static_cast<size_t>(i)] *= g;
    s[s.size() - 1 - static_cast<size_t>(i)] *= g;
  }
  return rt::AudioClip::FromSamples(std::move(name), std::move(s), 1, kRate);
}

}  // namespace content::sound
