// The interface's per-frame work on a HUD-sized canvas: building the draw list (layout, fills,
// text from a warm glyph atlas) and routing one pointer through the hit list.
//
//   build/bench/ui_bench --benchmark_format=json

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"
#include "engine/ui/ui_system.h"

namespace {

// 60 panels with a filled gauge, a button and a label each: about what the city HUD shows.
struct Hud {
  // The members are destroyed in reverse order, so the two subsystems go before the engine that
  // was given references to them. That is why the destructor has to take them out first.
  rt::Engine engine;
  rt::InputSystem input;
  rt::UiSystem ui;

  // The subsystems are added before any object is created, so the engine already has both when the
  // scene is built and the warm-up frame runs.
  Hud() {
    engine.AddSubsystem(input);
    engine.AddSubsystem(ui);
    rt::SceneObject& canvas = rt::CreateObject("Canvas");
    canvas.Add<rt::Canvas>();
    rt::CreateObject("EventSystem").Add<rt::EventSystem>();
    for (int i = 0; i < 60; ++i) {
      // Integer division gives the row and the remainder the column, a grid of 10 by 6. Panel 23
      // is column 3, row 2, so it sits at x = -180, y = -60. Steps of 120 by 110 leave 10 units
      // between panels.
      rt::SceneObject& panel = Add("Panel " + std::to_string(i), canvas, (i % 10) * 120.f - 540,
                                   (i / 10) * 110.f - 280, 110, 100);
      rt::Image& bg = panel.Add<rt::Image>();
      bg.sprite = rt::UiSprites::RoundedPanel();
      bg.type = rt::ImageType::Sliced;
      bg.sliceBorder = {16, 16, 16, 16};
      rt::SceneObject& gauge = Add("Gauge", panel, 0, 20, 60, 60);
      rt::Image& g = gauge.Add<rt::Image>();
      g.sprite = rt::UiSprites::Ring();
      g.type = rt::ImageType::Filled;
      // Fills run from 0 for the first panel to 0.59 for the last, so the gauges differ.
      g.fillAmount = 0.01f * static_cast<float>(i);
      gauge.Add<rt::Button>();
      rt::SceneObject& label = Add("Label", panel, 0, -30, 100, 30);
      rt::Text& t = label.Add<rt::Text>();
      t.text = "Order " + std::to_string(i) + " $12.50";
      t.fontSize = 14;
      t.alignment = rt::TextAnchor::MiddleCenter;
    }
    engine.Frame(1.0 / 90);  // warms the glyph atlas
  }
  // The scene is cleared while both subsystems are still attached, then they are removed in the
  // reverse of the order they were added.
  ~Hud() {
    engine.Clear();
    engine.RemoveSubsystem(ui);
    engine.RemoveSubsystem(input);
  }
  static rt::SceneObject& Add(const std::string& name, rt::SceneObject& parent, float x, float y,
                              float w, float h) {
    rt::SceneObject& o = rt::CreateObject(name, &parent.transform());
    rt::UiRect& r = o.Add<rt::UiRect>();
    r.anchoredPosition = {x, y};
    r.sizeDelta = {w, h};
    return o;
  }
};

// Scene building and the warm-up frame happen before the loop, so they are not timed.
void BM_UiDrawList(benchmark::State& state) {
  Hud hud;
  rt::UiDrawList list;
  for (auto _ : state) {
    hud.ui.BuildDrawList(list);
    benchmark::DoNotOptimize(list.quads.data());
  }
  // Read after the loop, so it reports the list as the last iteration left it.
  state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_UiDrawList)->Name("BM_UiDrawList/hud_60_panels")->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
  Hud hud;
  for (auto _ : state) {
    benchmark::DoNotOptimize(hud.ui.RaycastTop({700, 400}));
  }
}
BENCHMARK(BM_UiRaycast)->Name("BM_UiRaycast/hud_60_panels")->Unit(benchmark::kMicrosecond);

}  // namespace
