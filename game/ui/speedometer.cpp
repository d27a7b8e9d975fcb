/*
 * Polls the current bike's controller each frame, converts its speed to whole km/h and keeps both
 * number and text, a missing bike or controller counting as 0.
 */
#include "game/ui/speedometer.h"

#include <cmath>
#include <numbers>

#include "engine/inspect/inspector.h"
#include "game/vehicle/current_bike.h"
#include "game/vehicle/ul_motor_cycle_controller.h"

namespace game {

RT_INSPECT(Speedometer) {
  RT_FIELDS(i, label, kmh, shown);
}

int Speedometer::KmhOf(float currentSpeed) {
  // lround has no meaningful result for NaN or infinity, so such a speed reads 0.
  if (!std::isfinite(currentSpeed)) return 0;
  const float metresPerSecond = std::fabs(currentSpeed) / std::numbers::pi_v<float>;
  return static_cast<int>(std::lround(metresPerSecond * 3.6f));
}

std::string Speedometer::SpeedText(int kmh) {
  return std::to_string(kmh) + " km/h";
}

void Speedometer::OnFrame() {
  const CurrentBike* bike = CurrentBike::Instance;
  const UL_MotorCycleController* controller = bike ? bike->controller.get() : nullptr;
  const int now = controller ? KmhOf(controller->CurrentSpeed) : 0;
  // kmh starts at 0, so the empty text is what lets the first "0 km/h" through.
  if (now == kmh && !shown.empty()) return;
  kmh = now;
  shown = SpeedText(kmh);
  if (label) label->text = shown;
}

}  // namespace game
