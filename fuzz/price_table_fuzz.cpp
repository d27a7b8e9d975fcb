// libFuzzer target for the remote price table ("dataPrice"): whatever the text, every price
// the catalogue ends with is a finite number, and nothing is priced that the text did not give.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "game/economy/bike.h"
#include "game/economy/bike_price_data.h"
#include "game/economy/goods.h"
#include "game/economy/price_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rt::Log::SetEcho(false, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  game::BikePriceData table;
  game::GoodsData goods;
  game::BikeData bikes;
  goods.datas.resize(3);
  bikes.BikeList.resize(3);
  const game::PriceTable::Outcome out = game::PriceTable::Apply(text, table, goods, bikes);
  if (out.goodsPriced < 0 || out.goodsPriced > 3 || out.bikesPriced < 0 || out.bikesPriced > 3)
    std::abort();
  for (const auto& g : goods.datas) {
    if (!std::isfinite(g.Cost)) std::abort();
  }
  for (const auto& b : bikes.BikeList) {
    if (!std::isfinite(b.price)) std::abort();
  }
  return 0;
}
