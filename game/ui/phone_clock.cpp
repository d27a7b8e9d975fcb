#include "game/ui/phone_clock.h"

#include <cmath>
#include <cstdio>

#include "game/daycycle/city_controller.h"

namespace game {

RT_INSPECT(PhoneClock) {
  RT_FIELDS(i, labels, shown);
}

std::string PhoneClock::ClockText(float hour) {
  if (!std::isfinite(hour)) hour = 0;
  const int minutes = static_cast<int>(std::floor(hour * 60.f));
  const int wrapped = ((minutes % (24 * 60)) + 24 * 60) % (24 * 60);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", wrapped / 60, wrapped % 60);
  return text;
}

void PhoneClock::OnFrame() {
  // The phones tell the city's time, the same clock the HUD shows; without a city clock (a
  // bike alone in a test scene) the labels keep what they show rather than invent an hour.
  const cityController* clock = cityController::instance;
  if (!clock) return;
  const std::string now = ClockText(clock->currentHour);
  if (now == shown) return;
  shown = now;
  for (const auto& label : labels) {
    if (label) label->text = shown;
  }
}

}  // namespace game
