#pragma once
// Turns a CityLayout into scene objects: the streets, blocks, buildings, park, house, gas
// station, ramps, lamps and traffic-light posts, merged per block so the city draws in few
// calls. The meshes come ready from CityMeshes (made on the loading screen's worker); this only
// creates the objects. Order points, the order loop and the HUD are built by their own builders.

#include <memory>

#include "content/city/city_layout.h"
#include "content/city/city_meshes.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace content {

class CityBuilder {
 public:
  /// Builds the whole city under a root named "City" (with the ground "Ground" at the origin)
  /// and returns the root. The meshes are the ones CityPrebuild made ahead for this city, or
  /// made now.
  static rt::SceneObject& Build(const CityLayout& city);
  /// The same with the meshes given (made by CityMeshes::Make for `city`).
  static rt::SceneObject& Build(const CityLayout& city, const CityMeshes& meshes);
  /// The material every merged city mesh uses (vertex colours over white, lit).
  static std::shared_ptr<rt::Material> CityMaterial();
  /// The material of everything that glows at night: lit windows, shop fronts, lamp heads and
  /// door lamps. Every such renderer is a child of "LitWindows" and shares this one material,
  /// so the day cycle lights the whole city by setting its "_EmissionColor".
  static std::shared_ptr<rt::Material> NightGlowMaterial();
  /// The signs' material: unlit, the sign atlas as its picture.
  static std::shared_ptr<rt::Material> SignMaterial();
  /// Sets the night glow: 0 by day (windows are dark glass), 1 at full night.
  static void SetNightLights(float amount);
  /// A ramp: `size.x` wide, rising to `size.y` over `size.z`, centred on its footprint, the
  /// high end towards +z.
  static std::shared_ptr<rt::Mesh> RampMesh(rt::Vector3 size);
};

}  // namespace content
