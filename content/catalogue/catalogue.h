#pragma once
// The catalogue data assets, read from content/data/goods.json and bikes.json, with the goods'
// procedural models and pictures.

#include <memory>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/render/texture.h"
#include "game/economy/bike.h"
#include "game/economy/goods.h"

namespace content {

class Catalogue {
 public:
  /// The goods list; a missing or broken file gives a small built-in list (with an error line).
  static game::GoodsData LoadGoods();
  /// The bikes in garage order (bike i pairs with bike template i).
  static game::BikeData LoadBikes();
  /// The model template of a goods "Model" key ("burger_box", "pizza_box", "drink_cup", ...);
  /// an unknown key gives a plain parcel.
  static rt::Template GoodsModel(std::string_view key);
  /// A small generated picture for a goods "Spr" key, tinted after the goods.
  static std::shared_ptr<rt::Sprite> GoodsPicture(std::string_view key);
};

}  // namespace content
