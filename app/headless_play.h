#pragma once

#include "app/options.h"

namespace app {

/// Plays the game without a window for `options.days` game days, with a progress line.
int RunHeadlessPlay(const Options& options);

}  // namespace app
