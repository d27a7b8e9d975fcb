#pragma once
// Every mesh and picture of the city's look (ground, blocks with their facades, shop fronts,
// signs, the city's edge, road markings and light posts), made from the layout alone. Making
// them is pure vertex and pixel work that touches no scene, no renderer and no shared state,
// so CityPrebuild runs it on a worker while the loading screen waits; CityBuilder then only
// creates the objects that show them.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/city/city_layout.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace content {

struct CityMeshes {
  struct Block {
    std::string name;                // "Block <column> <row>"
    std::shared_ptr<rt::Mesh> mesh;  // drawn with the city material
    std::string litName;             // "LitWindows <column> <row>"
    std::shared_ptr<rt::Mesh> lit;   // windows that glow at night; null when there are none
  };

  std::shared_ptr<rt::Mesh> ground;
  std::vector<Block> blocks;  // in the layout's block order
  std::shared_ptr<rt::Mesh> shopfronts;
  std::shared_ptr<rt::Mesh> placesLit;  // shop windows, door and house lamps, canopy lights
  std::shared_ptr<rt::Mesh> signs;
  std::shared_ptr<rt::Texture> signAtlas;
  std::array<std::shared_ptr<rt::Mesh>, 4> edges;  // north, east, south, west
  std::shared_ptr<rt::Mesh> roadMarkings;
  std::shared_ptr<rt::Mesh> trafficLightPosts;

  /// Makes the meshes of `city`. Safe on any thread; meshes only ever drawn are marked to
  /// free their lists once uploaded.
  static CityMeshes Make(const CityLayout& city);
};

}  // namespace content
