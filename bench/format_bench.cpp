// HUD label formats, each paired with the raw library call it is built on, so the ratio shows
// what the fixed-notation layout and the exact tie rule cost per label.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <string>

#include "engine/format/format.h"

namespace {

void BM_FloatText(benchmark::State& state) {
  float v = 12.7f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rt::FloatText(v));
    v += 0.37f;
  }
}
BENCHMARK(BM_FloatText);

void BM_RawToCharsFloat(benchmark::State& state) {
  float v = 12.7f;
  char buf[32];
  for (auto _ : state) {
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    benchmark::DoNotOptimize(std::string(buf, r.ptr));
    v += 0.37f;
  }
}
BENCHMARK(BM_RawToCharsFloat);

void BM_FormatFixedF1(benchmark::State& state) {
  double v = 86.27;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rt::FormatFixed(v, 1));
    v += 0.25;  // lands on exact ties every other step
  }
}
BENCHMARK(BM_FormatFixedF1);

void BM_RawSnprintfF1(benchmark::State& state) {
  double v = 86.27;
  char buf[64];
  for (auto _ : state) {
    const int n = std::snprintf(buf, sizeof buf, "%.1f", v);
    benchmark::DoNotOptimize(std::string(buf, static_cast<std::size_t>(n)));
    v += 0.25;
  }
}
BENCHMARK(BM_RawSnprintfF1);

void BM_FormatTimer(benchmark::State& state) {
  int seconds = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rt::Format("{0:00}:{1:00}", {seconds / 60, seconds % 60}));
    seconds = (seconds + 1) % 3600;
  }
}
BENCHMARK(BM_FormatTimer);

void BM_RawSnprintfTimer(benchmark::State& state) {
  int seconds = 0;
  char buf[32];
  for (auto _ : state) {
    const int n = std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    benchmark::DoNotOptimize(std::string(buf, static_cast<std::size_t>(n)));
    seconds = (seconds + 1) % 3600;
  }
}
BENCHMARK(BM_RawSnprintfTimer);

void BM_FormatNumberN1(benchmark::State& state) {
  double v = 1234.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rt::FormatNumber(v, 1));
    v += 17.25;
  }
}
BENCHMARK(BM_FormatNumberN1);

}  // namespace
