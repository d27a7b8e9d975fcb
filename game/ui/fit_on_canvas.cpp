/*
 * Finds the canvas above the panel on enabling and on each frame, works out one uniform scale from
 * the canvas size, and writes it to the transform only when it differs.
 */
#include "game/ui/fit_on_canvas.h"

#include <algorithm>

#include "engine/inspect/inspector.h"
#include "engine/ui/canvas.h"

namespace game {

RT_INSPECT(FitOnCanvas) {
  RT_FIELDS(i, designSize, margin, scale);
}

float FitOnCanvas::ScaleToFit(rt::Vector2 design, rt::Vector2 canvas, float margin) {
  // The negated comparisons also catch NaN sizes.
  if (!(design.x > 0) || !(design.y > 0) || !(canvas.x > 0) || !(canvas.y > 0)) return 1;
  // The tighter axis decides: a 600 x 700 panel with margin 16 on a 1280 x 576 canvas gets
  // min(2.08, 0.777). The lower limit of 0.1 keeps a canvas smaller than its margins from giving a
  // zero or negative scale.
  const float room =
      std::min((canvas.x - 2 * margin) / design.x, (canvas.y - 2 * margin) / design.y);
  return std::clamp(room, 0.1f, 1.f);
}

void FitOnCanvas::OnEnabled() {
  Fit();
}

void FitOnCanvas::OnFrame() {
  // The window and the interface size can change while the panel is up.
  Fit();
}

void FitOnCanvas::Fit() {
  const rt::Canvas* canvas = object().FindInParents<rt::Canvas>();
  if (!canvas) return;
  const float s = ScaleToFit(designSize, canvas->size(), margin);
  if (s == scale && transform().localScale().x == s) return;
  scale = s;
  transform().SetLocalScale({s, s, 1});
}

}  // namespace game
