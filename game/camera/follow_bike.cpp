/*
 * Copies the current bike's position after each frame and adds the offset along world axes, so it
 * does not turn with the bike.
 */
#include "game/camera/follow_bike.h"

#include "engine/inspect/inspector.h"
#include "game/vehicle/current_bike.h"

namespace game {

RT_INSPECT(FollowBike) {
  RT_FIELDS(i, x, y, z);
}

void FollowBike::OnAfterFrame() {
  CurrentBike* bike = CurrentBike::Instance;
  if (!bike) return;
  transform().SetPositionAndRotation(bike->transform().position() + rt::Vector3{x, y, z},
                                     rt::Quaternion::Identity());
}

}  // namespace game
