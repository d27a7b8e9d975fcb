#pragma once
// A push button.

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace rt {

/// Raises onClick when a pointer goes down and comes up on it while it is interactable.
class Button final : public Selectable, public PointerClickHandler {
  RT_INSPECTABLE(Button)
 public:
  /// Listeners run in the order added, during input polling.
  Event<> onClick;

  /// Raises onClick when active and interactable.
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace rt
