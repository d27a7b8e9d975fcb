/*
 * Builds textures of one solid colour, sprites that cover a whole texture, and textures meant to
 * be drawn into.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/render/render_texture.h"

namespace rt {

std::shared_ptr<Texture> Texture::Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  // Widened before multiplying, so a large size does not overflow int.
  t->pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (size_t i = 0; i < t->pixels.size(); i += 4) {
    t->pixels[i] = r;
    t->pixels[i + 1] = g;
    t->pixels[i + 2] = b;
    t->pixels[i + 3] = a;
  }
  return t;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
  auto s = std::make_shared<Sprite>();
  // A null texture still gives a sprite, with an empty name and zero size.
  if (texture) {
    s->name = texture->name;
    s->width = static_cast<float>(texture->width);
    s->height = static_cast<float>(texture->height);
  }
  // Moved last, because the lines above still read it.
  s->texture = std::move(texture);
  return s;
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, std::string name) {
  auto rtex = std::make_shared<RenderTexture>();
  // A width of 0 becomes 1 and 5000 becomes 4096.
  rtex->width = std::clamp(width, 1, 4096);
  rtex->height = std::clamp(height, 1, 4096);
  rtex->texture = std::make_shared<Texture>();
  rtex->texture->name = std::move(name);
  rtex->texture->width = rtex->width;
  rtex->texture->height = rtex->height;
  rtex->texture->renderTarget = true;
  return rtex;
}

}  // namespace rt
