#pragma once
// Pictures of the minimap and the route toggle, drawn in code.

#include <memory>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace content::hud {

/// The route toggle's picture: a disc with a winding road, bright while the street line shows
/// (`showing`), grey and struck through while it is hidden. 64 x 64 pixels.
std::shared_ptr<rt::Sprite> RoutePicture(bool showing);
/// A map pin: a house (home) or a fuel drop (the gas station) on a disc of `color`, 64 x 64.
std::shared_ptr<rt::Sprite> MapIcon(bool house, rt::Color color);

}  // namespace content::hud
