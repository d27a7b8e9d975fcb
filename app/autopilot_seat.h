#pragma once
// Puts the driver bot in the city once it runs, for every kind of run that asked for it
// (headless, windowed, screenshots), so the player can watch it ride.

#include "engine/core/object.h"
#include "game/autopilot/autopilot.h"

namespace app {

/// Creates the "Autopilot" object the first time the city scene is active and `bot` is empty;
/// returns the bot (empty while the city is not running).
rt::Ref<game::Autopilot> SeatAutopilotInCity(rt::Ref<game::Autopilot> bot);

}  // namespace app
