/*
 * Deactivates its own scene object through an operation the inspector can call.
 */
#include "game/ui/auto_hide.h"

namespace game {

RT_INSPECT(AutoHide) {
  RT_OPS(i, Hide);
}

void AutoHide::Hide() {
  object().SetActive(false);
}

}  // namespace game
