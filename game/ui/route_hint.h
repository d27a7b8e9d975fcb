#pragma once
// The HUD's route hint under the countdown: an arrow toward where the order loop is leading
// the rider (the restaurant, the customer, or home at night), turned to the view, and the
// length of the way there along the streets. Hidden while the loop leads nowhere.

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/vector.h"
#include "engine/ui/text.h"

namespace game {

class RouteHint : public rt::Component {
  RT_INSPECTABLE(RouteHint)
 public:
  /// The label it writes ("↑ 230 m"); the label's object is hidden without a target.
  rt::Ref<rt::Text> label;
  /// Real seconds between route-length updates (the arrow turns every frame).
  float refreshSeconds = 0.5f;
  /// What the label shows now ("" while hidden).
  std::string shown;

  void OnFrame() override;

  /// One of eight arrows for a target `degrees` clockwise from straight ahead (any value;
  /// wrapped to -180..180 first).
  static const char* Arrow(float degrees);
  /// "230 m" below 1 km, "1.4 km" from there on; metres are rounded to 10.
  static std::string DistanceText(float metres);

 private:
  float metres_ = 0;
  double nextRefresh_ = 0;
};

}  // namespace game
