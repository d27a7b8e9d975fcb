#include "engine/ui/rect_mask_2d.h"

namespace rt {

RT_INSPECT(RectMask2D) {
  (void)i;
}

}  // namespace rt
