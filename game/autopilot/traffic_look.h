#pragma once
// What the driver bot's look ahead makes of the traffic: each car or walker near the bike is
// carried forward at its own velocity for a few seconds, the bike along its heading at its
// speed, and the first moment they would touch decides how far the bike may still go (it
// brakes for that) or, for something standing across its way, which side it passes on.
//
// Plain arithmetic on the horizontal plane, so it is the same on every run.

#include <vector>

#include "engine/math/vector.h"

namespace game {

/// A car or a walker as the look ahead sees it.
struct Mover {
  rt::Vector3 position;
  /// Its heading (horizontal; its velocity's direction when it moves).
  rt::Vector3 forward;
  /// Metres per second along `forward`.
  float speed = 0;
  float halfLength = 0.4f;
  float halfWidth = 0.4f;
  /// A person on foot: only ridden round, never waited for (they step aside).
  bool walker = false;
};

/// The look ahead's verdict.
struct TrafficAhead {
  /// Metres the bike may still ride before it would touch something (1e9: clear).
  float gap = 1e9f;
  /// Steer round a standing obstacle: -1 to the left, +1 to the right, 0 none.
  float swerve = 0;
};

/// Looks `horizon` seconds ahead from a bike at `position` heading `forward` at `speed` m/s.
/// With `overtake` (the bike has waited behind a standing car), anything standing in the way is
/// ridden round instead of waited for.
TrafficAhead LookAhead(rt::Vector3 position, rt::Vector3 forward, float speed,
                       const std::vector<Mover>& movers, float horizon, bool overtake = false);

}  // namespace game
