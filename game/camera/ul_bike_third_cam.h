#pragma once
// A chase camera behind the bike whose heading and height the player offsets with the look
// axes ("Mouse X" / "Mouse Y": the mouse and the gamepad's right stick).

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

/// Runs every physics step. The heading offset (rottarget) is free; the pitch input mouseY
/// stays in -ClampValue..lowerbound and raises the camera by -mouseY metres (up to 2 m with
/// the defaults).
class UL_BikeThirdCam : public rt::Component {
  RT_INSPECTABLE(UL_BikeThirdCam)
 public:
  /// The object followed; empty: only the look input is taken (unless found by name).
  rt::Ref<rt::SceneObject> Target;
  /// Metres behind the target.
  float DistanceFromTarget = 7;
  /// Position blend per second (times the step time, clamped to 1).
  float FollowSpeed = 50;
  /// Degrees (or metres for the height) per axis unit per second.
  float Sensitivity = 5;
  /// Heading and height easing rates, per second.
  float RotationDamping = 2.5f;
  float HeightDamping = 2.5f;
  /// Limits of mouseY: -ClampValue..lowerbound.
  float ClampValue = 2;
  float lowerbound = 0;
  /// While Target is empty and this is set, the target is looked up by the object name
  /// Gameobjname every step until found.
  bool findbyname = false;
  std::string Gameobjname;
  /// State: metres above the target (-mouseY), the heading offset in degrees, the inputs.
  float HeightFromTarget = 0;
  float rottarget = 0;
  float mouseX = 0;
  float mouseY = 0;

  void OnStep() override;
};

}  // namespace game
