#pragma once
// The HUD's own pictures: the four mood faces (angry, unhappy, happy, delighted) that the
// satisfaction bar and the rating panel show, and the icons for fuel, cash, the clock, day and
// night. Painted once at start, 96 x 96 pixels each.

#include <memory>

#include "engine/render/texture.h"

namespace content::pictures {

enum class HudIcon { Fuel = 0, Cash = 1, Clock = 2, Day = 3, Night = 4 };

/// Mood face `level`: 0 angry, 1 unhappy, 2 happy, 3 delighted (clamped into that range).
std::shared_ptr<rt::Sprite> MoodFace(int level);
std::shared_ptr<rt::Sprite> Icon(HudIcon icon);

}  // namespace content::pictures
