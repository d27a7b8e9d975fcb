#pragma once
// The route to where the order loop leads (the restaurant, the customer or home) along the
// navigation mesh, drawn twice: a line the minimap camera sees and an optional line on the
// street. The route is searched again only when the target changes or moves, or when the
// rider strays from it; between searches the part the rider has passed is dropped, so the
// line always starts at the rider.

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/nav/nav_mesh.h"
#include "engine/render/line_renderer.h"

namespace game {

class GpsPath : public rt::Component {
  RT_INSPECTABLE(GpsPath)
 public:
  /// Where the route leads; none means no route.
  rt::Ref<rt::Transform> target;
  /// Where the route starts (the rider).
  rt::Ref<rt::Transform> pathStart;
  /// The minimap's line and the street's line.
  rt::Ref<rt::LineRenderer> lineRenderer;
  rt::Ref<rt::LineRenderer> linePath;
  /// The route's corners, from the rider to the target.
  rt::NavMeshPath path;

  /// Metres the rider may stray from the route before it is searched again.
  float strayDistance = 6.f;
  /// Metres the street line floats above the route, so it never sinks into the road.
  float streetLift = 0.15f;
  /// Metres the target may move before the route is searched again.
  float targetMoveDistance = 1.f;
  /// Route searches made so far (the console and the benchmarks watch it).
  int searches = 0;

  void OnCreate() override;
  void OnStart() override;
  void OnStep() override;
  /// Switched off (the order loop's reset), the route leaves the map with it.
  void OnDisabled() override;
  void OnAfterFrame() override;

  /// Metres along the navigation mesh from `start` to `end`; 0 without a path (fewer than
  /// two corners). It reuses `path`: the live route is searched again on the next step.
  float CalculatePathLength(rt::Vector3 start, rt::Vector3 end);
  /// Keeps the route to `target` from `pathStart`, searching again when needed.
  void UpdatePath();
  /// Hands both lines their points.
  void DrawPath();

  /// The points a line is given for `corners`, beginning at `first`: five points between
  /// each pair of consecutive corners and then the corner itself.
  static std::vector<rt::Vector3> LinePoints(rt::Vector3 first,
                                             const std::vector<rt::Vector3>& corners);

 private:
  void Search(rt::Vector3 from);
  void ClearLines();
  /// Drops the corners behind `rider`; false when the rider is farther than strayDistance
  /// from every segment.
  bool FollowProgress(rt::Vector3 rider);

  rt::Transform* searchedTarget_ = nullptr;
  rt::Vector3 searchedTargetPosition_;
  bool stale_ = true;
};

}  // namespace game
