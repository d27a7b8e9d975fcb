#pragma once
// The slow part of building the city that depends only on its layout, the navigation mesh, made
// on a worker thread while the loading screen waits and kept for the layout's settings, so the
// frame that activates the city (and every later Play) only picks it up.

#include <memory>

#include "content/city/city_layout.h"
#include "engine/nav/nav_mesh_builder.h"

namespace content {

class CityPrebuild {
 public:
  /// Starts building the mesh of `city` in the background, unless the mesh of a city with the
  /// same settings is already built or being built.
  static void Start(const CityLayout& city);
  /// The mesh of `city`: the one built ahead (waiting for it if it is not finished yet), or one
  /// built now. Null, with an error line, when it cannot be built.
  static std::shared_ptr<rt::NavMeshData> TakeNavMesh(const CityLayout& city);
};

}  // namespace content
