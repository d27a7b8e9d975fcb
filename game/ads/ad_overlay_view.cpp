/*
 * Copies the shared ad screen's state to the panel and the countdown label frame by frame, and
 * passes a press of the close button on to the services.
 */
#include "game/ads/ad_overlay_view.h"

#include <cmath>

#include "engine/inspect/inspector.h"
#include "engine/services/services.h"
#include "engine/ui/text.h"

namespace game {

RT_INSPECT(AdOverlayView) {
  RT_FIELDS(i, panel, countdown, countdownText);
  RT_OPS(i, Close);
}

void AdOverlayView::OnFrame() {
  const rt::AdOverlayState state = rt::Services::AdScreen().State();
  if (panel && panel->IsSelfActive() != state.showing) panel->SetActive(state.showing);
  if (!state.showing) {
    countdownText.clear();
    return;
  }
  // Rounding up makes 4.2 seconds read as 5, so 0 appears only when no time is left; a negative
  // remainder counts as 0.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0, state.secondsLeft)));
  if (state.rewarded) {
    countdownText = state.rewardEarned ? "Reward earned" : "Reward in " + std::to_string(seconds);
  } else {
    countdownText = "Ad - closes in " + std::to_string(seconds);
  }
  if (countdown) {
    if (auto* label = countdown->Get<rt::Text>()) label->text = countdownText;
  }
}

void AdOverlayView::Close() {
  rt::Services::CloseAd();
}

}  // namespace game
