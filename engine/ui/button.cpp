#include "engine/ui/button.h"

namespace rt {

RT_INSPECT(Button) {
  i.Base<Selectable>();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace rt
