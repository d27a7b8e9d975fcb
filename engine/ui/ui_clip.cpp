/*
 * Registers the clip component with the inspector, exposing no fields.
 */
#include "engine/ui/ui_clip.h"
#include "engine/inspect/inspector.h"

namespace rt {

RT_INSPECT(UiClip) {
  (void)i;
}

}  // namespace rt
