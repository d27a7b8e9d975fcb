#pragma once
// An on/off switch.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace rt {

/// Flips `isOn` on a click while interactable. `graphic` (the check mark) shows only while on.
class Toggle final : public Selectable, public PointerClickHandler {
  RT_INSPECTABLE(Toggle)
 public:
  /// Written directly it changes without onValueChanged; use SetIsOn to notify.
  bool isOn = true;
  /// The check mark: drawn only while on (may be empty).
  Ref<Graphic> graphic;
  /// Raised by SetIsOn and clicks with the new state, when it changed.
  Event<bool> onValueChanged;

  /// Sets the state and notifies when it changed.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  /// Tints like any control and shows `graphic` only while on.
  void UpdateVisuals() override;
  /// Flips the state when active and interactable.
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace rt
