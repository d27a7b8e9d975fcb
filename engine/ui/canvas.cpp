/*
 * Works out a canvas's scale, size and place in the draw order. Enabling a canvas adds it to a
 * process-wide registry and disabling removes it; DrawOrder filters and sorts a copy of that list.
 * The world projector is likewise one shared value.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/inspect/inspector.h"
#include "engine/math/scalar.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"

namespace rt {

RT_INSPECT(Canvas) {
  RT_FIELDS(i, renderMode, sortingOrder, uiScaleMode, referenceResolution, matchWidthOrHeight,
            scaleFactor, referencePixelsPerUnit);
  RT_OPS(i, ScaleFactorNow, size);
}

namespace {

std::vector<Ref<Canvas>>& Registry() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}

Canvas::WorldProjector& Projector() {
  static Canvas::WorldProjector projector;
  return projector;
}

}  // namespace

float Canvas::ScaleFactorNow() const {
  if (renderMode == RenderMode::WorldSpace) return 1.f;
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(0.01f, scaleFactor);
  const float w = static_cast<float>(Input::screenWidth());
  const float h = static_cast<float>(Input::screenHeight());
  const float logW = std::log2(w / std::max(1.f, referenceResolution.x));
  const float logH = std::log2(h / std::max(1.f, referenceResolution.y));
  // Blending logarithms weighs ratios evenly: a screen twice the reference width and half its
  // height gives 1 and -1, which at a match of 0.5 blend to 0, a scale of 1, where a plain average
  // would give 1.25.
  const float blend = scalar::LerpUnclamped(logW, logH, scalar::Clamp01(matchWidthOrHeight));
  return std::pow(2.f, blend);
}

Vector2 Canvas::size() const {
  return ui_detail::CanvasRootRect(*this).size();
}

std::vector<Canvas*> Canvas::DrawOrder() {
  auto& all = Registry();
  // Dead refs must go first, since the loop below uses each pointer unchecked.
  std::erase_if(all, [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& ref : all) {
    Canvas* c = ref.get();
    if (c->IsLive() && ui_detail::RootCanvasOf(c->object()) == c) {
      out.push_back(c);
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    const bool aWorld = a->renderMode == RenderMode::WorldSpace;
    const bool bWorld = b->renderMode == RenderMode::WorldSpace;
    // World-space canvases come first whatever their sortingOrder: one at 5 precedes a screen
    // canvas at 0. Ids break ties, so the order of enabling has no effect.
    if (aWorld != bWorld) return aWorld;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->id() < b->id();
  });
  return out;
}

void Canvas::SetWorldProjector(WorldProjector projector) {
  Projector() = std::move(projector);
}

const Canvas::WorldProjector& Canvas::worldProjector() {
  return Projector();
}

void Canvas::OnEnabled() {
  auto& all = Registry();
  // A repeated enable must not list the canvas twice, or DrawOrder would return it twice.
  if (std::find(all.begin(), all.end(), Ref<Canvas>(this)) == all.end()) all.push_back(this);
}

void Canvas::OnDisabled() {
  std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

}  // namespace rt
