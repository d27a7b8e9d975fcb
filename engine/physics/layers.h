#pragma once
// Physics layers 0..31: names, masks and which pairs of layers collide. These are project
// settings shared by every physics world of the process.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rt {

/// Layer names and masks. A mask has bit `1 << layer` set for each layer it includes.
class Layers {
 public:
  /// Every layer.
  static constexpr uint32_t kEverything = 0xffffffffu;
  static constexpr uint32_t kNothing = 0u;
  /// Layer 2, named "Ignore Raycast": left out of kDefaultRaycastLayers.
  static constexpr int kIgnoreRaycastLayer = 2;
  /// What queries use when no mask is given: every layer but "Ignore Raycast".
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

  /// The layer with that name, or -1 when no layer has it (or the name is empty).
  static int Index(std::string_view name);
  /// The name of `layer`, or "" when it is unnamed or outside 0..31.
  static std::string Name(int layer);
  /// Names `layer` (0..31; others log an error and are ignored). An empty name clears it.
  static void SetName(int layer, std::string name);
  /// The mask of the named layers; unknown names are skipped with an error line.
  static uint32_t Mask(std::initializer_list<std::string_view> names);
  /// Back to the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
  /// 4 "Water", 5 "UI", the rest unnamed.
  static void ResetNames();
};

}  // namespace rt
