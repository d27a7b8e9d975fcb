#include "game/vehicle/bike_request.h"

#include "engine/input/input.h"

namespace game {

BikeKeyboard BikeKeyboard::Read() {
  BikeKeyboard k;
  k.Vertical = rt::Input::GetAxis("Vertical");
  k.Horizontal = rt::Input::GetAxis("Horizontal");
  k.Jump = rt::Input::GetAxis("Jump");
  k.LeftShift = rt::Input::GetKey(rt::KeyCode::LeftShift) ? 1.f : 0.f;
  k.RightShift = rt::Input::GetKey(rt::KeyCode::RightShift) ? 1.f : 0.f;
  return k;
}

}  // namespace game
