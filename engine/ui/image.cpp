/*
 * Turns a sprite or a raw texture into the quads a canvas draws, and sizes rectangles to their
 * pictures. On each mesh request the sprite's texture coordinates are found first, then the box is
 * narrowed to the sprite's shape if asked, and then the fill type picks plain, sliced or partial
 * geometry. Slicing and native sizing share one scale from sprite pixels to canvas units, so a
 * border and a natively sized image agree. A raw texture skips all that and maps its own region
 * onto the whole box.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/inspect/inspector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"

namespace rt {

RT_INSPECT(Image) {
  i.Base<Graphic>();
  RT_FIELDS(i, sprite, type, fillMethod, fillAmount, fillOrigin, fillClockwise, preserveAspect,
            sliceBorder, fillCenter);
  RT_OPS(i, SetNativeSize);
}

RT_INSPECT(RawImage) {
  i.Base<Graphic>();
  RT_FIELDS(i, texture, uvRect);
  RT_OPS(i, SetNativeSize);
}

namespace {

// Canvas units per sprite pixel.
float UnitsPerPixel(const Graphic& g, const Sprite& s) {
  const Canvas* c = g.canvas();
  const float reference = c ? c->referencePixelsPerUnit : 100.f;
  // A sprite of 50 pixels per unit on a canvas with reference 100 gives 2 units per pixel. A zero
  // or negative density falls back to 1 instead of dividing by it.
  return s.pixelsPerUnit > 0 ? reference / s.pixelsPerUnit : 1.f;
}

// Shrinks one side and shares the freed space by the pivot. Aspect 2 in a 100 by 100 box gives
// height 50, and pivot 0.5 raises y by 25. The negated tests also turn away NaN.
UiBox FitAspect(UiBox r, float aspect, Vector2 pivot) {
  if (!(aspect > 0) || !(r.width > 0 && r.height > 0)) return r;
  if (aspect > r.width / r.height) {
    const float old = r.height;
    r.height = r.width / aspect;
    r.y += (old - r.height) * pivot.y;
  } else {
    const float old = r.width;
    r.width = r.height * aspect;
    r.x += (old - r.width) * pivot.x;
  }
  return r;
}

void NativeSize(UiRect* rt, Vector2 size) {
  if (!rt) return;
  // With both anchors at one point the parent's size adds nothing, so sizeDelta is the whole size.
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = size;
}

}  // namespace

void Image::SetNativeSize() {
  if (!sprite) return;
  const float k = UnitsPerPixel(*this, *sprite);
  NativeSize(rectTransform(), {sprite->width * k, sprite->height * k});
}

void Image::PopulateMesh(UiMesh& mesh, const UiBox& rect) {
  Vector2 uvMin, uvMax;
  ui_detail::SpriteUv(sprite.get(), uvMin, uvMax);
  const std::shared_ptr<Texture>& texture = sprite ? sprite->texture : nullptr;
  UiBox r = rect;
  if (preserveAspect && sprite && sprite->height > 0 && type != ImageType::Sliced) {
    const UiRect* rt = rectTransform();
    r = FitAspect(r, sprite->width / sprite->height, rt ? rt->pivot : Vector2{0.5f, 0.5f});
  }
  switch (type) {
    case ImageType::Filled:
      ui_detail::AddFilled(mesh, r, uvMin, uvMax, fillMethod, fillAmount, fillOrigin, fillClockwise,
                           color, texture);
      break;
    case ImageType::Sliced: {
      // Border pixels become texture coordinates by division by the texture's size, so without one
      // the picture is drawn as a single stretched rectangle.
      if (!sprite || !sprite->texture || !(sprite->texture->width > 0)) {
        mesh.AddRect(r, uvMin, uvMax, color, texture);
        break;
      }
      const float k = UnitsPerPixel(*this, *sprite);
      const float tw = static_cast<float>(sprite->texture->width);
      const float th = static_cast<float>(sprite->texture->height);
      const Vector4 b = sliceBorder;
      // The border goes in twice, in canvas units and in texture coordinates: 10 pixels at k = 2
      // on a texture 100 wide are 20 units and 0.1.
      ui_detail::AddSliced(mesh, r, {b.x * k, b.y * k, b.z * k, b.w * k}, uvMin, uvMax,
                           {b.x / tw, b.y / th, b.z / tw, b.w / th}, fillCenter, color, texture);
      break;
    }
    case ImageType::Simple:
    default:
      mesh.AddRect(r, uvMin, uvMax, color, texture);
      break;
  }
}

void RawImage::SetNativeSize() {
  if (!texture) return;
  NativeSize(rectTransform(),
             {static_cast<float>(texture->width), static_cast<float>(texture->height)});
}

void RawImage::PopulateMesh(UiMesh& mesh, const UiBox& rect) {
  // uvRect is y-up; texture rows run top to bottom.
  const Vector2 uvMin{uvRect.x, 1.f - uvRect.y};
  // The upper half, uvRect (0, 0.5, 1, 0.5), gives uvMin (0, 0.5) and uvMax (1, 0), so v falls as
  // y rises.
  const Vector2 uvMax{uvRect.x + uvRect.z, 1.f - (uvRect.y + uvRect.w)};
  mesh.AddRect(rect, uvMin, uvMax, color, texture);
}

}  // namespace rt
