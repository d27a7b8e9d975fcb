#pragma once
// Enlarges a full-screen background on screens taller (relative to their width) than 16:9, so
// the picture still covers them.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace game {

class ScalerBG : public rt::Component {
  RT_INSPECTABLE(ScalerBG)
 public:
  void OnStart() override;
  /// The scale a screen of `width` x `height` pixels needs: (height / width) / 0.5625, or 1
  /// when that is not above 1 (also for an empty screen).
  static float ScaleFor(int width, int height);
};

}  // namespace game
