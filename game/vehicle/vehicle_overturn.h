#pragma once
// The shared "overturned" test of the vehicle retirement components.

#include "engine/core/transform.h"

namespace game {

/// Upside down, on its side (up within about 7.18 degrees of horizontal), or rolled past
/// about 55.59 degrees (right axis within about 34.41 degrees of vertical).
bool IsOverturned(const rt::Transform& vehicle);

}  // namespace game
