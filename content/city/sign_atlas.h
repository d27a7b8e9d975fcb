#pragma once
// One picture holding every sign in the city (restaurant names, door numbers, the house's and
// the gas station's signs), so all of them draw in one call with one texture.

#include <functional>
#include <memory>

#include "content/pictures/painter.h"
#include "engine/math/vector.h"

namespace content {

/// Where a painted sign sits in the atlas, in texture coordinates.
struct SignCell {
  rt::Vector2 uvMin, uvMax;
};

class SignAtlas {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 768;
  SignAtlas();
  /// Paints a `w` x `h` pixel sign with `paint`; the cell is empty (all uv 0) and the sign is
  /// left out, with an error line, once the atlas is full.
  SignCell Add(int w, int h, const std::function<void(pictures::Painter&)>& paint);
  std::shared_ptr<rt::Texture> texture() const { return texture_; }

 private:
  std::shared_ptr<rt::Texture> texture_;
  int x_ = 0, y_ = 0, rowHeight_ = 0;
};

}  // namespace content
