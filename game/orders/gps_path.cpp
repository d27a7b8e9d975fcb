#include "game/orders/gps_path.h"

#include <limits>

#include "engine/math/quaternion.h"

namespace game {

RT_INSPECT(GpsPath) {
  RT_FIELDS(i, target, pathStart, lineRenderer, linePath, path, strayDistance, streetLift,
            targetMoveDistance, searches);
  RT_OPS(i, CalculatePathLength, UpdatePath, DrawPath);
}

namespace {

// How far the start may lie from the mesh and still be routed from.
constexpr float kStartSearchRadius = 2.f;

// The closest point to `p` on segment a-b, and how far along it lies (0..1).
rt::Vector3 ClosestOnSegment(rt::Vector3 a, rt::Vector3 b, rt::Vector3 p, float& t) {
  const rt::Vector3 ab = b - a;
  const float len2 = rt::Vector3::Dot(ab, ab);
  t = len2 > 1e-8f ? rt::Vector3::Dot(p - a, ab) / len2 : 0.f;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return a + ab * t;
}

}  // namespace

void GpsPath::OnCreate() {
  path.ClearCorners();
}

void GpsPath::OnStart() {
  ClearLines();
}

void GpsPath::ClearLines() {
  if (lineRenderer) lineRenderer->SetPositionCount(0);
  if (linePath) linePath->SetPositionCount(0);
}

void GpsPath::OnStep() {
  if (target) {
    UpdatePath();
  } else {
    // Without a target the old corners must not be drawn again after this frame.
    path.ClearCorners();
    ClearLines();
    stale_ = true;
  }
}

void GpsPath::OnDisabled() {
  path.ClearCorners();
  ClearLines();
  stale_ = true;
}

void GpsPath::OnAfterFrame() {
  DrawPath();
}

void GpsPath::Search(rt::Vector3 from) {
  rt::NavMeshHit hit;
  // Without a mesh point near the start, the last route stays on screen.
  if (!rt::NavMesh::SamplePosition(from, hit, kStartSearchRadius, rt::NavMesh::kAllAreas)) return;
  ++searches;
  rt::NavMesh::CalculatePath(hit.position, target->position(), rt::NavMesh::kAllAreas, path);
  searchedTarget_ = target.get();
  searchedTargetPosition_ = target->position();
  stale_ = false;
}

bool GpsPath::FollowProgress(rt::Vector3 rider) {
  std::vector<rt::Vector3>& c = path.corners;
  if (c.size() < 2) return false;
  // The nearest segment on the ground plane: the mesh lies a little below the rider's pivot.
  rt::Vector3 flat = rider;
  size_t best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  rt::Vector3 bestPoint;
  for (size_t i = 1; i < c.size(); ++i) {
    flat.y = c[i - 1].y;
    float t = 0;
    const rt::Vector3 q = ClosestOnSegment(c[i - 1], c[i], flat, t);
    const float d = rt::Vector3::Distance(q, flat);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
      bestPoint = q;
    }
  }
  if (bestDistance > strayDistance) return false;
  // The passed corners go; the route now starts where the rider is along it.
  c.erase(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(best - 1));
  c[0] = bestPoint;
  return true;
}

void GpsPath::UpdatePath() {
  if (!target) return;
  const rt::Vector3 from = pathStart ? pathStart->position() : transform().position();
  const bool targetChanged =
      target.get() != searchedTarget_ ||
      rt::Vector3::Distance(target->position(), searchedTargetPosition_) > targetMoveDistance;
  if (stale_ || targetChanged || !FollowProgress(from)) Search(from);
}

std::vector<rt::Vector3> GpsPath::LinePoints(rt::Vector3 first,
                                             const std::vector<rt::Vector3>& corners) {
  std::vector<rt::Vector3> points;
  points.reserve(1 + 6 * (corners.empty() ? 0 : corners.size() - 1));
  points.push_back(first);
  for (size_t i = 1; i < corners.size(); ++i) {
    const rt::Vector3 a = corners[i - 1];
    const rt::Vector3 d = corners[i] - a;
    for (int k = 1; k <= 5; ++k) points.push_back(a + d * (static_cast<float>(k) / 6.f));
    points.push_back(corners[i]);
  }
  return points;
}

void GpsPath::DrawPath() {
  std::vector<rt::Vector3> minimap =
      LinePoints(transform().position() + rt::Vector3::Up() * 5.f, path.corners);
  if (minimap.size() < 2) return;
  // Flat on the ground, seen from above.
  const rt::Quaternion down = rt::Quaternion::Euler({90, 0, 0});
  if (lineRenderer) {
    lineRenderer->SetPositions(std::move(minimap));
    lineRenderer->transform().SetRotation(down);
  }
  if (linePath && linePath->object().IsSelfActive()) {
    const rt::Vector3 start = pathStart ? pathStart->position() : transform().position();
    std::vector<rt::Vector3> street = LinePoints(start, path.corners);
    for (rt::Vector3& p : street) p.y += streetLift;
    linePath->SetPositions(std::move(street));
    linePath->transform().SetRotation(down);
  }
}

float GpsPath::CalculatePathLength(rt::Vector3 start, rt::Vector3 end) {
  rt::NavMesh::CalculatePath(start, end, rt::NavMesh::kAllAreas, path);
  stale_ = true;
  if (path.cornerCount() < 2) return 0;
  float length = 0;
  for (int i = 1; i < path.cornerCount(); ++i) {
    length += rt::Vector3::Distance(path.corners[static_cast<size_t>(i - 1)],
                                    path.corners[static_cast<size_t>(i)]);
  }
  return length;
}

}  // namespace game
