#pragma once
// An on-screen hold button of the riding controls (throttle, brake, left, right, wheelie).

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"
#include "game/input/input_bike.h"

namespace game {

/// Writes its direction into the InputBike while held. A press with an empty tank only marks
/// the button held (the fuel check shows the refuel prompt); a tank that runs dry during a
/// hold releases the button on the next frame.
class UiInputButton : public rt::Component,
                      public rt::PointerDownHandler,
                      public rt::PointerUpHandler {
  RT_INSPECTABLE(UiInputButton)
 public:
  Direction direction = Direction::Up;
  /// The request record it writes; null makes the button inert.
  rt::Ref<InputBike> inputManager;
  bool isHeld = false;

  void OnFrame() override;
  void OnPointerDown(rt::PointerEventData& e) override;
  void OnPointerUp(rt::PointerEventData& e) override;

  /// The press and the release as operations (bindings and the console).
  void Press();
  void Release();

 private:
  // Lets go without the scale-back tween when `animate` is false (the tank ran dry).
  void Let(bool animate);
  void ScaleTo(float scale);
  rt::Tween scaleTween_;
};

}  // namespace game
