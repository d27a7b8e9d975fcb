/*
 * Keeps the steering choice, 0 or 1, the same in the stored preference, the scrolled strip and the
 * HUD. SetDefault reads the stored value and places the strip at once, while the arrows change the
 * index and leave the rest to Apply.
 */
#include "game/ui/ui_setting_control.h"

#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "game/ui/ui_manager.h"

namespace game {

RT_INSPECT(UISettingControl) {
  RT_FIELDS(i, rectItemScroll, indexControl);
  RT_OPS(i, SetDefault, ButtonLeft, ButtonRight);
}

void UISettingControl::OnStart() {
  SetDefault();
}

void UISettingControl::SetDefault() {
  indexControl = rt::Prefs::GetInt("SteeringType", 1);
  // Item 0 puts the strip at x = -88 and item 1 at -264.
  if (rectItemScroll) rectItemScroll->anchoredPosition.x = StripX(indexControl);
}

// With two items both arrows simply switch between them.
void UISettingControl::ButtonLeft() {
  --indexControl;
  if (indexControl < 0) indexControl = 1;
  Apply();
}

void UISettingControl::ButtonRight() {
  ++indexControl;
  if (indexControl > 1) indexControl = 0;
  Apply();
}

void UISettingControl::Apply() {
  if (rectItemScroll) {
    // The tween runs on after Apply returns, so its callbacks hold the strip itself and test it on
    // each call.
    rt::Ref<rt::UiRect> strip = rectItemScroll;
    rt::tween::To([strip] { return strip ? strip->anchoredPosition.x : 0.f; },
                  [strip](float x) {
                    if (strip) strip->anchoredPosition.x = x;
                  },
                  StripX(indexControl), 0.3f)
        .SetTarget(strip.get())
        .InRealTime();
  }
  rt::Prefs::SetInt("SteeringType", indexControl);
  if (UIManager::Instance) UIManager::Instance->SwitchBikeControl(indexControl == 1);
}

}  // namespace game
