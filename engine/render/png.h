#pragma once
// Pictures as PNG files: screenshots out, pictures the project made in.

#include <string>

#include "engine/render/texture.h"

namespace rt {

/// Writes `image` (RGBA, rows top to bottom) to `path`. `opaque` writes every alpha as 255.
/// False with `error` set when the picture is empty or the file cannot be written.
bool WritePng(const std::string& path, const Texture& image, bool opaque, std::string& error);
/// Reads a PNG (any channel count, converted to RGBA) into `image`, bumping its version.
/// False with `error` set when the file is missing or not a picture; `image` is then untouched.
bool ReadPng(const std::string& path, Texture& image, std::string& error);

}  // namespace rt
