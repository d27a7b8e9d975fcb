#pragma once

#include "app/options.h"

namespace app {

/// `delivery --scenario FILE`: 0 when every check held, 1 when one failed, 2 for a bad file.
int RunScenarioMain(const Options& options);

}  // namespace app
