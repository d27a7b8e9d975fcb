#pragma once
// The on-screen walking joystick at a fixed place on the HUD. A drag on its area moves the
// handle within `HandleRange` of the centre; past the dead zone the handle's offset is the
// walking input. On the desktop the named axes "Horizontal" and "Vertical" (keys and the left
// stick) feed the same values, so the character reads one source.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/vector.h"
#include "engine/ui/pointer_events.h"

namespace game {

class FixedJoystick : public rt::Component,
                      public rt::PointerDownHandler,
                      public rt::PointerUpHandler,
                      public rt::DragHandler {
  RT_INSPECTABLE(FixedJoystick)
 public:
  /// Handle travel as a fraction of the background's half size (0..1).
  float HandleRange = 1;
  /// Offsets shorter than this (0..1 of full travel) read as 0.
  float DeadZone = 0.1f;
  /// The handle's UiRect object (moved while dragged); optional.
  rt::Ref<rt::SceneObject> handle;
  /// Also read the named axes (desktop keys, the gamepad's left stick).
  bool useAxes = true;

  /// The handle's offset from the centre as -1..1 on each axis after the dead zone (length at
  /// most 1), merged with the named axes: the larger magnitude on each axis wins.
  float Horizontal() const;
  float Vertical() const;
  /// (Horizontal, Vertical), shortened to length 1 when longer (diagonal keys).
  rt::Vector2 Direction() const;

  void OnPointerDown(rt::PointerEventData& e) override;
  void OnDrag(rt::PointerEventData& e) override;
  void OnPointerUp(rt::PointerEventData& e) override;

  /// Maps a raw offset (-1..1 per axis, any length) through the range clamp and dead zone:
  /// shorter than DeadZone gives zero, longer than 1 is scaled to length 1.
  static rt::Vector2 ApplyDeadZone(rt::Vector2 raw, float deadZone);

  /// The pointer's current offset (before the dead zone).
  rt::Vector2 input;
};

}  // namespace game
