// Queries on one built mesh.

#include <recastnavigation/DetourCommon.h>

#include <cmath>

#include "engine/nav/nav_mesh_impl.h"

namespace rt {
namespace {

// NaN or infinity in one component is enough to reject the point, so both queries bail out before
// Detour sees it.
bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// The query goes first because it keeps a pointer to the mesh; both calls accept null.
NavMeshData::Impl::~Impl() {
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

// Costs are copied only when the shared counter has moved, while the flags are set on each call.
// The returned reference is to the one member filter, so a later call with another mask changes it
// too. The mask keeps its low 16 bits, one per area: -1 becomes 0xffff and selects all of them.
const dtQueryFilter& NavMeshData::Impl::Filter(int areaMask) {
  if (costVersion != NavAreaCostVersion()) {
    costVersion = NavAreaCostVersion();
    const auto& costs = NavAreaCosts();
    for (int a = 0; a < kNavAreaCount; ++a)
      filter.setAreaCost(a + 1, costs[static_cast<size_t>(a)]);
  }
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
  return filter;
}

// The constructor and destructor live here because unique_ptr needs the complete Impl, which the
// public header only declares.
NavMeshData::NavMeshData() : impl_(std::make_unique<Impl>()) {}
NavMeshData::~NavMeshData() = default;

int NavMeshData::tileCount() const {
  return impl_->tiles;
}
int NavMeshData::polygonCount() const {
  return impl_->polygons;
}
Vector3 NavMeshData::boundsMin() const {
  return impl_->boundsMin;
}
Vector3 NavMeshData::boundsMax() const {
  return impl_->boundsMax;
}

bool NavMeshData::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  Impl& m = *impl_;
  // Writing the test as !(maxDistance >= 0) also catches NaN, which a plain < 0 would let through.
  if (!m.query || !Finite(source) || !(maxDistance >= 0) || !std::isfinite(maxDistance))
    return false;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  dtStatus s = m.query->findNearestPoly(&source.x, extents, &m.Filter(areaMask), &ref, nearest);
  // Detour reports success with a zero ref when the box holds no matching polygon.
  if (dtStatusFailed(s) || ref == 0) return false;
  Vector3 p{nearest[0], nearest[1], nearest[2]};
  float d = Vector3::Distance(p, source);
  // With maxDistance 2, a point offset by (1.5, 1.5, 0) fits the box but is about 2.12 away, so it
  // is refused.
  if (d > maxDistance) return false;  // found in the search box but outside the sphere
  unsigned char area = 0;
  m.mesh->getPolyArea(ref, &area);
  hit.position = p;
  hit.distance = d;
  // Undoes the + 1 shift of stored areas: stored 3 is area 2, giving mask 4.
  hit.mask = area > 0 ? 1 << (area - 1) : 0;
  hit.hit = true;
  return true;
}

bool NavMeshData::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
  path.ClearCorners();
  Impl& m = *impl_;
  if (!m.query || !Finite(source) || !Finite(target)) return false;
  const dtQueryFilter& filter = m.Filter(areaMask);
  const float extents[3] = {NavMesh::kPathSearchExtent, NavMesh::kPathSearchExtent,
                            NavMesh::kPathSearchExtent};
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  m.query->findNearestPoly(&source.x, extents, &filter, &startRef, start);
  m.query->findNearestPoly(&target.x, extents, &filter, &endRef, end);
  if (startRef == 0 || endRef == 0) return false;

  int count = 0;
  dtStatus s = m.query->findPath(startRef, endRef, start, end, &filter, m.path.data(), &count,
                                 Impl::kMaxPath);
  if (dtStatusFailed(s) || count == 0) return false;
  // A corridor that ends on any polygon but the target's counts as partial, even without the
  // status bit.
  bool partial =
      dtStatusDetail(s, DT_PARTIAL_RESULT) || m.path[static_cast<size_t>(count - 1)] != endRef;
  if (partial) {
    // Aim at the point of the last reachable polygon nearest to the target.
    float closest[3];
    // If this lookup fails, end keeps the target's own nearest point.
    if (dtStatusSucceed(m.query->closestPointOnPoly(m.path[static_cast<size_t>(count - 1)], end,
                                                    closest, nullptr))) {
      dtVcopy(end, closest);
    }
  }
  int corners = 0;
  s = m.query->findStraightPath(start, end, m.path.data(), count, m.straight.data(), nullptr,
                                nullptr, &corners, Impl::kMaxCorners);
  if (dtStatusFailed(s) || corners == 0) return false;
  path.corners.reserve(static_cast<size_t>(corners));
  for (int i = 0; i < corners; ++i) {
    // Corners are packed as three floats each, so corner 2 starts at index 6.
    const float* c = &m.straight[static_cast<size_t>(i) * 3];
    path.corners.push_back({c[0], c[1], c[2]});
  }
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

}  // namespace rt
