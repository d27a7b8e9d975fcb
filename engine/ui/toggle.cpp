/*
 * Keeps an on/off state and its check mark in step: clicks go through SetIsOn, which refreshes the
 * look before notifying.
 */
#include "engine/ui/toggle.h"
#include "engine/inspect/inspector.h"

namespace rt {

RT_INSPECT(Toggle) {
  i.Base<Selectable>();
  RT_FIELDS(i, isOn, graphic);
  RT_OPS(i, SetIsOn, SetIsOnWithoutNotify);
}

void Toggle::SetIsOn(bool on) {
  if (isOn == on) return;
  isOn = on;
  UpdateVisuals();
  onValueChanged.Raise(isOn);
}

// Refreshes even when the state is unchanged, so it also picks up a direct write to isOn.
void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  UpdateVisuals();
}

void Toggle::UpdateVisuals() {
  Selectable::UpdateVisuals();
  if (Graphic* g = graphic.get()) g->stateAlpha = isOn ? 1.f : 0.f;
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsLive() || !IsInteractable()) return;
  SetIsOn(!isOn);
}

}  // namespace rt
