#pragma once
// Pictures of the goods the restaurants cook: a burger, a pizza, a soda... painted at start.
// The phone's order card, the drop-off panel and the restaurants' signs all use them.

#include <memory>
#include <string_view>

#include "content/pictures/painter.h"

namespace content::pictures {

/// Paints goods `key` (a picture key such as "goods_pizza" or a model key such as
/// "pizza_box") over the painter's square region; an unknown key gets a closed takeaway box.
void PaintGoods(Painter& p, std::string_view key);
/// The picture of goods `key`, 128 x 128 pixels, made once per key.
std::shared_ptr<rt::Sprite> GoodsSprite(std::string_view key);

}  // namespace content::pictures
