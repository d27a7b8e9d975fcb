#pragma once
// The route and the minimap: the route component on the rider with its two lines (one the
// minimap camera sees, one on the street), the top-down camera drawing into a picture in the
// HUD's corner, the home and gas-station pins, and the route toggle button.

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_rect.h"
#include "game/orders/gps_path.h"
#include "game/orders/minimap_camera.h"
#include "game/orders/order_manager.h"
#include "game/ui/ui_manager.h"

namespace content {

struct CityMinimapParts {
  game::GpsPath* gps = nullptr;
  game::MinimapCamera* camera = nullptr;
  rt::Camera* view = nullptr;
  /// The picture in the HUD.
  rt::UiRect* picture = nullptr;
};

class CityMinimap {
 public:
  /// Layer the minimap alone draws (the route's minimap line and the pins).
  static constexpr int kLayer = 14;
  /// Pixels of the minimap picture.
  static constexpr int kTextureSize = 256;
  /// HUD units of the minimap on screen, and its place from the top-right corner (left of the
  /// clock and the fuel gauge).
  static constexpr float kSize = 170;
  static constexpr rt::Vector2 kPosition{-260, -120};

  /// Builds it all for `rider` and wires `ui` and `orders` to it; `orders` may be null.
  static CityMinimapParts Build(game::UIManager& ui, game::OrderManager* orders,
                                rt::SceneObject& hud, rt::Transform& rider);
  /// The culling mask of a view that must not show the minimap's own drawings.
  static int WorldViewMask() { return ~(1 << kLayer); }
};

}  // namespace content
