#pragma once
// The inspector's JSON value, complete: for the code that builds or reads JSON itself
// (scenarios, reports, paths, custom value handlers). The many files that only register fields
// see json_fwd.h and the accessors of json_access.h, so the JSON library stays out of them.

#include <nlohmann/json.hpp>

#include "engine/inspect/json_fwd.h"

namespace rt::inspect {

/// A float as the JSON number with the same shortest text ("0.1", not 0.10000000149...).
Json FloatToJson(float f);

}  // namespace rt::inspect
