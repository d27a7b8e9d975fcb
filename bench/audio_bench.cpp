// The software mixer: 32 pitched, looping sources mixed into one device buffer (1024 frames
// at 48 kHz, 21.3 ms of sound). Goal: at most 5 % of the buffer's duration, reported as the
// counter "buffer_share": mixing time over buffer time (0.05 = 5 %; the console shows
// 0.004 as "4ms").
//
//   build/bench/audio_bench --benchmark_format=json

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {

constexpr int kRate = 48000;
constexpr int kFrames = 1024;
constexpr int kSources = 32;
constexpr double kBufferSeconds = static_cast<double>(kFrames) / kRate;

// The city's sound at its busiest: bike engines and skids at their pitches, plus chimes.
std::vector<rt::AudioClip> Clips() {
  return {rt::synth::EngineTone(), rt::synth::SkidNoise(), rt::synth::MusicLoop(),
          rt::synth::Chime()};
}

float PitchOf(int i) {
  return 0.8f + 1.4f * static_cast<float>(i) / (kSources - 1);  // 0.8 .. 2.2, as the bike uses
}

void ReportShare(benchmark::State& state) {
  state.counters["buffer_share"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBufferSeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["sources"] = kSources;
}

void BM_Mixer(benchmark::State& state) {
  const std::vector<rt::AudioClip> clips = Clips();
  rt::Mixer mixer(kRate);
  std::vector<rt::MixVoice> voices;
  for (int i = 0; i < kSources; ++i) {
    rt::MixVoice v;
    v.id = static_cast<uint64_t>(i + 1);
    v.clip = clips[static_cast<size_t>(i) % clips.size()].shared();
    v.pitch = PitchOf(i);
    v.loop = true;
    v.gainLeft = 0.03f;
    v.gainRight = 0.02f;
    voices.push_back(v);
  }
  std::vector<float> out(2 * kFrames);
  for (auto _ : state) {
    // A fresh snapshot every buffer, as the game sends one per frame.
    mixer.Submit(voices);
    mixer.Mix(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  ReportShare(state);
}
BENCHMARK(BM_Mixer)->Name("BM_Mixer/32_sources")->Unit(benchmark::kMicrosecond);

// The whole frame's audio work: the AudioSystem syncs 32 AudioSource components (clocks,
// gains, snapshot) and the mixer renders the buffer.
void BM_AudioFrame(benchmark::State& state) {
  const std::vector<rt::AudioClip> clips = Clips();
  rt::AudioSettings settings;
  settings.openDevice = false;
  settings.outputRate = kRate;
  rt::AudioSystem audio(settings);
  rt::Engine engine;
  for (int i = 0; i < kSources; ++i) {
    auto& s = rt::CreateObject("Source").Add<rt::AudioSource>();
    s.clip = clips[static_cast<size_t>(i) % clips.size()];
    s.loop = true;
    s.pitch = PitchOf(i);
    s.volume = 0.03f;
    s.Play();
  }
  std::vector<float> out(2 * kFrames);
  for (auto _ : state) {
    audio.Sync(kBufferSeconds);
    audio.mixer().Mix(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  ReportShare(state);
}
BENCHMARK(BM_AudioFrame)->Name("BM_AudioFrame/32_sources")->Unit(benchmark::kMicrosecond);

}  // namespace
