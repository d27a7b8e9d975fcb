#pragma once
// The working day in the city: the clock with its skies and light sets (sun by day, moon and
// street lamps by night), the house with its doors, bed and sleep scene, the gas station's
// trigger, the garage with its bikes, and their HUD screens (city_day_hud.cpp): the clock, the
// night, sleep, wake-up and summary screens, the fuel gauge and its popups, the shop and the
// rent popups.

#include "content/city/city_hud.h"
#include "content/city/city_layout.h"

namespace game {
class BikeChangeControl;
}  // namespace game

namespace content {

class CityDay {
 public:
  /// Builds the day's objects under `root` and wires them to the HUD, before the bike and the
  /// rider exist (the garage spawns the bike on start).
  static void Build(const CityLayout& city, rt::SceneObject& root, game::UIManager& ui,
                    game::OrderManager& orders, const CityHudParts& hud);
  /// Wires what needs the rider (the house's capsule), once he exists.
  static void WireRider(game::UIManager& ui);

 private:
  /// The HUD screens of the day (city_day_hud.cpp).
  static void BuildHud(game::UIManager& ui, rt::Transform& hud);
  static void BuildShopHud(game::UIManager& ui, rt::Transform& hud,
                           const game::OrderManager& orders, game::BikeChangeControl& garage);
};

}  // namespace content
