#pragma once
// The HUD's speedometer beside the clock and the fuel gauge: the current bike's speed in km/h,
// written only when the whole number changes.

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/ui/text.h"

namespace game {

class Speedometer : public rt::Component {
  RT_INSPECTABLE(Speedometer)
 public:
  /// The label it writes ("42 km/h").
  rt::Ref<rt::Text> label;
  /// The speed shown now, in whole km/h (0 without a bike).
  int kmh = 0;
  /// What the label shows now ("" before the first frame).
  std::string shown;

  void OnFrame() override;

  /// Whole km/h for a bike's `CurrentSpeed` (π × metres per second; 31.4 reads 36 km/h).
  static int KmhOf(float currentSpeed);
  static std::string SpeedText(int kmh);
};

}  // namespace game
