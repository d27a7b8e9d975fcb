/*
 * Drives the inherited chase step from the physics step with a position blend scaled by time.
 */
#include "game/camera/es_third_person_new.h"

#include "engine/core/time.h"
#include "engine/inspect/inspector.h"

namespace game {

RT_INSPECT(ESThirdPersonNew) {
  i.Base<ChaseCamera>();
}

void ESThirdPersonNew::OnStep() {
  Follow(FollowSpeed * rt::Time::smoothedFrameDelta());
}

}  // namespace game
