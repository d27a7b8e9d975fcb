/*
 * Each frame the crowd first deals with walkers that have fallen too far behind the player, then
 * adds at most one new walker, so an empty scene fills over many frames. Prune recounts
 * activeWalkers from the list of references and TrySpawn compares that fresh count with
 * maxWalkers, so they must run in this order. Both find places through FindSpot, and all random
 * draws, the walkers' idle pauses included, share the one generator that OnCreate seeds.
 */
#include "engine/crowd/crowd_system.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/inspect/type_info.h"
#include "engine/nav/nav_mesh.h"

namespace rt {

CrowdSystem* CrowdSystem::Instance = nullptr;

RT_INSPECT(CrowdSystem) {
  RT_STATICS(i, Instance);
  RT_FIELDS(i, maxWalkers, activeWalkers, spawnMin, spawnMax, despawnDistance, spawnCounter,
            relocations, seed, player);
  RT_OPS(i, PlayerPosition);
}

namespace {

constexpr int kSpawnTries = 4;
constexpr int kLookupFrames = 30;

}  // namespace

void CrowdSystem::OnCreate() {
  Instance = this;
  random_.seed(seed);
}

void CrowdSystem::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

Vector3 CrowdSystem::PlayerPosition() const {
  return player ? player->position() : Vector3{};
}

bool CrowdSystem::Chance(float p) {
  // Draws 0 to 9999, so p = 0 never passes, p = 1 always does, and p = 0.5 passes for 0 to 4999.
  return static_cast<float>(random_() % 10000u) < p * 10000.f;
}

float CrowdSystem::Between(float a, float b) {
  return a + (b - a) * static_cast<float>(random_() % 10001u) / 10000.f;
}

int CrowdSystem::Pick(int count) {
  if (count <= 0) return 0;
  return static_cast<int>(random_() % static_cast<uint32_t>(count));
}

int CrowdSystem::SnapPathsToNavMesh(int areaMask, float radius) {
  int moved = 0;
  for (CrowdPath& p : paths) {
    for (Vector3& point : p.points) {
      NavMeshHit hit;
      if (NavMesh::SamplePosition(point, hit, radius, areaMask)) {
        point = hit.position;
        ++moved;
      }
    }
  }
  return moved;
}

CrowdWalker* CrowdSystem::SpawnWalker(int path, int point, bool forwards) {
  // Negative indexes are refused before the cast, which would turn them into huge numbers. point
  // needs no test, as PlaceOn wraps it into the path's range.
  if (walkerTemplates.empty() || path < 0 || static_cast<size_t>(path) >= paths.size() ||
      paths[static_cast<size_t>(path)].points.size() < 2) {
    return nullptr;
  }
  const Template& templ =
      walkerTemplates[static_cast<size_t>(spawnCounter) % walkerTemplates.size()];
  // Templates take turns: with three of them, counts 0 to 3 pick 0, 1, 2, 0. Counting before the
  // component check keeps a refused template from blocking the next ones.
  ++spawnCounter;
  SceneObject& o = Spawn(templ);
  CrowdWalker* walker = o.Get<CrowdWalker>();
  if (!walker) {
    Log::Error("crowd: template '" + templ.name + "' has no CrowdWalker on its root; removed");
    Destroy(&o);
    return nullptr;
  }
  walker->PlaceOn(path, point, forwards);
  walkers_.emplace_back(walker);
  return walker;
}

bool CrowdSystem::FindSpot(int& path, int& point) {
  const Vector3 p = PlayerPosition();
  // A few random draws stand in for a search of every point; after a miss, path and point hold
  // leftovers.
  for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
    path = Pick(static_cast<int>(paths.size()));
    const auto& pts = paths[static_cast<size_t>(path)].points;
    if (pts.size() < 2) continue;
    point = Pick(static_cast<int>(pts.size()));
    Vector3 d = pts[static_cast<size_t>(point)] - p;
    d.y = 0;
    const float dist = d.Magnitude();
    if (dist >= spawnMin && dist <= spawnMax) return true;
  }
  return false;
}

void CrowdSystem::Prune() {
  const Vector3 p = PlayerPosition();
  const float far2 = despawnDistance * despawnDistance;
  int live = 0;
  for (Ref<CrowdWalker>& ref : walkers_) {
    CrowdWalker* w = ref.get();
    if (!w) continue;
    Vector3 d = w->transform().position() - p;
    d.y = 0;
    // Comparisons with NaN are false, so a walker with a NaN position would pass the distance test
    // below and stay for good.
    if (!std::isfinite(d.x) || !std::isfinite(d.z)) {
      Destroy(&w->object());
      ref = nullptr;
      continue;
    }
    // A walker left far behind walks on somewhere near the player instead: building a person
    // costs far more than moving one.
    if (d.SqrMagnitude() > far2) {
      int path = 0, point = 0;
      if (!w->IsLive() || !FindSpot(path, point)) {
        Destroy(&w->object());
        ref = nullptr;
        continue;
      }
      w->PlaceOn(path, point, Chance(0.5f));
      ++relocations;
    }
    ++live;
  }
  std::erase_if(walkers_, [](const Ref<CrowdWalker>& r) { return !r; });
  activeWalkers = live;
}

void CrowdSystem::TrySpawn() {
  if (activeWalkers >= maxWalkers || walkerTemplates.empty() || paths.empty()) return;
  int path = 0, point = 0;
  if (FindSpot(path, point) && SpawnWalker(path, point, Chance(0.5f))) ++activeWalkers;
}

void CrowdSystem::OnFrame() {
  // The countdown starts at 0 and runs only while player is unset: the first frame searches, then
  // every 30th.
  if (!player && --lookupCountdown_ <= 0) {
    lookupCountdown_ = kLookupFrames;
    if (SceneObject* o = FindWithTag("Player")) player = &o->transform();
  }
  Prune();
  TrySpawn();
}

}  // namespace rt
