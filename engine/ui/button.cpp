/*
 * Reuses Selectable's inspection and drops clicks while the button isn't live or interactable.
 */
#include "engine/ui/button.h"
#include "engine/inspect/inspector.h"

namespace rt {

RT_INSPECT(Button) {
  i.Base<Selectable>();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsLive() || !IsInteractable()) return;
  onClick.Raise();
}

}  // namespace rt
