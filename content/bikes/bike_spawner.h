#pragma once
// Putting a bike into the running scene from a scenario or the debug console, until the
// garage spawns bikes itself: "BikeSpawner.instance.SpawnAt" with [index, "ObjectName"].

#include <string>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"

namespace content {

class BikeSpawner {
  RT_INSPECTABLE(BikeSpawner)
 public:
  /// Always present (a process-wide object).
  static BikeSpawner instance;

  /// Spawns bike `index` (out of range: bike 0, with an error line) at the pose of `place`
  /// with the template scale; an existing bike in the scene is replaced. Returns the new
  /// bike's object name, or "" when `place` is null (nothing is spawned).
  std::string SpawnAt(int index, rt::SceneObject* place);
  /// The same at a world position, facing along +z.
  std::string SpawnAtPoint(int index, rt::Vector3 position);
};

}  // namespace content
