/*
 * Counts the remaining time down by frame time and derives the label, its colour and its pulse
 * from it. Expiry calls nobody: it leaves timeRemaining at exactly 0 and timerIsRunning false for
 * others to read.
 */
#include "game/orders/order_timer.h"

#include <algorithm>
#include <cmath>

#include "engine/format/format.h"
#include "engine/inspect/inspector.h"
#include "game/ui/ui_fields.h"
#include "game/ui/ui_manager.h"

namespace game {

RT_INSPECT(OrderTimer) {
  RT_FIELDS(i, timerText, timeRemaining, timerIsRunning, isNew, animator, text, textColor, pulsing);
  RT_OPS(i, RefreshDisplay);
}

void OrderTimer::OnFrame() {
  if (timerIsRunning) {
    timeRemaining -= rt::Time::frameDelta();
    if (timeRemaining <= 0) {
      timeRemaining = 0;
      timerIsRunning = false;
    }
  }
  RefreshDisplay();
}

void OrderTimer::RefreshDisplay() {
  // With 14.98 s left this gives 15.98 and shows "00:15"; at 0 the label reads "00:01".
  const float t = std::max(timeRemaining + 1.f, 0.f);
  const int minutes = static_cast<int>(std::floor(t / 60.f));
  const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.f)));
  std::string txt = rt::Format("{0:00}:{1:00}", {minutes, seconds});
  // The widgets and the HUD are touched only when the shown text changes, about once a second.
  if (txt == text) return;
  text = txt;
  UiFields::SetText(timerText.get(), text);
  if (UIManager::Instance) UIManager::Instance->DisplayTime(text);
  const bool red = !isNew && t < 30.f;
  textColor = red ? rt::Color(1, 0, 0, 1) : rt::Color(1, 1, 1, 1);
  pulsing = red;
  UiFields::SetColor(timerText.get(), "Text", textColor);
  if (animator) animator->SetEnabled(pulsing);
}

}  // namespace game
