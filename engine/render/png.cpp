/*
 * Moves RGBA pixels between a Texture and a PNG path through stb, four bytes per pixel with no row
 * padding. Both functions report failure by returning false with a message.
 */
#include "engine/render/png.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include <vector>

namespace rt {

bool WritePng(const std::string& path, const Texture& image, bool opaque, std::string& error) {
  const size_t need = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  // Extra pixel data is accepted; only the first width * height * 4 bytes are written.
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() < need) {
    error = "the picture is empty";
    return false;
  }
  const uint8_t* data = image.pixels.data();
  std::vector<uint8_t> copy;
  if (opaque) {
    // The source is const, so alpha is overwritten in a copy, which must outlive the write call.
    copy.assign(image.pixels.begin(), image.pixels.begin() + static_cast<std::ptrdiff_t>(need));
    for (size_t i = 3; i < copy.size(); i += 4) copy[i] = 255;
    data = copy.data();
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, data, image.width * 4)) {
    error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, Texture& image, std::string& error) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    error = "cannot read '" + path + "': " + (why ? why : "unknown error");
    return false;
  }
  // The texture is first touched here, after decoding has succeeded, so a failed read leaves it as
  // it was.
  image.width = w;
  image.height = h;
  image.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  std::memcpy(image.pixels.data(), data, image.pixels.size());
  stbi_image_free(data);
  ++image.version;
  return true;
}

}  // namespace rt
