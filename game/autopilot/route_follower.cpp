/*
 * Turns a path of corners and the current pose into an aim point, distances, a turn angle, a speed
 * and walking axes. Reset loads a path, and Advance is the method that then moves the segment
 * forward; Remaining and NextTurn measure from the segment it left. The free functions keep no
 * state.
 */
#include "game/autopilot/route_follower.h"
#include "engine/inspect/inspector.h"

#include <algorithm>
#include <cmath>

namespace game {

RT_INSPECT(RouteFollower) {
  RT_FIELDS(i, corners, segment);
  RT_OPS(i, Remaining, End, Empty);
}

namespace {

rt::Vector3 Flat(rt::Vector3 v) {
  return {v.x, 0, v.z};
}

float FlatDistance(rt::Vector3 a, rt::Vector3 b) {
  return Flat(a - b).Magnitude();
}

}  // namespace

void RouteFollower::Reset(std::vector<rt::Vector3> path) {
  corners = std::move(path);
  segment = 0;
}

rt::Vector3 RouteFollower::End() const {
  return corners.empty() ? rt::Vector3{} : corners.back();
}

// Indexes the corner after the segment unchecked, so callers first rule out an empty route. From
// (0,0,0) to (0,0,10), position (3,0,4) gives 40 / 100 = 0.4.
float RouteFollower::Along(rt::Vector3 position) const {
  const rt::Vector3 a = corners[static_cast<size_t>(segment)];
  const rt::Vector3 b = corners[static_cast<size_t>(segment) + 1];
  const rt::Vector3 ab = Flat(b - a);
  const float len2 = ab.SqrMagnitude();
  // A segment of no length reads as finished, which avoids dividing by zero and lets Advance step
  // over duplicate corners.
  if (len2 < 1e-6f) return 1.f;
  return std::clamp(rt::Vector3::Dot(Flat(position - a), ab) / len2, 0.f, 1.f);
}

rt::Vector3 RouteFollower::Advance(rt::Vector3 position, float lookahead) {
  if (Empty()) return position;
  const int last = static_cast<int>(corners.size()) - 2;
  segment = std::clamp(segment, 0, last);
  // A segment counts as done once the projection reaches its end, or once the next segment is
  // the closer one (cutting a corner must not leave the follower on the old leg).
  while (segment < last) {
    const rt::Vector3 end = corners[static_cast<size_t>(segment) + 1];
    const bool passed = Along(position) >= 1.f;
    // Being within 1.5 m of the corner is enough, even when the projection has not reached it. The
    // last segment is never left, so segment + 1 stays a valid corner.
    const bool near = FlatDistance(position, end) < 1.5f;
    if (!passed && !near) break;
    ++segment;
  }
  const rt::Vector3 a = corners[static_cast<size_t>(segment)];
  const rt::Vector3 b = corners[static_cast<size_t>(segment) + 1];
  rt::Vector3 point = a + (b - a) * Along(position);
  // Spends the lookahead leg by leg. With corners (0,0,0), (0,0,10), (10,0,10), position (1,0,8)
  // projects to (0,0,8); a lookahead of 5 uses 2 m to the corner and the other 3 m on the next
  // leg, giving (3,0,10).
  float left = std::max(0.f, lookahead);
  for (size_t next = static_cast<size_t>(segment) + 1; next < corners.size(); ++next) {
    const float d = FlatDistance(point, corners[next]);
    if (d >= left) return point + (corners[next] - point) * (d > 1e-6f ? left / d : 0.f);
    left -= d;
    point = corners[next];
  }
  return corners.back();
}

float RouteFollower::Remaining(rt::Vector3 position) const {
  if (Empty()) return 0;
  const size_t s =
      static_cast<size_t>(std::clamp(segment, 0, static_cast<int>(corners.size()) - 2));
  const rt::Vector3 a = corners[s];
  const rt::Vector3 b = corners[s + 1];
  // The rest of the current segment comes first, then the whole length of each later one.
  float total = FlatDistance(a + (b - a) * Along(position), b);
  for (size_t i = s + 1; i + 1 < corners.size(); ++i)
    total += FlatDistance(corners[i], corners[i + 1]);
  return total;
}

float RouteFollower::NextTurn(rt::Vector3 position, float within, float* distance) const {
  if (distance) *distance = 0;
  if (Empty()) return 0;
  const size_t s =
      static_cast<size_t>(std::clamp(segment, 0, static_cast<int>(corners.size()) - 2));
  rt::Vector3 point = corners[s] + (corners[s + 1] - corners[s]) * Along(position);
  float travelled = 0;
  float sharpest = 0;
  // The final corner is left out because no leg leaves it, so the end of the route never counts as
  // a turn.
  for (size_t c = s + 1; c + 1 < corners.size(); ++c) {
    travelled += FlatDistance(point, corners[c]);
    point = corners[c];
    if (travelled > within) break;
    const rt::Vector3 in = Flat(corners[c] - corners[c - 1]);
    const rt::Vector3 out = Flat(corners[c + 1] - corners[c]);
    if (in.SqrMagnitude() < 1e-6f || out.SqrMagnitude() < 1e-6f) continue;
    const float turn = rt::Vector3::Angle(in, out);
    // The strict comparison keeps the nearest of equally sharp turns: 90 degree bends at 10 m and
    // 30 m report 10.
    if (turn > sharpest) {
      sharpest = turn;
      if (distance) *distance = travelled;
    }
  }
  return sharpest;
}

float SteerAngle(rt::Vector3 forward, rt::Vector3 from, rt::Vector3 to) {
  const rt::Vector3 f = Flat(forward);
  const rt::Vector3 d = Flat(to - from);
  if (f.SqrMagnitude() < 1e-8f || d.SqrMagnitude() < 1e-8f) return 0;
  // Seen from above with +z forward, +x is to the right.
  const float cross = f.z * d.x - f.x * d.z;
  const float dot = f.x * d.x + f.z * d.z;
  // Converts radians to degrees. Facing +z with the target due +x, cross is positive and dot is 0,
  // giving 90.
  return std::atan2(cross, dot) * 57.2957795f;
}

float SpeedTarget(float cruise, float cornerSpeed, float cornerDistance, float stopDistance,
                  float decel) {
  // The floor keeps the braking rate positive when a caller passes zero or less.
  const float a = std::max(0.1f, decel);
  // Uses v² = u² + 2ad. With a corner speed of 5, 20 m to go and a deceleration of 3, sqrt(25 +
  // 120) is about 12, which beats a cruise of 15.
  const float corner = std::sqrt(cornerSpeed * cornerSpeed + 2 * a * std::max(0.f, cornerDistance));
  const float stop = std::sqrt(2 * a * std::max(0.f, stopDistance));
  return std::max(0.f, std::min({cruise, corner, stop}));
}

rt::Vector2 WalkAxes(rt::Vector3 direction, rt::Vector3 cameraForward, rt::Vector3 cameraRight,
                     float amount) {
  rt::Vector3 d = Flat(direction);
  if (d.SqrMagnitude() < 1e-8f) return {0, 0};
  d = d.Normalized();
  rt::Vector3 f = Flat(cameraForward);
  rt::Vector3 r = Flat(cameraRight);
  if (f.SqrMagnitude() < 1e-6f || r.SqrMagnitude() < 1e-6f) {
    f = rt::Vector3::Forward();
    r = rt::Vector3::Right();
  }
  f = f.Normalized();
  r = r.Normalized();
  // The character walks along forward * V + right * H: solve that 2x2 system for the axes.
  const float det = f.x * r.z - f.z * r.x;
  rt::Vector2 axes;
  // Forward and right are nearly parallel on the ground here, so the system has no stable solution
  // and plain projections stand in.
  if (std::fabs(det) < 1e-4f) {
    axes = {rt::Vector3::Dot(d, r), rt::Vector3::Dot(d, f)};
  } else {
    axes = {(f.x * d.z - f.z * d.x) / det, (d.x * r.z - d.z * r.x) / det};
  }
  const float longest = std::max(std::fabs(axes.x), std::fabs(axes.y));
  if (longest < 1e-6f) return {0, 0};
  // Scales the larger axis, not the vector's length, to the amount. With forward +z and right +x,
  // direction (1,0,1) at 0.5 gives {0.5, 0.5}.
  const float scale = std::clamp(amount, 0.f, 1.f) / longest;
  return {axes.x * scale, axes.y * scale};
}

std::optional<rt::Vector3> BagStandPoint(rt::Vector3 cameraPos, rt::Vector3 cameraForward,
                                         rt::Vector3 standing, rt::Vector3 bag) {
  // A level or rising look has no useful crossing, and this also keeps the division below away
  // from zero.
  if (cameraForward.y > -0.05f) return std::nullopt;
  // The point of the look ray at the bag's height, and the step that brings it onto the bag;
  // the ray moves with the character, so the character takes the same step.
  const float s = (bag.y - cameraPos.y) / cameraForward.y;
  // The ray points down here, so a negative s means the bag is above the camera.
  if (s < 0) return std::nullopt;
  const rt::Vector3 onRay = cameraPos + cameraForward * s;
  // If the ray meets the bag's height at (0,0.6,1) and the bag is at (1,0.6,3), the step is
  // (1,0,2). The standing height is kept.
  const rt::Vector3 step = Flat(bag - onRay);
  return standing + step;
}

}  // namespace game
