#pragma once
// The customer's satisfaction bar: full at pickup, empties linearly over the delivery time
// limit; its level at hand-over gives the rating 1..4.

#include <array>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"

namespace game {

/// One HUD object, reached as UIManager.Instance.satisfiedSlider. `value` is the bar's level
/// (1 full .. 0 empty); the bar widget shows it.
class SatisfiedSlider : public rt::Component {
  RT_INSPECTABLE(SatisfiedSlider)
 public:
  /// The bar widget's object (a Slider, value 0..1); skipped when null.
  rt::Ref<rt::SceneObject> slider;
  /// The bar's fill (an Image), recoloured as it empties.
  rt::Ref<rt::SceneObject> fillImage;
  /// Fill colour at level 1 and at level 0.
  rt::Color startColor{0, 1, 0, 1};
  rt::Color endColor{1, 0, 0, 1};
  /// The running emptying animation.
  rt::Tween currentTween;
  /// The four mood icons (Images), greyed in order as the bar passes 0.99, 0.65, 0.32 and 0.1.
  std::vector<rt::Ref<rt::SceneObject>> iconImages;
  /// The rating: 1..4 after CaculateResult, 0 after ResetSlider.
  int result = 0;
  /// Icon i has been greyed during this run.
  std::array<bool, 4> scaledIcons{};
  /// The bar's level, 0..1.
  float value = 1;
  /// The fill colour now.
  rt::Color fillColor{0, 1, 0, 1};

  void OnStart() override;
  /// Shows the bar full and empties it over `time` seconds of game time; computes the result
  /// when it runs out.
  void StartSlider(float time);
  /// Freezes the bar where it is.
  void Stop();
  /// The rating from the level: 4 only when exactly full, 3 from 0.66, 2 from 0.33, else 1.
  void CaculateResult();
  void ResetSlider();
  void ShowSlider();
  void HideSlider();
  /// Greys icon i with a little bounce.
  void ScaleImage(int i);
  /// Every icon back to scale 0.6, white.
  void ResetImage();
  /// One step of the emptying animation at level x (what the tween writes).
  void Step(float x);

 private:
  void SetValue(float v);
};

}  // namespace game
