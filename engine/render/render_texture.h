#pragma once
// A picture a camera draws into (the minimap). The UI shows `texture` like any other picture.

#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace rt {

/// A camera target of a fixed size. Give it to Camera::targetTexture; hand `texture` to a UI
/// image or a material to show what the camera saw last frame (black before its first frame).
struct RenderTexture {
  /// Size in pixels, at least 1 x 1.
  int width = 0;
  int height = 0;
  /// The picture: renderTarget is set and pixels stay empty.
  std::shared_ptr<Texture> texture;

  /// A width x height target; sizes below 1 become 1, above 4096 become 4096.
  static std::shared_ptr<RenderTexture> Create(int width, int height, std::string name = "");
};

}  // namespace rt
