#pragma once
// A value between two bounds, shown by a fill rectangle and a handle, dragged by the pointer.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_rect.h"

namespace rt {

/// Which way the value grows.
enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

/// A slider. The fill rectangle's anchors are set to cover 0..value of its parent, and the
/// handle's anchors to sit at the value, every frame before drawing. Pressing or dragging
/// sets the value from the pointer's place along the handle's (else the fill's) parent while
/// interactable.
class Slider final : public Selectable, public DragHandler, public InitializePotentialDragHandler {
  RT_INSPECTABLE(Slider)
 public:
  /// The rectangle stretched from the start to the value (may be empty).
  Ref<UiRect> fillRect;
  /// The rectangle placed at the value (may be empty).
  Ref<UiRect> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  /// The bounds; swapped bounds run the slider backwards, equal ones pin the value.
  float minValue = 0;
  float maxValue = 1;
  /// Values round to whole numbers.
  bool wholeNumbers = false;
  /// Written directly it is clamped (and rounded) when drawn, without onValueChanged; use
  /// SetValue to notify.
  float value = 0;
  /// Raised by SetValue and the pointer with the new value, when it changed.
  Event<float> onValueChanged;

  /// Clamps to [minValue, maxValue] (rounds with wholeNumbers), then notifies on a change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// The value as 0..1 between the bounds (0 when they coincide).
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  /// Clamps `value` and moves the fill and handle anchors to it.
  void UpdateVisuals() override;
  /// Jump to and follow the pointer while interactable.
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  /// Drags start at once, without the threshold.
  void OnInitializePotentialDrag(PointerEventData& e) override;

 private:
  float Clamped(float v) const;
  void FollowPointer(const PointerEventData& e);
};

}  // namespace rt
