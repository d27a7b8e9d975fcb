#pragma once
// The animated on/off switch of the settings panel: a knob that slides along a slider track
// and fires its on or off events when the state changes.

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/inspect/inspector.h"
#include "engine/tween/ease.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/slider.h"

namespace game {

class ToggleSwitch : public rt::Component, public rt::PointerClickHandler {
  RT_INSPECTABLE(ToggleSwitch)
 public:
  /// The knob position now, 0 (off) .. 1 (on).
  float sliderValue = 0;
  bool CurrentValue = false;
  bool _previousValue = false;
  /// The track the knob slides along; only its value is used (it takes no input).
  rt::Ref<rt::Slider> _slider;
  float animationDuration = 0.5f;
  rt::Ease slideEase = rt::Ease::InOutSine;
  rt::Event<> onToggleOn;
  rt::Event<> onToggleOff;

  void OnCreate() override;
  void OnPointerClick(rt::PointerEventData& e) override;

  /// Sets the state at once, without the animation or the events.
  void SetState(bool isOn);
  /// Sets the state with the animation, and the events when it changed.
  void ToggleByGroupManager(bool isOn);
  /// A click: flips the state with the animation and the events.
  void Toggle();

 private:
  void Change(bool isOn);
  rt::Routine AnimateSlider();
  void SetKnob(float value);

  rt::RoutineHandle animation_{};
};

}  // namespace game
