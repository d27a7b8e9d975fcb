#pragma once
// The inspector's JSON value, declared only: enough to pass it around by reference. Code that
// builds or reads JSON itself includes json_value.h; registering fields never does.

#include <nlohmann/json_fwd.hpp>

namespace rt::inspect {

/// Values cross the inspector as JSON; objects keep their members in the order they were added.
using Json = nlohmann::ordered_json;

}  // namespace rt::inspect
