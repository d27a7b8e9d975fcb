// Frame cost of the lifecycle and of routines, with no game work inside them.

#include <benchmark/benchmark.h>

#include <vector>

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

// A depth-8 rig (a walker's chain from the hips to a finger): one bone near the root moves,
// then the world pose of every bone is read, as the animation pass and the colliders do.
constexpr int kRigDepth = 8;

std::vector<rt::Transform*> Rig() {
  std::vector<rt::Transform*> bones;
  rt::Transform* parent = nullptr;
  for (int i = 0; i < kRigDepth; ++i) {
    rt::Transform& t = rt::CreateObject("bone", parent).transform();
    t.SetLocalPosition({0.01f * i, 0.2f, 0.05f});
    t.SetLocalRotation(rt::Quaternion::Euler(5.f * i, 10, -3));
    t.SetLocalScale({1, 1.01f, 1});
    bones.push_back(&t);
    parent = &t;
  }
  return bones;
}

// The walk from the root on every read, as the transform did before it kept world poses.
struct Walked {
  rt::Vector3 position;
  rt::Quaternion rotation;
  rt::Vector3 scale;
};
Walked Walk(const rt::Transform& t) {
  if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
  Walked p = Walk(*t.parent());
  return {p.position + p.rotation * rt::Vector3::Scale(p.scale, t.localPosition()),
          p.rotation * t.localRotation(), rt::Vector3::Scale(p.scale, t.localScale())};
}

template <bool kCached>
void TransformDeep(benchmark::State& state) {
  rt::Engine engine;
  std::vector<rt::Transform*> bones = Rig();
  float angle = 0;
  for (auto _ : state) {
    angle += 0.5f;
    bones[1]->SetLocalRotation(rt::Quaternion::Euler(0, angle, 0));
    for (rt::Transform* b : bones) {
      if constexpr (kCached) {
        benchmark::DoNotOptimize(b->position());
        benchmark::DoNotOptimize(b->rotation());
        benchmark::DoNotOptimize(b->TransformPoint({0, 0.1f, 0}));
      } else {
        Walked w = Walk(*b);
        benchmark::DoNotOptimize(w.position);
        Walked again = Walk(*b);
        benchmark::DoNotOptimize(again.rotation);
        Walked third = Walk(*b);
        benchmark::DoNotOptimize(third.position +
                                 third.rotation * rt::Vector3::Scale(third.scale, {0, 0.1f, 0}));
      }
    }
  }
}
BENCHMARK_TEMPLATE(TransformDeep, true)->Name("BM_TransformDeep/cached");
BENCHMARK_TEMPLATE(TransformDeep, false)->Name("BM_TransformDeep/uncached");

}  // namespace
