#pragma once
// What the UI hands the renderer each frame: textured, tinted quads in screen pixels, in
// drawing order (back to front). The UI builds it; the renderer draws it over the 3D view.

#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace rt {

struct UiQuad {
  /// Corners in screen pixels, origin bottom-left: bottom-left, bottom-right, top-right,
  /// top-left (rotated or filled shapes may make them any quadrilateral).
  Vector2 corners[4];
  /// Texture coordinates of the same corners (0..1, v = 0 at the texture's top row).
  Vector2 uvs[4];
  Color color = Color::White();
  /// Null draws plain colour.
  std::shared_ptr<Texture> texture;
  /// Scissor rectangle in screen pixels (x, y from bottom-left, w, h); w < 0 means none.
  float clip[4] = {0, 0, -1, -1};
};

struct UiDrawList {
  std::vector<UiQuad> quads;
  int screenWidth = 0;
  int screenHeight = 0;
  void Clear() { quads.clear(); }
};

/// The draw list of the current frame (filled by the UI's after-frame pass, read by render).
UiDrawList& CurrentUiDrawList();

}  // namespace rt
