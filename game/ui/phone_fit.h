#pragma once
// The on-screen phone keeps to what it shows: its glass is as tall as the status bar and the
// panel shown now, and its body follows, so no empty frame hangs below a short panel (and
// nothing under the phone is covered for nothing).

#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspectable.h"
#include "engine/ui/ui_rect.h"

namespace game {

class PhoneFit : public rt::Component {
  RT_INSPECTABLE(PhoneFit)
 public:
  /// The phone's body and its glass (anchored by their tops, so they shrink from below).
  rt::Ref<rt::UiRect> body;
  rt::Ref<rt::UiRect> screen;
  /// The panels on the glass, each with the height of what it shows (same order).
  std::vector<rt::Ref<rt::SceneObject>> panels;
  std::vector<float> heights;
  /// The status bar's height, and the body's frame round the glass (top and bottom together).
  float barHeight = 24;
  float frame = 26;
  /// Output: the glass's height now.
  float shownHeight = 0;

  void OnFrame() override;
  /// The glass's height for what is shown: the bar and the first active panel, if any.
  float WantedHeight() const;
};

}  // namespace game
