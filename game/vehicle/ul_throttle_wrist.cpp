/*
 * Turns the throttle axis into a twist value each frame, then sets the grip's pitch and its height
 * below the saved start position from it.
 */
#include "game/vehicle/ul_throttle_wrist.h"

#include "engine/input/input.h"
#include "engine/inspect/inspector.h"

namespace game {

RT_INSPECT(Ul_ThrottleWrist) {
  RT_FIELDS(i, WristAccuracy, Anglemulitplier, YMod, cmul, StartPoint);
}

void Ul_ThrottleWrist::OnStart() {
  StartPoint = transform().localPosition();
}

void Ul_ThrottleWrist::OnFrame() {
  // Clamping first makes a press after a release start from 0, not from below it.
  if (cmul > 1.f) cmul = 1.f;
  if (cmul < 0.f) cmul = 0.f;
  if (rt::Input::Axis("Vertical") > 0.f) {
    cmul += WristAccuracy;
  } else {
    cmul -= WristAccuracy + 0.5f;
  }
  rt::Vector3 e = transform().localEulerAngles();
  transform().SetLocalEulerAngles({-cmul * Anglemulitplier, e.y, e.z});
  transform().SetLocalPosition(StartPoint - rt::Vector3{0, YMod * cmul, 0});
}

}  // namespace game
