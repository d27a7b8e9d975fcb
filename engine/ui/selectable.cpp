/*
 * Keeps the pointer state of interface controls and shows it as a tint on a graphic. Pointer
 * events just set flags; the state is derived from them when asked for, and UpdateVisuals turns it
 * into a colour. Controls enter a shared registry when enabled and leave it when disabled, and
 * RefreshSelectables walks that registry to update the live ones.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/inspect/inspector.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_layout.h"

namespace rt {

RT_INSPECT(ColorBlock) {
  RT_FIELDS(i, normalColor, highlightedColor, pressedColor, disabledColor, colorMultiplier);
}

RT_INSPECT(Selectable) {
  RT_FIELDS(i, interactable, transition, colors, targetGraphic);
  RT_OPS(i, IsInteractable, currentState);
}

namespace {
std::vector<Ref<Selectable>>& Registry() {
  static std::vector<Ref<Selectable>> all;
  return all;
}
}  // namespace

bool Selectable::IsInteractable() const {
  return interactable && UiGroup::AllowsInteraction(object());
}

// The order of the tests is the precedence: Disabled hides Pressed, which hides Highlighted. A
// pressed control stays Pressed when the pointer slides off, until the release.
SelectionState Selectable::currentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_) return SelectionState::Pressed;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::UpdateVisuals() {
  Graphic* g = targetGraphic.get();
  if (!g || transition != Transition::ColorTint) return;
  Color tint = colors.normalColor;
  switch (currentState()) {
    case SelectionState::Highlighted:
      tint = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      tint = colors.pressedColor;
      break;
    case SelectionState::Disabled:
      tint = colors.disabledColor;
      break;
    case SelectionState::Normal:
      break;
  }
  // A negative multiplier counts as 0. A channel of 0.5 becomes 0.75 at 1.5 and is capped at 1
  // from 2 upwards.
  const float k = std::max(0.f, colors.colorMultiplier);
  g->stateTint = {std::min(1.f, tint.r * k), std::min(1.f, tint.g * k), std::min(1.f, tint.b * k),
                  std::min(1.f, tint.a * k)};
}

void Selectable::OnCreate() {
  if (!targetGraphic) targetGraphic = object().Get<Graphic>();
}

void Selectable::OnEnabled() {
  auto& all = Registry();
  // Dead references are dropped first, and the search then keeps a control from being listed
  // twice.
  std::erase_if(all, [](const Ref<Selectable>& s) { return !s; });
  if (std::find(all.begin(), all.end(), Ref<Selectable>(this)) == all.end()) all.push_back(this);
}

void Selectable::OnDisabled() {
  std::erase_if(Registry(), [this](const Ref<Selectable>& s) { return !s || s.get() == this; });
  // A release or exit may not reach a disabled control, so flags left set could bring it back
  // looking pressed.
  isPointerDown_ = false;
  isPointerInside_ = false;
  if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint) {
    // The tint multiplies the graphic's colour, so white leaves that colour as it was.
    g->stateTint = Color::White();
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  // Recorded even while not interactable, so a control enabled for interaction under a held
  // pointer shows Pressed.
  isPointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
  isPointerDown_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
}

// Returns a separate list, so a control that enables or disables others during a walk does not
// disturb the iteration.
std::vector<Selectable*> Selectable::All() {
  std::vector<Selectable*> out;
  for (const Ref<Selectable>& s : Registry()) {
    if (s && s->IsLive()) out.push_back(s.get());
  }
  return out;
}

namespace ui_detail {
void RefreshSelectables() {
  for (Selectable* s : Selectable::All()) s->UpdateVisuals();
}
}  // namespace ui_detail

}  // namespace rt
