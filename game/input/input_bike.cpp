/*
 * Holds the rider's throttle, steering and wheelie values between writers and reader. Hold buttons
 * set them through SetDirection, tilt mode rewrites the steering every frame, and Request copies
 * all three out without resetting them.
 */
#include "game/input/input_bike.h"

#include "engine/input/input.h"
#include "engine/inspect/inspector.h"
#include "engine/store/prefs.h"

namespace game {

RT_INSPECT(InputBike) {
  RT_FIELDS(i, Horizontal, Vertical, Wheelie, isButton, sen);
  RT_OPS(i, SetDirection, Request);
}

void InputBike::OnStart() {
  // With nothing stored the default 1 selects button steering. OnFrame then leaves Horizontal
  // alone, so a value set by SetDirection lasts until its release.
  isButton = rt::Prefs::GetInt("SteeringType", 1) == 1;
}

void InputBike::OnFrame() {
  // Tilt writes only the steering: throttle, brake and wheelie stay on their buttons.
  if (!isButton) Horizontal = rt::Input::acceleration().x * sen;
}

void InputBike::SetDirection(Direction dir, bool isPressed) {
  switch (dir) {
    case Direction::Up:
      Vertical = isPressed ? 1.f : 0.f;
      break;
    case Direction::Down:
      Vertical = isPressed ? -1.f : 0.f;
      break;
    case Direction::Left:
      Horizontal = isPressed ? -1.f : 0.f;
      break;
    case Direction::Right:
      Horizontal = isPressed ? 1.f : 0.f;
      break;
    case Direction::Wheelie:
      Wheelie = isPressed ? 1.f : 0.f;
      break;
  }
}

BikeRequest InputBike::Request() const {
  BikeRequest r;
  r.Horizontal = Horizontal;
  r.Vertical = Vertical;
  r.Wheelie = Wheelie;
  return r;
}

}  // namespace game
