#pragma once
// What the city's ground is made of, for the bikes' surface presets (content/data/
// surfaces.json): the streets are "Road", pavement slabs and paths "Pavement", the park's lawns
// "Grass" and one corner of the park a "Dirt" lot. Ground pieces get their tag where they are
// made; the park's lawns, paths and dirt lot are pieces of their own, laid here just above the
// block's slab so the wheels find them first.

#include "content/city/city_layout.h"
#include "engine/core/scene.h"

namespace content {

class CitySurfaces {
 public:
  static constexpr const char* kRoad = "Road";
  static constexpr const char* kPavement = "Pavement";
  static constexpr const char* kGrass = "Grass";
  static constexpr const char* kDirt = "Dirt";

  /// How far above the block's slab the lawns, the dirt lot and the paths lie, metres.
  static constexpr float kGrassLift = 0.02f;
  static constexpr float kDirtLift = 0.025f;
  static constexpr float kPathLift = 0.03f;

  /// The park's dirt lot: the corner of its lawns towards +x and +z, off the paths.
  static GroundRect DirtLot(const CityBlock& park);

  /// Lays the park's lawns, paths and dirt lot (with their colliders; the dirt lot is drawn
  /// too) under the park block CityBuilder made below `root`. A city without a park gets none.
  static void AddParkGround(const CityLayout& city, rt::SceneObject& root);
};

}  // namespace content
