// Frame cost of the lifecycle and of routines, with no game work inside them.

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

class Ticker : public rt::Component {
 public:
  int ticks = 0;
  void OnFrame() override { ++ticks; }
};

// One frame of N components that each have frame work; reported per component.
void BM_Frame_EmptyComponents(benchmark::State& state) {
  rt::Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) rt::CreateObject("t").Add<Ticker>();
  engine.Frame(0.001);  // starts run; 1 ms keeps physics steps out of the figure
  for (auto _ : state) engine.Frame(0.001);
  state.SetItemsProcessed(state.iterations() * n);
  // Seconds per component (printed with a unit, e.g. 9.5n).
  state.counters["per_component"] = benchmark::Counter(
      n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame_EmptyComponents)->Arg(10000);

rt::Routine Spin() {
  while (true) co_await rt::NextFrame();
}

// N live routines resumed once per frame; reported per routine.
void BM_Routines(benchmark::State& state) {
  rt::Engine engine;
  auto& owner = rt::CreateObject("owner").Add<Ticker>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) owner.StartRoutine(Spin());
  for (auto _ : state) engine.Frame(0.001);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_routine"] = benchmark::Counter(
      n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Routines)->Arg(10000);

}  // namespace
