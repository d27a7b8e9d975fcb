#pragma once
// What one physics step of rider input asks of the bike. Two sources fill it: the touch
// controls' request record (InputBike hands its Horizontal / Vertical / Wheelie over as a
// BikeRequest) and the keyboard / gamepad reading below, which adds the hand brake and the
// front brake.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

/// The touch request: throttle, steering and wheelie.
struct BikeRequest {
  RT_INSPECTABLE(BikeRequest)
 public:
  /// Steering, right positive: -1, 0 or +1 from buttons; tilt x sensitivity (not clamped).
  float Horizontal = 0;
  /// Throttle: +1 forward, -1 brake / reverse, 0 none.
  float Vertical = 0;
  /// Wheelie request, 0 or 1.
  float Wheelie = 0;
};

/// One reading of the keyboard / controller axes: the second control source of the bike.
struct BikeKeyboard {
  RT_INSPECTABLE(BikeKeyboard)
 public:
  /// Axis "Vertical" (W/S, arrows, left stick): -1..1.
  float Vertical = 0;
  /// Axis "Horizontal" (A/D, arrows, left stick): -1..1.
  float Horizontal = 0;
  /// Axis "Jump" (Space): the hand brake, 0..1.
  float Jump = 0;
  /// The wheelie, 0 or 1: the "Wheelie" action (left shift, the right shoulder button), or the
  /// raw left shift key when the bindings have no such action.
  float LeftShift = 0;
  /// The front brake, 0 or 1: the "FrontBrake" action (right shift, the left shoulder
  /// button), or the raw right shift key without one.
  float RightShift = 0;

  /// The current frame's values from the runtime's input (all 0 without an input facility).
  static BikeKeyboard Read();
  /// True when any of the values is non-zero (the rider is using the keyboard or pad now).
  bool Any() const;
};

}  // namespace game
