/*
 * Keeps a number between two bounds in step with a fill, a handle and the pointer. A pointer
 * position becomes a fraction of the track, then a value through SetNormalizedValue and SetValue,
 * which redraws and notifies. In the other direction UpdateVisuals turns the value back into a
 * fraction and writes it as anchors. Both directions apply the same flip for reversed sliders, so
 * the handle lands under the pointer.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/inspect/inspector.h"

namespace rt {

RT_INSPECT(Slider) {
  i.Base<Selectable>();
  RT_FIELDS(i, fillRect, handleRect, direction, minValue, maxValue, wholeNumbers, value);
  RT_OPS(i, SetValue, SetValueWithoutNotify, normalizedValue, SetNormalizedValue);
}

float Slider::Clamped(float v) const {
  if (!std::isfinite(v)) v = minValue;
  // Swapped bounds are legal here, but std::clamp needs the lower one first. Infinite or NaN input
  // has already become minValue.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  const float next = Clamped(v);
  // An unchanged result ends here, so a drag that stays on one whole number raises no events.
  if (next == value) return;
  value = next;
  UpdateVisuals();
  // Raised last, so listeners find the value stored and the anchors moved.
  onValueChanged.Raise(value);
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamped(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.f;
  // Swapped bounds work because both differences change sign: 7.5 between 10 and 0 is -2.5 / -10 =
  // 0.25.
  return std::clamp((Clamped(value) - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float v) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(v, 0.f, 1.f));
}

void Slider::UpdateVisuals() {
  Selectable::UpdateVisuals();
  // Catches a value or bounds written directly since the last update, before the anchors are
  // derived from them.
  value = Clamped(value);
  const float n = normalizedValue();
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (UiRect* fill = fillRect.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // At n = 0.25 a normal fill spans 0 to 0.25, and a reversed one 0.75 to 1.
    if (reversed) {
      set(lo, 1.f - n);
    } else {
      set(hi, n);
    }
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (UiRect* handle = handleRect.get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // Both anchors meet at this point along the slider's axis and span the parent across it.
    const float at = reversed ? 1.f - n : n;
    set(lo, at);
    set(hi, at);
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

void Slider::FollowPointer(const PointerEventData& e) {
  // The track is the handle's (else the fill's) parent rectangle.
  const UiRect* track = nullptr;
  for (const Ref<UiRect>* part : {&handleRect, &fillRect}) {
    if (const UiRect* r = part->get()) {
      if (const Transform* p = r->transform().parent()) {
        track = p->object().Get<UiRect>();
      }
      if (track) break;
    }
  }
  // Neither part has a parent with a rectangle, so the slider's own serves as the track.
  if (!track) track = object().Get<UiRect>();
  Vector2 local;
  if (!track || !track->ScreenPointToLocal(e.position, local)) return;
  const UiBox r = track->rect();
  const bool vertical =
      direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const float span = vertical ? r.height : r.width;
  if (!(span > 0)) return;
  // On a track from -50 with width 200, a local x of 0 gives 0.25, or 0.75 once reversed.
  // Positions beyond the ends are clamped by SetNormalizedValue.
  float n = vertical ? (local.y - r.y) / span : (local.x - r.x) / span;
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
    n = 1.f - n;
  }
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // The base records the press first, whether or not the value may follow.
  Selectable::OnPointerDown(e);
  if (IsLive() && IsInteractable()) FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsLive() && IsInteractable()) FollowPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
  e.useDragThreshold = false;
}

}  // namespace rt
