#pragma once
// CPU-side pictures shared by the renderer, the UI and generated content. The renderer
// uploads a texture the first time it draws it and again whenever `version` changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

/// An RGBA8 picture, rows top to bottom.
struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  ///< width * height * 4 bytes
  /// Bump after changing `pixels` so the GPU copy is refreshed.
  uint32_t version = 1;
  /// Smooth (bilinear) sampling; false for pixel art and font atlases drawn 1:1.
  bool filter = true;
  /// Repeat (tiling) instead of clamping at the edges.
  bool repeat = false;
  /// Drawn into by a camera on the GPU (see RenderTexture): `pixels` stay empty and the
  /// renderer shows the GPU picture wherever this texture is used.
  bool renderTarget = false;
  /// For pictures only ever drawn (the city's sign atlas): once uploaded, the renderer frees
  /// `pixels` (and sets `released`); give it new pixels and bump `version` to change it.
  bool releaseAfterUpload = false;
  bool released = false;

  /// A w x h texture filled with one colour (bytes).
  static std::shared_ptr<Texture> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b,
                                        uint8_t a = 255);
};

/// A region of a texture used as a picture (UI images, billboards, bubbles).
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  /// Region in texture pixels: x, y from the top-left, width, height.
  float x = 0, y = 0, width = 0, height = 0;
  /// Pixels per world unit / UI unit at native size.
  float pixelsPerUnit = 100.f;

  /// The whole texture as one sprite.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);
};

}  // namespace rt
