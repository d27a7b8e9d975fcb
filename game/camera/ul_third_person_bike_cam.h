#pragma once
// The bike's smooth chase camera: every frame it eases behind the target and looks at it.

#include "game/camera/chase_camera.h"

namespace game {

/// Runs every frame; the position blend is FollowSpeed x the smoothed frame time.
class UL_ThirdPersonBikeCam : public ChaseCamera {
  RT_INSPECTABLE(UL_ThirdPersonBikeCam)
 public:
  void OnFrame() override;
};

}  // namespace game
