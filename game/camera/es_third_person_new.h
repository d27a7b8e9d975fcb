#pragma once
// A smooth chase camera stepped with the physics, so it keeps pace with a body that moves in
// physics steps.

#include "game/camera/chase_camera.h"

namespace game {

/// Runs every physics step; the position blend is FollowSpeed x the smoothed frame time.
class ESThirdPersonNew : public ChaseCamera {
  RT_INSPECTABLE(ESThirdPersonNew)
 public:
  void OnStep() override;
};

}  // namespace game
