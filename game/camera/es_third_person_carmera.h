#pragma once
// A smooth chase camera stepped with the physics that can also stick to the target at once
// (FpsMode).

#include "game/camera/chase_camera.h"

namespace game {

enum class ModeType { FpsMode = 0, ThirdPersonMode = 1 };

/// Runs every physics step. ThirdPersonMode: the position blend is FollowSpeed x the smoothed
/// frame time; FpsMode: FollowSpeed itself (clamped to 1, so the camera is on its place at
/// once with the default 50).
class ESThirdPersonCarmera : public ChaseCamera {
  RT_INSPECTABLE(ESThirdPersonCarmera)
 public:
  ModeType GetModeType = ModeType::ThirdPersonMode;

  void OnStep() override;
};

}  // namespace game
