#pragma once
// The waypoint network the traffic drives on: lanes as chains of points in driving order, and
// junctions where lanes meet. A car always heads along one segment of one lane, from point k to
// point k + 1; at a junction it may carry on along its lane or turn onto any other lane that
// leaves the same junction, never back the way it came.

#include <vector>

#include "engine/math/vector.h"

namespace rt {

/// One lane's centre line, world metres, in driving order (at least two points to be driven).
struct TrafficLane {
  std::vector<Vector3> points;
};

/// A segment of the network: lane `lane`, from point `segment` to point `segment + 1`.
struct LaneSpot {
  int lane = -1;
  int segment = -1;
  bool valid() const { return lane >= 0 && segment >= 0; }
  bool operator==(const LaneSpot&) const = default;
};

class TrafficNetwork {
 public:
  std::vector<TrafficLane> lanes;
  /// Junction centres. A lane point within junctionRadius of a centre belongs to it.
  std::vector<Vector3> junctions;
  /// Metres, > 0.
  float junctionRadius = 6.f;

  /// Indexes which lane points lie at which junction. Call after filling the lists (again after
  /// any change); queries on an unbuilt network find no junctions.
  void Build();
  /// Reverses every lane: the same streets driven on the other side.
  void ReverseLanes();

  /// Segments in the network (valid spots only).
  bool IsValid(LaneSpot spot) const;
  Vector3 Start(LaneSpot spot) const;
  Vector3 End(LaneSpot spot) const;
  /// Unit direction of the segment in the ground plane (zero for a degenerate one).
  Vector3 Direction(LaneSpot spot) const;
  float Length(LaneSpot spot) const;
  /// The junction at the segment's end point, or -1; and at its start point.
  int JunctionAtEnd(LaneSpot spot) const;
  int JunctionAtStart(LaneSpot spot) const;
  /// The segments a car on `spot` may take next: the lane's own next segment, and at a junction
  /// every segment leaving it except those that turn back (direction within 30 degrees of the
  /// reverse). Empty at the dead end of a lane outside any junction.
  void NextSpots(LaneSpot spot, std::vector<LaneSpot>& out) const;
  /// The segments that end at `junction` (empty for an unknown one or an unbuilt network).
  const std::vector<LaneSpot>& Arriving(int junction) const;
  /// 0 when `direction` runs mostly along z, 1 when mostly along x (the two light phases).
  static int AxisOf(Vector3 direction);

 private:
  std::vector<std::vector<int>> junctionOf_;     // per lane, per point: junction or -1
  std::vector<std::vector<LaneSpot>> leaving_;   // per junction: segments that start there
  std::vector<std::vector<LaneSpot>> arriving_;  // per junction: segments that end there
};

}  // namespace rt
