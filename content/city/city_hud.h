#pragma once
// The city's HUD: the canvas with the guide text, the countdown, the cash label and its
// pop-up, the on-screen phone with its order panels, notices, the satisfaction bar and the
// drop-off panel (city_hud.cpp), and the controls (city_hud_controls.cpp): the on-foot set, the
// riding sets, the grab button, the phone and camera buttons, the help overlay and the pause
// menu, wired to the UIManager, the order loop and the input components.

#include "engine/core/scene.h"
#include "game/orders/order_manager.h"
#include "game/ui/ui_manager.h"

namespace game {
class FixedJoystick;
class HudShortcuts;
}  // namespace game

namespace content {

/// What the rest of the scene wires to the HUD once the rider exists.
struct CityHudParts {
  rt::SceneObject* hud = nullptr;
  game::FixedJoystick* joystick = nullptr;
  rt::SceneObject* interactButton = nullptr;
  game::HudShortcuts* shortcuts = nullptr;
};

class CityHud {
 public:
  /// Builds "HUD" (with "EventSystem") and wires `ui`, `orders` and `money` to its widgets.
  static CityHudParts Build(game::UIManager& ui, game::OrderManager& orders, game::Money& money);

 private:
  /// The controls, notices, help overlay and pause menu on `hud`.
  static void BuildControls(game::UIManager& ui, rt::SceneObject& hud, CityHudParts& parts);
  static void BuildNotices(game::UIManager& ui, rt::Transform& hud);
  static void BuildMenus(rt::Transform& hud, game::HudShortcuts& shortcuts);
};

}  // namespace content
