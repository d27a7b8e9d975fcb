/*
 * Scales the object once at start, from the screen size at that moment.
 */
#include "game/ui/scaler_bg.h"

#include "engine/render/screen.h"

namespace game {

RT_INSPECT(ScalerBG) {
  (void)i;
}

float ScalerBG::ScaleFor(int width, int height) {
  if (width <= 0 || height <= 0) return 1.f;
  // 1024 x 768 gives 0.75 / 0.5625 = 1.33; 1920 x 1080 gives exactly 1.
  const float x = (static_cast<float>(height) / static_cast<float>(width)) / 0.5625f;
  return x > 1.f ? x : 1.f;
}

void ScalerBG::OnStart() {
  const float x = ScaleFor(rt::Screen::width(), rt::Screen::height());
  if (x > 1.f) transform().SetLocalScale({x, x, 1});
}

}  // namespace game
