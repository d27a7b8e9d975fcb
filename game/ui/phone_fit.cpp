/*
 * Each frame takes the height of the first active panel and resizes the glass and body when it
 * changes.
 */
#include "game/ui/phone_fit.h"

#include "engine/inspect/inspector.h"

namespace game {

RT_INSPECT(PhoneFit) {
  RT_FIELDS(i, body, screen, panels, heights, barHeight, frame, shownHeight);
  RT_OPS(i, WantedHeight);
}

float PhoneFit::WantedHeight() const {
  // Panels without a matching height are ignored. A 300 high panel with the default bar and frame
  // gives a glass of 324 and a body of 350.
  for (size_t i = 0; i < panels.size() && i < heights.size(); ++i) {
    if (panels[i] && panels[i]->IsSelfActive()) return barHeight + heights[i];
  }
  return barHeight;
}

void PhoneFit::OnFrame() {
  const float wanted = WantedHeight();
  if (wanted == shownHeight) return;
  shownHeight = wanted;
  if (screen) screen->sizeDelta.y = wanted;
  if (body) body->sizeDelta.y = wanted + frame;
}

}  // namespace game
