#pragma once
// The base of everything drawn in the world: materials, shadows and visibility.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/render/material.h"

namespace rt {

/// Draws its object with `sharedMaterials` while enabled on an active object whose layer a
/// camera's culling mask includes. A null material draws plain white.
class Renderer : public Component {
  RT_INSPECTABLE(Renderer)
 public:
  /// The materials in slot order. Mesh renderers draw the whole mesh once per slot.
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  bool castShadows = true;
  bool receiveShadows = true;
  /// Among transparent things, higher draws later (on top).
  int sortingOrder = 0;

  /// Slot 0 (null when there are no slots).
  std::shared_ptr<Material> sharedMaterial() const;
  /// Puts `m` in slot 0 (creating the slot).
  void SetSharedMaterial(std::shared_ptr<Material> m);
  /// A copy of slot 0 private to this renderer, made on first use (later calls return the
  /// same copy); changing it changes only this renderer. Creates a white material when empty.
  std::shared_ptr<Material> material();
  /// Drawn by some camera in the most recent rendered frame (false in runs that never draw).
  bool isVisible() const;

  // Scenario and console access to the private material (material()).
  void SetMaterialColor(std::string property, Color value);
  Color GetMaterialColor(std::string property);
  void SetMaterialFloat(std::string property, float value);
  float GetMaterialFloat(std::string property);

  /// The renderer marks what it drew (frame number of that render).
  uint64_t lastDrawnRender = 0;

 private:
  std::shared_ptr<Material> instance_;
};

}  // namespace rt
