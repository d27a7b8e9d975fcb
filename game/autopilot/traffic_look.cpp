#include "game/autopilot/traffic_look.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Half the bike's length and width, with some room to spare.
constexpr float kBikeHalfLength = 1.1f;
constexpr float kBikeHalfWidth = 0.6f;
// Seconds between two looks along the predicted paths.
constexpr float kStep = 0.1f;
// Below this a mover counts as standing.
constexpr float kStanding = 1.f;
// Metres ahead within which a standing obstacle across the way is ridden round.
constexpr float kSwerveRange = 20.f;

rt::Vector3 Flat(rt::Vector3 v) {
  return {v.x, 0, v.z};
}

rt::Vector3 Direction(rt::Vector3 v) {
  const rt::Vector3 f = Flat(v);
  return f.SqrMagnitude() < 1e-8f ? rt::Vector3{0, 0, 1} : f.Normalized();
}

}  // namespace

TrafficAhead LookAhead(rt::Vector3 position, rt::Vector3 forward, float speed,
                       const std::vector<Mover>& movers, float horizon, bool overtake) {
  TrafficAhead out;
  const rt::Vector3 fwd = Direction(forward);
  const rt::Vector3 right{fwd.z, 0, -fwd.x};
  const float v = std::max(0.f, speed);
  const float range = v * horizon + 30.f;
  for (const Mover& m : movers) {
    const rt::Vector3 rel = Flat(m.position - position);
    if (rel.SqrMagnitude() > range * range) continue;
    const rt::Vector3 mf = Direction(m.forward);
    const rt::Vector3 mr{mf.z, 0, -mf.x};
    const rt::Vector3 relVel = mf * std::max(0.f, m.speed) - fwd * v;
    const float reachLong = m.halfLength + kBikeHalfLength;
    const float reachSide = m.halfWidth + kBikeHalfWidth + 0.3f;
    // Most movers in range never come near the bike within the horizon: when even the closest
    // approach stays outside the touching box's corners, the steps below would find nothing.
    const float speed2 = relVel.SqrMagnitude();
    const float closestT =
        speed2 > 1e-8f ? std::clamp(-rt::Vector3::Dot(rel, relVel) / speed2, 0.f, horizon + kStep)
                       : 0.f;
    const float boxLong = reachLong + kBikeHalfWidth;
    if ((rel + relVel * closestT).SqrMagnitude() >
        boxLong * boxLong + reachSide * reachSide + 1e-3f) {
      continue;
    }
    for (float t = 0; t <= horizon + 1e-4f; t += kStep) {
      const rt::Vector3 d = rel + relVel * t;
      // Touching: the bike's middle within the mover's box grown by the bike's size.
      if (std::fabs(rt::Vector3::Dot(d, mf)) > reachLong + kBikeHalfWidth ||
          std::fabs(rt::Vector3::Dot(d, mr)) > reachSide) {
        continue;
      }
      const float along = rt::Vector3::Dot(d, fwd);
      // Behind the bike (it is passing us or we hit it already): not ours to brake for.
      if (along < 0) break;
      const float gap = std::max(0.f, v * t + along - reachLong - kBikeHalfLength);
      const bool standing = m.speed < kStanding;
      const bool standingAcross =
          m.walker || (standing && (overtake || std::fabs(rt::Vector3::Dot(mf, fwd)) < 0.5f));
      if (standingAcross && gap < kSwerveRange) {
        out.swerve = rt::Vector3::Dot(rel, right) > 0 ? -1.f : 1.f;
      } else {
        out.gap = std::min(out.gap, gap);
      }
      break;
    }
  }
  return out;
}

}  // namespace game
