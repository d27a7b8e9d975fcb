#pragma once
// The bike request the rider's touch controls fill: throttle, steering and wheelie. Hold
// buttons write it, or the device's tilt writes the steering; the bike's input bridge reads
// it every physics step while the player rides.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "game/vehicle/bike_request.h"

namespace game {

/// Which request an on-screen bike button (or a binding) drives.
enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3, Wheelie = 4 };

/// One per city HUD, held by UIManager.inputBike.
class InputBike : public rt::Component {
  RT_INSPECTABLE(InputBike)
 public:
  /// Steering: -1 left, +1 right from buttons; accelerometer x * sen with tilt (not clamped).
  float Horizontal = 0;
  /// +1 throttle, -1 brake / reverse, 0 none.
  float Vertical = 0;
  /// 1 while the wheelie button is held.
  float Wheelie = 0;
  /// True: button steering; false: tilt steering. Read from "SteeringType" on start.
  bool isButton = true;
  /// Tilt sensitivity.
  float sen = 3;

  void OnStart() override;
  void OnFrame() override;

  /// The button mapping as a setter: pressed sets the direction's value, released zeroes the
  /// value the direction shares (so releasing Left zeroes Horizontal even while Right is held).
  void SetDirection(Direction dir, bool isPressed);
  /// The current values as the bridge's request record.
  BikeRequest Request() const;
};

}  // namespace game
