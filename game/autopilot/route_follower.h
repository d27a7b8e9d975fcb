#pragma once
// The geometry the driver bot steers by: following a path of corners (pure pursuit), the
// speed a bike may carry into the next bend, the walking axes for a direction seen from the
// camera, and where to stand so the on-foot look ray finds the bike's bag.
//
// Everything here is plain arithmetic on the horizontal plane (y is ignored unless said
// otherwise), so it is the same on every run.

#include <optional>
#include <vector>

#include "engine/inspect/inspectable.h"
#include "engine/math/vector.h"

namespace game {

/// Walks along a path of corners: remembers the segment the follower is on and finds the
/// point `lookahead` metres further along the path.
class RouteFollower {
  RT_INSPECTABLE(RouteFollower)
 public:
  /// The path, start first; fewer than 2 corners make an empty route (finished at once).
  std::vector<rt::Vector3> corners;
  /// Index of the segment being followed (corners[segment] -> corners[segment + 1]).
  int segment = 0;

  /// Replaces the path and starts at its first segment.
  void Reset(std::vector<rt::Vector3> path);
  /// Moves `segment` past every segment whose end `position` has passed (projected), and
  /// returns the point `lookahead` metres (>= 0) beyond the projection of `position`, clamped
  /// to the last corner. An empty route returns `position`.
  rt::Vector3 Advance(rt::Vector3 position, float lookahead);
  /// Metres left along the path from the projection of `position` to the last corner.
  float Remaining(rt::Vector3 position) const;
  /// The sharpest turn (degrees, 0..180) at the corners within `within` metres ahead of
  /// `position`, and the metres to that corner (through `distance`); 0 when there is none.
  float NextTurn(rt::Vector3 position, float within, float* distance) const;
  /// The last corner (the position given to an empty route is not kept: {0,0,0}).
  rt::Vector3 End() const;
  bool Empty() const { return corners.size() < 2; }

 private:
  /// The projection of `position` on the current segment, as a 0..1 fraction.
  float Along(rt::Vector3 position) const;
};

/// Signed horizontal angle in degrees from `forward` to the direction from `from` to `to`:
/// positive to the right (clockwise seen from above), 0 when either direction is empty.
float SteerAngle(rt::Vector3 forward, rt::Vector3 from, rt::Vector3 to);

/// The fastest speed (m/s, never above `cruise`) that can still slow to `cornerSpeed` over
/// `cornerDistance` metres and to a stop over `stopDistance` metres, braking at `decel` m/s^2.
float SpeedTarget(float cruise, float cornerSpeed, float cornerDistance, float stopDistance,
                  float decel);

/// The on-foot walking axes ("Horizontal", "Vertical") that make the character walk along
/// the world direction `direction` (horizontal part only) at `amount` (0..1) of full speed,
/// when it walks relative to a camera looking along `cameraForward` with right `cameraRight`.
/// {0,0} for an empty direction; a camera looking straight down falls back to world axes.
rt::Vector2 WalkAxes(rt::Vector3 direction, rt::Vector3 cameraForward, rt::Vector3 cameraRight,
                     float amount);

/// Where the character at `standing` should stand so the camera's look ray (from `cameraPos`
/// along `cameraForward`, which moves with the character) passes through `bag`. Empty when the
/// camera does not look down (the ray never comes down to the bag's height).
std::optional<rt::Vector3> BagStandPoint(rt::Vector3 cameraPos, rt::Vector3 cameraForward,
                                         rt::Vector3 standing, rt::Vector3 bag);

}  // namespace game
