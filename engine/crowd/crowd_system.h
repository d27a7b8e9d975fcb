#pragma once
// The crowd of a scene: pavement paths, the walker templates, and as many walkers as
// maxWalkers kept on the paths around the player (new ones appear away from the player, far
// ones are removed). Published as CrowdSystem::Instance.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"  // the inspector needs the complete object type
#include "engine/crowd/crowd_walker.h"
#include "engine/inspect/inspector.h"

namespace rt {

class CrowdSystem final : public Component {
  RT_INSPECTABLE(CrowdSystem)
 public:
  static CrowdSystem* Instance;

  std::vector<CrowdPath> paths;
  /// The walker looks; each spawned tree needs a CrowdWalker on its root.
  std::vector<Template> walkerTemplates;
  /// Walkers kept around the player (>= 0).
  int maxWalkers = 40;
  /// Live walkers now.
  int activeWalkers = 0;
  /// Metres from the player: new walkers appear between spawnMin and spawnMax, walkers beyond
  /// despawnDistance are removed.
  float spawnMin = 25.f;
  float spawnMax = 80.f;
  float despawnDistance = 100.f;
  /// Walkers spawned so far, and walkers moved from far away to a spot near the player.
  int spawnCounter = 0;
  int relocations = 0;
  /// Seed of the crowd's own random draws.
  uint32_t seed = 2;
  /// The player (found by the tag "Player" while unset).
  Ref<Transform> player;

  /// Snaps every path point onto the navigation mesh's areas of `areaMask` within `radius`
  /// metres (points with no mesh near keep their place). Returns the points moved.
  int SnapPathsToNavMesh(int areaMask, float radius);
  /// Spawns one walker on `path` at `point` now (null without templates or a valid path).
  CrowdWalker* SpawnWalker(int path, int point, bool forwards);
  const std::vector<Ref<CrowdWalker>>& walkers() const { return walkers_; }
  Vector3 PlayerPosition() const;
  /// Draws from the crowd's own random stream.
  bool Chance(float p);
  float Between(float a, float b);
  int Pick(int count);

  void OnCreate() override;
  void OnDestroyed() override;
  void OnFrame() override;

 private:
  void Prune();
  void TrySpawn();
  /// A path point in the spawn ring round the player.
  bool FindSpot(int& path, int& point);
  std::vector<Ref<CrowdWalker>> walkers_;
  std::mt19937 random_;
  int lookupCountdown_ = 0;
};

}  // namespace rt
