#pragma once
// A glowing outline around a model (the phone, the bag, a bike in reach).

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/color.h"

namespace rt {

/// While enabled on an active object, every mesh renderer on it and below it gets an outline
/// of `width` pixels in `color`, drawn around the silhouette where the model is visible.
class Outline : public Component {
  RT_INSPECTABLE(Outline)
 public:
  Outline();
  ~Outline() override;

  Color color{1, 0.85f, 0.2f, 1};
  /// Pixels on screen, 0..32.
  float width = 4.f;
};

}  // namespace rt
