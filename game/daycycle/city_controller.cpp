#include "game/daycycle/city_controller.h"

namespace game {

cityController* cityController::instance = nullptr;

RT_INSPECT(cityController) {
  RT_STATICS(i, instance);
  RT_FIELDS(i, canTime);
}

void cityController::OnCreate() {
  instance = this;
}

void cityController::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

}  // namespace game
