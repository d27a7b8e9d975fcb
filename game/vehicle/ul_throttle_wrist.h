#pragma once
// The throttle grip model: twists with the runtime's "Vertical" axis and snaps back fast.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

class Ul_ThrottleWrist : public rt::Component {
  RT_INSPECTABLE(Ul_ThrottleWrist)
 public:
  /// Twist gained per frame while the throttle axis is positive (lost: this + 0.5).
  float WristAccuracy = 0.1f;
  /// Grip pitch in degrees at full twist.
  float Anglemulitplier = 25;
  /// How far the grip sinks (metres, local) at full twist.
  float YMod = 0.015f;
  /// Twist, nominally 0..1; clamped before each change, so one frame may read up to 1.1 or
  /// down to -0.6. Reset to 0 by the gear shifter.
  float cmul = 0;
  /// The grip's local position on start.
  rt::Vector3 StartPoint;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
