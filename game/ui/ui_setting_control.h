#pragma once
// The settings panel's steering selector: a strip of two items (tilt, buttons) scrolled by the
// panel's arrows. The choice is stored in "SteeringType" and handed to the HUD at once.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/ui/ui_rect.h"

namespace game {

class UISettingControl : public rt::Component {
  RT_INSPECTABLE(UISettingControl)
 public:
  /// The horizontal strip with the two items, kItemWidth apart.
  rt::Ref<rt::UiRect> rectItemScroll;
  /// 0 tilt, 1 buttons.
  int indexControl = 1;

  static constexpr float kItemWidth = 176.f;

  void OnStart() override;
  void SetDefault();
  void ButtonLeft();
  void ButtonRight();
  /// Where the strip sits for item `index`.
  static float StripX(int index) { return -kItemWidth * static_cast<float>(index) - 88.f; }

 private:
  void Apply();
};

}  // namespace game
