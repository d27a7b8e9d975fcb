#pragma once
// Shrinks a panel designed for the reference screen so it stays whole on the canvas it is
// drawn on: a large interface size or a short window would otherwise push its top and bottom
// rows off the screen. It never enlarges the panel, and only looks while the panel is shown.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/vector.h"

namespace game {

class FitOnCanvas : public rt::Component {
  RT_INSPECTABLE(FitOnCanvas)
 public:
  /// The panel's size at scale 1, in canvas units.
  rt::Vector2 designSize{0, 0};
  /// Canvas units kept free on each side.
  float margin = 16;
  /// The scale applied now.
  float scale = 1;

  void OnEnabled() override;
  void OnFrame() override;

  /// The scale that fits `design` (plus `margin` on each side) into a canvas of `canvas`
  /// units: at most 1, and 1 for a panel or canvas without size.
  static float ScaleToFit(rt::Vector2 design, rt::Vector2 canvas, float margin);

 private:
  void Fit();
};

}  // namespace game
