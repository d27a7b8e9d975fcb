// The animation pass for a street's worth of people: humanoids walking (pose sampling and
// writing 13 bones each), with and without both feet and one hand placed by IK every frame.
//
//   build/bench/anim_bench --benchmark_format=json

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {

class FeetOnTheGround : public rt::Component {
 public:
  void OnPoseIK(int) override {
    rt::Animator* a = object().Get<rt::Animator>();
    for (rt::AvatarIKGoal g : {rt::AvatarIKGoal::LeftFoot, rt::AvatarIKGoal::RightFoot}) {
      rt::Vector3 p = a->GetIKPosition(g);
      p.y = 0.05f;
      a->SetIKPosition(g, p);
      a->SetIKPositionWeight(g, 1.f);
    }
    a->SetIKPosition(rt::AvatarIKGoal::RightHand,
                     transform().position() + rt::Vector3{0.3f, 1.f, 0.4f});
    a->SetIKPositionWeight(rt::AvatarIKGoal::RightHand, 1.f);
  }
};

// One looping walk, the state every benchmark humanoid plays.
std::shared_ptr<rt::AnimatorController> WalkController() {
  auto controller = std::make_shared<rt::AnimatorController>();
  controller->states.resize(1);
  controller->states[0].name = "walk";
  controller->states[0].clip = rt::clips::Walk();
  controller->states[0].loop = true;
  return controller;
}

void BM_Animate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool ik = state.range(1) != 0;
  rt::AnimationSystem animation;
  rt::Engine engine;
  const auto controller = WalkController();
  for (int i = 0; i < count; ++i) {
    rt::SceneObject& o = rt::CreateObject("Walker");
    o.transform().SetPosition({static_cast<float>(i), 0, 0});
    rt::BuildHumanoidRig(o);
    o.Add<rt::Animator>().SetController(controller);
    if (ik) o.Add<FeetOnTheGround>();
  }
  for (auto _ : state) animation.Animate(1.f / 90.f);
  state.counters["humanoids"] = count;
  state.counters["per_humanoid_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Animate)
    ->ArgsProduct({{30}, {0, 1}})
    ->ArgNames({"humanoids", "ik"})
    ->Unit(benchmark::kMicrosecond);

// A living street seen from one place: 60 walkers spread over 300 m, with (far=1) and without
// the far rate beyond 40 m of the camera.
void BM_AnimateStreet(benchmark::State& state) {
  const int count = 60;
  rt::AnimationSystem animation;
  rt::Engine engine;
  const auto controller = WalkController();
  for (int i = 0; i < count; ++i) {
    rt::SceneObject& o = rt::CreateObject("Walker");
    o.transform().SetPosition({static_cast<float>(i) * 5.f, 0, 0});
    rt::BuildHumanoidRig(o);
    rt::Animator& a = o.Add<rt::Animator>();
    a.SetController(controller);
    if (state.range(0) != 0) a.farDistance = 40;
    o.Add<FeetOnTheGround>();
  }
  animation.SetViewpoint({0, 2, -5});
  for (auto _ : state) animation.Animate(1.f / 90.f);
  state.counters["per_humanoid_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimateStreet)->ArgName("far")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
