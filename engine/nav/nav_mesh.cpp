/*
 * Keeps one current mesh and one table of area costs and names for the whole program, and forwards
 * position and path queries to that mesh. Both are function-local statics, created on first use.
 * Queries made with no mesh set reset their output and return false.
 */
#include "engine/nav/nav_mesh.h"

#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/inspect/inspector.h"
#include "engine/nav/nav_mesh_impl.h"

namespace rt {
namespace {

std::shared_ptr<NavMeshData>& Current() {
  static std::shared_ptr<NavMeshData> current;
  return current;
}

struct Areas {
  std::array<float, kNavAreaCount> costs;
  std::array<std::string, kNavAreaCount> names;
  // Goes up with each stored cost, so a changed number means the costs were written again. Names
  // do not affect it.
  uint64_t version = 1;
  Areas() {
    costs.fill(1.f);
    names[0] = "Walkable";
  }
};

Areas& TheAreas() {
  static Areas areas;
  return areas;
}

bool ValidArea(int area) {
  return area >= 0 && area < kNavAreaCount;
}

}  // namespace

uint64_t NavAreaCostVersion() {
  return TheAreas().version;
}

const std::array<float, kNavAreaCount>& NavAreaCosts() {
  return TheAreas().costs;
}

void NavMeshPath::ClearCorners() {
  corners.clear();
  status = NavMeshPathStatus::PathInvalid;
}

void NavMesh::SetNavMesh(std::shared_ptr<NavMeshData> mesh) {
  // Drops this holder's share of the previous mesh. Raw pointers from navMesh() do not keep a mesh
  // alive.
  Current() = std::move(mesh);
}

NavMeshData* NavMesh::navMesh() {
  return Current().get();
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
  NavMeshData* mesh = navMesh();
  if (!mesh) {
    hit = NavMeshHit{};
    return false;
  }
  return mesh->SamplePosition(source, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
  NavMeshData* mesh = navMesh();
  if (!mesh) {
    path.ClearCorners();
    return false;
  }
  return mesh->CalculatePath(source, target, areaMask, path);
}

void NavMesh::SetAreaCost(int area, float cost) {
  // Written as !(cost >= 1) so that NaN is refused too; infinity is caught by the last test.
  if (!ValidArea(area) || !(cost >= 1.f) || !std::isfinite(cost)) {
    Log::Error("navigation area cost: area " + std::to_string(area) +
               " must be within 0..15 and "
               "its cost at least 1; unchanged");
    return;
  }
  Areas& a = TheAreas();
  a.costs[static_cast<size_t>(area)] = cost;
  ++a.version;
}

float NavMesh::GetAreaCost(int area) {
  // 0 cannot be mistaken for a real cost, since stored costs are at least 1.
  return ValidArea(area) ? TheAreas().costs[static_cast<size_t>(area)] : 0.f;
}

void NavMesh::SetAreaName(int area, std::string name) {
  if (!ValidArea(area)) {
    Log::Error("navigation area " + std::to_string(area) + " is outside 0..15; name '" + name +
               "' not given");
    return;
  }
  TheAreas().names[static_cast<size_t>(area)] = std::move(name);
}

int NavMesh::GetAreaFromName(std::string_view name) {
  // Unnamed areas hold empty strings, so an empty name would otherwise match one of them. When
  // names repeat, the lowest id wins.
  if (name.empty()) return -1;
  const auto& names = TheAreas().names;
  for (int i = 0; i < kNavAreaCount; ++i) {
    if (names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

RT_INSPECT(NavMeshHit) {
  RT_FIELDS(i, position, distance, mask, hit);
}
RT_INSPECT(NavMeshPath) {
  RT_FIELDS(i, corners, status);
  RT_OPS(i, cornerCount);
}

}  // namespace rt
