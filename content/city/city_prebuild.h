#pragma once
// The slow parts of building the city that depend only on its layout, made on worker threads
// while the loading screen waits, so the frame that activates the city only picks them up: the
// navigation mesh (kept for the layout's settings, so every later Play reuses it) and the
// meshes and sign pictures of the city's look (handed over once: the city's objects take them,
// and the renderer frees their lists once they are uploaded).

#include <memory>

#include "content/city/city_layout.h"
#include "content/city/city_meshes.h"
#include "engine/nav/nav_mesh_builder.h"

namespace content {

class CityPrebuild {
 public:
  /// Starts building the navigation mesh and the meshes of `city` in the background, each
  /// unless one for a city with the same settings is already built or being built.
  static void Start(const CityLayout& city);
  /// The navigation mesh of `city`: the one built ahead (waiting for it if it is not finished
  /// yet), or one built now. Null, with an error line, when it cannot be built.
  static std::shared_ptr<rt::NavMeshData> TakeNavMesh(const CityLayout& city);
  /// The meshes of `city`: the ones made ahead for its settings (waiting for them if they are
  /// not finished yet), or made now on this thread. Each set is handed over once.
  static CityMeshes TakeMeshes(const CityLayout& city);
};

}  // namespace content
