/*
 * Indexes lane points against junction centres and answers where a car on a segment can go next.
 * Build derives three tables from the public lists; the geometric queries read the lanes directly,
 * while the junction queries, NextSpots and Arriving depend on those tables. Build must therefore
 * run again whenever lanes, junctions or the radius change. Queries given an invalid spot return
 * zero, -1 or an empty list.
 */
#include "engine/traffic/traffic_network.h"

#include <algorithm>
#include <cmath>

namespace rt {

void TrafficNetwork::Build() {
  junctionOf_.assign(lanes.size(), {});
  leaving_.assign(junctions.size(), {});
  arriving_.assign(junctions.size(), {});
  const float r2 = junctionRadius * junctionRadius;
  for (size_t l = 0; l < lanes.size(); ++l) {
    const auto& pts = lanes[l].points;
    junctionOf_[l].assign(pts.size(), -1);
    for (size_t k = 0; k < pts.size(); ++k) {
      // The first junction in range claims the point, so where two circles overlap the lower index
      // wins. Height is ignored.
      for (size_t j = 0; j < junctions.size(); ++j) {
        Vector3 d = pts[k] - junctions[j];
        d.y = 0;
        if (d.SqrMagnitude() <= r2) {
          junctionOf_[l][k] = static_cast<int>(j);
          // A lane's last point starts no segment and its first ends none. With four points and
          // point 2 at the junction, segment 2 leaves and segment 1 arrives.
          if (k + 1 < pts.size()) {
            leaving_[j].push_back({static_cast<int>(l), static_cast<int>(k)});
          }
          if (k > 0) arriving_[j].push_back({static_cast<int>(l), static_cast<int>(k) - 1});
          break;
        }
      }
    }
  }
}

void TrafficNetwork::ReverseLanes() {
  // Reversing changes every point's index, so the old tables no longer fit and Build must follow.
  for (TrafficLane& lane : lanes) std::reverse(lane.points.begin(), lane.points.end());
  Build();
}

bool TrafficNetwork::IsValid(LaneSpot spot) const {
  // Five points give segments 0 to 3, as a segment also needs its end point.
  return spot.lane >= 0 && static_cast<size_t>(spot.lane) < lanes.size() && spot.segment >= 0 &&
         static_cast<size_t>(spot.segment) + 1 <
             lanes[static_cast<size_t>(spot.lane)].points.size();
}

Vector3 TrafficNetwork::Start(LaneSpot spot) const {
  if (!IsValid(spot)) return {};
  return lanes[static_cast<size_t>(spot.lane)].points[static_cast<size_t>(spot.segment)];
}

Vector3 TrafficNetwork::End(LaneSpot spot) const {
  if (!IsValid(spot)) return {};
  return lanes[static_cast<size_t>(spot.lane)].points[static_cast<size_t>(spot.segment) + 1];
}

Vector3 TrafficNetwork::Direction(LaneSpot spot) const {
  Vector3 d = End(spot) - Start(spot);
  d.y = 0;
  return d.Normalized();
}

float TrafficNetwork::Length(LaneSpot spot) const {
  return Vector3::Distance(Start(spot), End(spot));
}

int TrafficNetwork::JunctionAtEnd(LaneSpot spot) const {
  if (!IsValid(spot) || static_cast<size_t>(spot.lane) >= junctionOf_.size()) return -1;
  return junctionOf_[static_cast<size_t>(spot.lane)][static_cast<size_t>(spot.segment) + 1];
}

int TrafficNetwork::JunctionAtStart(LaneSpot spot) const {
  if (!IsValid(spot) || static_cast<size_t>(spot.lane) >= junctionOf_.size()) return -1;
  return junctionOf_[static_cast<size_t>(spot.lane)][static_cast<size_t>(spot.segment)];
}

void TrafficNetwork::NextSpots(LaneSpot spot, std::vector<LaneSpot>& out) const {
  out.clear();
  if (!IsValid(spot)) return;
  const int j = JunctionAtEnd(spot);
  const LaneSpot ahead{spot.lane, spot.segment + 1};
  if (j < 0) {
    if (IsValid(ahead)) out.push_back(ahead);
    return;
  }
  const Vector3 dir = Direction(spot);
  constexpr float kTurnBack = -0.866f;  // cos 150 degrees
  // The lane's own continuation starts at this same point, so it is already in the list and passes
  // the same angle test.
  for (const LaneSpot& s : leaving_[static_cast<size_t>(j)]) {
    if (Vector3::Dot(Direction(s), dir) < kTurnBack) continue;
    out.push_back(s);
  }
}

const std::vector<LaneSpot>& TrafficNetwork::Arriving(int junction) const {
  static const std::vector<LaneSpot> kNone;
  if (junction < 0 || static_cast<size_t>(junction) >= arriving_.size()) return kNone;
  return arriving_[static_cast<size_t>(junction)];
}

int TrafficNetwork::AxisOf(Vector3 direction) {
  // A tie counts as axis 0.
  return std::fabs(direction.x) > std::fabs(direction.z) ? 1 : 0;
}

}  // namespace rt
