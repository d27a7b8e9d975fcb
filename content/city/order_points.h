#pragma once
// The restaurants' counters and the customers' doors as scene objects, each with its
// character, trigger, highlight, minimap marker and (restaurants) cooking bar, handed to the
// order loop paired by index.

#include "content/city/city_layout.h"
#include "engine/core/scene.h"
#include "game/orders/order_manager.h"

namespace content {

class OrderPoints {
 public:
  /// Layer of the minimap markers (only the minimap camera draws it).
  static constexpr int kMinimapLayer = 14;
  /// Radius of a point's trigger sphere, metres.
  static constexpr float kTriggerRadius = 2.5f;

  /// Builds "Pickup i" (restaurant i) and "Dropoff k" (door k) under `parent`, hidden, and
  /// fills the manager's pair lists: pair k = (restaurant pairing[k], door k).
  static void Build(const CityLayout& city, rt::Transform& parent, game::OrderManager& manager);
  /// A standing figure for a point character, feet at its origin, facing +z.
  static rt::SceneObject& Figure(const std::string& name, rt::Transform& parent, rt::Color clothes,
                                 bool cook);
};

}  // namespace content
