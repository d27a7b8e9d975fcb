/*
 * Drives the inherited chase step from the frame update, with a position blend scaled by time.
 */
#include "game/camera/ul_third_person_bike_cam.h"

#include "engine/core/time.h"
#include "engine/inspect/inspector.h"

namespace game {

RT_INSPECT(UL_ThirdPersonBikeCam) {
  i.Base<ChaseCamera>();
}

void UL_ThirdPersonBikeCam::OnFrame() {
  Follow(FollowSpeed * rt::Time::smoothedFrameDelta());
}

}  // namespace game
