#include "game/ui/phone_clock.h"

#include <cmath>
#include <cstdio>

#include "game/orders/order_calls.h"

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
  const std::string now = ClockText(OrderCalls::CurrentHour());
  if (now == shown) return;
  shown = now;
  for (const auto& label : labels) {
    if (label) label->text = shown;
  }
}

}  // namespace game
