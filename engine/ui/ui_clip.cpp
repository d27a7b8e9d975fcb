#include "engine/ui/ui_clip.h"

namespace rt {

RT_INSPECT(UiClip) {
  (void)i;
}

}  // namespace rt
