#include "game/ui/toggle_switch.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"

namespace game {

RT_INSPECT(ToggleSwitch) {
  RT_FIELDS(i, sliderValue, CurrentValue, _previousValue, _slider, animationDuration);
  RT_OPS(i, SetState, ToggleByGroupManager, Toggle);
}

void ToggleSwitch::OnCreate() {
  if (!_slider) _slider = object().Get<rt::Slider>();
  if (!_slider) {
    rt::Log::Info("No slider found!");
    return;
  }
  // The track only shows the knob; it must not look greyed out for taking no input.
  _slider->interactable = false;
  _slider->transition = rt::Transition::None;
  _slider->colors.disabledColor = {1, 1, 1, 1};
  // A state set before the switch first showed (its panel hidden) reaches the knob now.
  SetKnob(sliderValue);
}

void ToggleSwitch::SetKnob(float value) {
  sliderValue = value;
  if (_slider) {
    _slider->SetValueWithoutNotify(value);
    _slider->UpdateVisuals();
  }
}

void ToggleSwitch::SetState(bool isOn) {
  CurrentValue = _previousValue = isOn;
  SetKnob(isOn ? 1.f : 0.f);
}

void ToggleSwitch::OnPointerClick(rt::PointerEventData&) {
  Toggle();
}

void ToggleSwitch::Toggle() {
  Change(!CurrentValue);
}

void ToggleSwitch::ToggleByGroupManager(bool isOn) {
  Change(isOn);
}

void ToggleSwitch::Change(bool isOn) {
  _previousValue = CurrentValue;
  CurrentValue = isOn;
  if (CurrentValue != _previousValue) {
    if (CurrentValue) {
      onToggleOn.Raise();
    } else {
      onToggleOff.Raise();
    }
  }
  if (animation_) StopRoutine(animation_);
  animation_ = StartRoutine(AnimateSlider());
}

rt::Routine ToggleSwitch::AnimateSlider() {
  const float start = _slider ? _slider->value : sliderValue;
  const float end = CurrentValue ? 1.f : 0.f;
  if (animationDuration <= 0) {
    SetKnob(end);
    co_return;
  }
  // Real frame time: the switch is also used from the pause menu, where game time stands still.
  float t = 0;
  while (t < animationDuration) {
    t += rt::Time::realFrameDelta();
    const float k = rt::scalar::Clamp(rt::EaseValue(slideEase, t / animationDuration), 0.f, 1.f);
    SetKnob(start + k * (end - start));
    if (t >= animationDuration) break;
    co_await rt::NextFrame{};
  }
  SetKnob(end);
}

}  // namespace game
