#pragma once
// The city's HUD: the canvas with the guide text, the countdown, the cash label and its
// pop-up, the phone's order panels (on screen until the bike's phone takes them), notices,
// the satisfaction bar and the drop-off panel, wired to the UIManager and the order loop.

#include "engine/core/scene.h"
#include "game/orders/order_manager.h"
#include "game/ui/ui_manager.h"

namespace content {

class CityHud {
 public:
  /// Builds "HUD" (with "EventSystem") and wires `ui`, `orders` and `money` to its widgets.
  static void Build(game::UIManager& ui, game::OrderManager& orders, game::Money& money);
};

}  // namespace content
