#pragma once
// Geometry of filled and sliced images (private to the ui facility).

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace rt::ui_detail {

/// Texture coordinates of a sprite's bottom-left and top-right corners (the whole texture
/// without a sprite region).
void SpriteUv(const Sprite* sprite, Vector2& uvMin, Vector2& uvMax);
/// The part of `r` a fill shows; the rectangle's texture coordinates run uvMin..uvMax.
void AddFilled(UiMesh& mesh, const UiBox& r, Vector2 uvMin, Vector2 uvMax, FillMethod method,
               float amount, int origin, bool clockwise, Color color,
               const std::shared_ptr<Texture>& texture);
/// Nine slices of `r`; `border` (left, bottom, right, top) in local units, `uvBorder` the same
/// border in texture coordinates.
void AddSliced(UiMesh& mesh, const UiBox& r, Vector4 border, Vector2 uvMin, Vector2 uvMax,
               Vector4 uvBorder, bool fillCenter, Color color,
               const std::shared_ptr<Texture>& texture);

}  // namespace rt::ui_detail
