#pragma once
// Pictures the HUD draws in code.

#include <memory>

#include "engine/render/texture.h"

namespace content::hud {

/// The grab button's picture: a green disc with an arrow up (get on) or an orange disc with an
/// arrow down (get off), 96 x 96 pixels.
std::shared_ptr<rt::Sprite> GrabPicture(bool getOn);

}  // namespace content::hud
