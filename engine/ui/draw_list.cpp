/*
 * Holds the one draw list, built on the first call.
 */
#include "engine/ui/draw_list.h"

namespace rt {

UiDrawList& CurrentUiDrawList() {
  static UiDrawList list;
  return list;
}

}  // namespace rt
