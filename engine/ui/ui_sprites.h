#pragma once
// Pictures the interface draws in code, and a registry of pictures by name.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"

namespace rt {

/// Named interface pictures. The generated ones are white with soft (anti-aliased) edges, so
/// an Image's colour tints them:
///   "ui/panel"  64 x 64 rounded rectangle, corner radius 16: use as a Sliced image with a
///               sliceBorder of 16 on every side;
///   "ui/circle" 64 x 64 filled disc;
///   "ui/ring"   128 x 128 ring 16 pixels thick: a Filled Radial360 image makes a timer;
///   "ui/arrow"  64 x 64 arrow pointing up (rotate the element to aim it);
///   "ui/white"  4 x 4 white square.
class UiSprites {
 public:
  static std::shared_ptr<Sprite> RoundedPanel();
  static std::shared_ptr<Sprite> Circle();
  static std::shared_ptr<Sprite> Ring();
  static std::shared_ptr<Sprite> Arrow();
  static std::shared_ptr<Sprite> White();

  /// Adds or replaces a picture under `name` (content's own pictures). A null sprite removes
  /// the name.
  static void Register(const std::string& name, std::shared_ptr<Sprite> sprite);
  /// The picture with that name (generated ones included), or nullptr.
  static std::shared_ptr<Sprite> Find(std::string_view name);
  /// Every registered name, sorted.
  static std::vector<std::string> Names();
};

}  // namespace rt
