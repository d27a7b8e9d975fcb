/*
 * Chooses the position blend for the inherited chase step; the mode changes only that, so heading
 * and height ease alike in both.
 */
#include "game/camera/es_third_person_carmera.h"

#include "engine/core/time.h"
#include "engine/inspect/inspector.h"

namespace game {

RT_INSPECT(ESThirdPersonCarmera) {
  i.Base<ChaseCamera>();
  RT_FIELDS(i, GetModeType);
}

void ESThirdPersonCarmera::OnStep() {
  Follow(GetModeType == ModeType::FpsMode ? FollowSpeed
                                          : FollowSpeed * rt::Time::smoothedFrameDelta());
}

}  // namespace game
