/*
 * Exposes the goods list to the inspector, leaving out pictures and models.
 */
#include "game/economy/goods.h"
#include "engine/inspect/inspector.h"

namespace game {

RT_INSPECT(Goods) {
  RT_FIELDS(i, Name, Cost);
}

RT_INSPECT(GoodsData) {
  RT_FIELDS(i, datas);
}

}  // namespace game
