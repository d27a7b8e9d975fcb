#pragma once
// The countdown every phase of an order runs against: the 15-second answer window of an offer
// and the legs to the restaurant and to the customer.

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/color.h"

namespace game {

/// Part of the countdown panel: hiding the panel halts the countdown.
class OrderTimer : public rt::Component {
  RT_INSPECTABLE(OrderTimer)
 public:
  /// The countdown label (an object with a Text widget); skipped when null.
  rt::Ref<rt::SceneObject> timerText;
  /// Seconds of game time left; exactly 0 once run out.
  float timeRemaining = 0;
  /// Counting down. Other subsystems write false to pause it.
  bool timerIsRunning = false;
  /// The countdown is an offer's answer window rather than a leg (stays white).
  bool isNew = false;
  /// The label's pulse effect, switched by its enabled flag; skipped when null.
  rt::Ref<rt::Component> animator;
  /// What the label shows: "mm:ss" of timeRemaining + 1 ("00:16" first in a 15 s window).
  std::string text;
  /// The label's colour: white, or red with the pulse during the last 29 s of a leg.
  rt::Color textColor = rt::Color::White();
  /// The pulse is on.
  bool pulsing = false;

  void OnFrame() override;
  /// Refreshes the label from timeRemaining (what each frame does after counting).
  void RefreshDisplay();
};

}  // namespace game
