#pragma once
// An orbit camera turned while the secondary (right) mouse button is held, which swings back
// behind the target when it is let go.

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"

namespace game {

/// Turning (every frame) reads the look axes "Mouse X" / "Mouse Y" times Sensitivity, in
/// degrees per frame; placing (every physics step) eases toward the orbit point.
class ESThirdPersonCamera360 : public rt::Component {
  RT_INSPECTABLE(ESThirdPersonCamera360)
 public:
  /// The object orbited; none: nothing happens.
  rt::Ref<rt::SceneObject> Target;
  /// Metres from the look point.
  float DistanceFromTarget = 7;
  /// Position blend per second while turning (half of it otherwise), clamped to 1 per step.
  float FollowSpeed = 50;
  float Sensitivity = 5;
  /// Metres above the target of the point the camera orbits and looks at.
  float HeightDamping = 2.5f;
  /// Pitch limits, degrees.
  float YMinLimit = -30;
  float YMaxLimit = 60;
  /// Yaw and pitch, degrees; the button is held.
  float mouseX = 0;
  float mouseY = 0;
  bool isRotating = false;

  void OnFrame() override;
  void OnStep() override;
};

}  // namespace game
