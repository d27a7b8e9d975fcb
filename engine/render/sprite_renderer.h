#pragma once
// Pictures in the world (picture bubbles, the cooking bar): a quad sized by the sprite.

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace rt {

/// Draws `sprite` centred on its object, sprite pixels / pixelsPerUnit metres in size, times
/// the object's scale, facing the object's -z (towards a camera looking along +z), or the
/// camera when `billboard` is set. Unlit, alpha blended. The material (optional) supplies
/// "_FillAmount": only the left part of the picture up to that fraction is drawn. No sprite
/// and no texture draws a plain quad of `color`, 1 x 1 metre.
class SpriteRenderer : public Renderer {
  RT_INSPECTABLE(SpriteRenderer)
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  /// Always face the camera (picture bubbles).
  bool billboard = false;
};

}  // namespace rt
