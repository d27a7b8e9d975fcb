#pragma once
// The tutorial's hints, published as Instance. Only the steps the day, the shop and the order
// loop report are here; each keeps the key that says the step is done.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace game {

class TutControl : public rt::Component {
  RT_INSPECTABLE(TutControl)
 public:
  static TutControl* Instance;

  void OnCreate() override;
  void OnDestroyed() override;

  /// The rider left the house after waking.
  void Tut1();
  /// After the first delivery: the shop button appears.
  void TutShop();
  /// The shop was opened: stores "TutShop".
  void ClickShop();
  /// The clock reached 22:00.
  void TutMidNight();
  /// The rider asked for the way home: stores "TutMidNight".
  void ClickMidNight();
};

}  // namespace game
