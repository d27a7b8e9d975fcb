#pragma once
// A picture or a plain colour, whole, nine-sliced or partly filled.

#include <memory>

#include "engine/math/vector.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite_field.h"

namespace rt {

/// How an image covers its rectangle.
enum class ImageType {
  /// The sprite stretched over the rectangle.
  Simple = 0,
  /// Corners kept at their size (`sliceBorder`), edges and centre stretched: rounded panels.
  Sliced = 1,
  /// Only a part shows, by `fillMethod` and `fillAmount`: gauges and radial timers.
  Filled = 3,
};

/// Which part a filled image shows.
enum class FillMethod {
  /// Grows from the left (origin 0) or right (1) edge.
  Horizontal = 0,
  /// Grows from the bottom (origin 0) or top (1) edge.
  Vertical = 1,
  /// A quarter turn about a corner: origin 0 bottom-left, 1 top-left, 2 top-right,
  /// 3 bottom-right.
  Radial90 = 2,
  /// A half turn about an edge's middle: origin 0 bottom, 1 left, 2 top, 3 right.
  Radial180 = 3,
  /// A full turn about the centre, starting at origin 0 bottom, 1 right, 2 top, 3 left.
  Radial360 = 4,
};

/// Draws `sprite` (or a plain `color` rectangle when there is none).
class Image final : public Graphic {
  RT_INSPECTABLE(Image)
 public:
  /// The picture; reads and writes by name through the inspector (UiSprites names).
  std::shared_ptr<Sprite> sprite;
  /// Whole, nine-sliced or partly filled.
  ImageType type = ImageType::Simple;
  /// Which part a Filled image shows.
  FillMethod fillMethod = FillMethod::Radial360;
  /// 0 shows nothing, 1 everything (clamped).
  float fillAmount = 1.f;
  /// The edge, corner or direction the fill starts from (see FillMethod; out of range reads
  /// as 0).
  int fillOrigin = 0;
  /// Radial fills turn clockwise on screen (else anticlockwise).
  bool fillClockwise = true;
  /// Simple and filled images keep the sprite's shape, fitted inside the rectangle and placed
  /// by the pivot.
  bool preserveAspect = false;
  /// Sliced images: the fixed border in sprite pixels (x left, y bottom, z right, w top).
  Vector4 sliceBorder{0, 0, 0, 0};
  /// Sliced images draw their centre.
  bool fillCenter = true;

  /// Sizes the rectangle to the sprite's pixels (scaled by its pixels per unit against the
  /// canvas's 100); nothing without a sprite or a UiRect.
  void SetNativeSize();
  /// Adds the picture's quads for `rect`.
  void PopulateMesh(UiMesh& mesh, const UiBox& rect) override;
};

/// A raw texture (a camera's picture, a generated image) over the rectangle.
class RawImage final : public Graphic {
  RT_INSPECTABLE(RawImage)
 public:
  /// Null draws plain colour.
  std::shared_ptr<Texture> texture;
  /// The part of the texture shown: x, y of its bottom-left corner (0..1, y up), width,
  /// height.
  Vector4 uvRect{0, 0, 1, 1};

  /// Sizes the rectangle to the texture's pixels.
  void SetNativeSize();
  /// Adds the picture's quads for `rect`.
  void PopulateMesh(UiMesh& mesh, const UiBox& rect) override;
};

}  // namespace rt
