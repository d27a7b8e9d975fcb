#pragma once
// What the smooth chase cameras share: a target to stay behind, how far and how high, how
// fast the heading and the height follow, and the by-name lookup of a target that is not
// there yet.

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "game/camera/chase_follow.h"

namespace game {

/// Base of UL_ThirdPersonBikeCam, ESThirdPersonNew and ESThirdPersonCarmera (not placed on
/// its own).
class ChaseCamera : public rt::Component {
  RT_INSPECTABLE(ChaseCamera)
 public:
  /// The object followed; empty: nothing happens (unless found by name).
  rt::Ref<rt::SceneObject> Target;
  /// Position blend per second (times the smoothed frame time; see each camera).
  float FollowSpeed = 50;
  /// Metres behind the target.
  float DistanceFromTarget = 4;
  /// Metres above the target.
  float HeightFromTarget = 2;
  /// Heading and height easing rates, per second (times the smoothed frame time, clamped).
  float RotationDamping = 1.5f;
  float HeightDamping = 1.5f;
  /// While Target is empty and this is set, the target is looked up by the object name
  /// Gameobjname every update until found.
  bool findbyname = false;
  std::string Gameobjname;
  LerpType _lerptype = LerpType::spherical;

 protected:
  ChaseCamera() = default;
  /// One chase step with the position blend `blend`; nothing without a target.
  void Follow(float blend);
  /// Looks the target up by name when needed; the target's transform or null.
  rt::Transform* FindTarget();
};

}  // namespace game
