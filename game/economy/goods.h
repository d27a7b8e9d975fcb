#pragma once
// The goods an order can carry: an authored list, whose costs the price table overwrites.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/inspect/inspectable.h"
#include "engine/render/texture.h"

namespace game {

/// One food item.
struct Goods {
  RT_INSPECTABLE(Goods)
 public:
  /// Shown on the phone card and on the drop-off panel.
  std::string Name;
  /// Base pay, in currency units, of an order carrying this item (before the tip).
  float Cost = 0;
  /// Picture on the phone card and the drop-off panel; null shows none.
  std::shared_ptr<rt::Sprite> Spr;
  /// The food model spawned at the restaurant; an empty build makes a bare object.
  rt::Template Model;
};

/// The goods list (a data asset): orders draw an index into `datas`.
struct GoodsData {
  RT_INSPECTABLE(GoodsData)
 public:
  std::vector<Goods> datas;
};

}  // namespace game
