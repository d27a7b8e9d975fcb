#pragma once
// TrueType fonts for interface text, rasterised on demand into one shared glyph atlas.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace rt {

/// Regular or bold type.
enum class FontStyle { Normal = 0, Bold = 1 };

/// Where a glyph sits in the atlas, at one pixel size.
struct AtlasGlyph {
  /// Texture coordinates of the glyph's top-left and bottom-right corners (v = 0 at the top).
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  /// The bitmap box relative to the pen on the baseline, in pixels at the rasterised size,
  /// y downwards (y0 is negative above the baseline). Empty for blank glyphs such as space.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

/// A loaded TrueType font. Sizes are em sizes in whatever unit the caller lays out in (canvas
/// units for interface text). Main thread only.
class Font {
 public:
  /// Loads a .ttf file; nullptr with an error line when it cannot be read or parsed.
  static std::shared_ptr<Font> Load(const std::filesystem::path& path);
  /// DejaVu Sans (or Sans Bold) from the system fonts, loaded once; nullptr with one error
  /// line when the font package is missing (text then draws nothing).
  static std::shared_ptr<Font> Default(FontStyle style = FontStyle::Normal);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  /// Height above the baseline at `size`.
  float Ascent(float size) const;
  /// Depth below the baseline at `size` (negative).
  float Descent(float size) const;
  /// Baseline-to-baseline distance at `size`.
  float LineHeight(float size) const;
  /// The glyph of a Unicode code point (0, the "missing" box, when the font lacks it).
  int GlyphIndex(uint32_t codepoint) const;
  /// Pen advance of a glyph at `size`.
  float Advance(int glyph, float size) const;
  /// Extra advance between two glyphs at `size` (usually negative or 0).
  float Kerning(int left, int right, float size) const;

  /// The glyph rasterised at `pixelSize` (1..256), added to the atlas on first use. Returns an
  /// empty box for blank glyphs. A full atlas grows (up to 4096 x 4096) or, at its limit,
  /// starts over; either bumps AtlasGeneration(), so placed glyphs must be looked up again.
  AtlasGlyph Rasterize(int glyph, int pixelSize);
  /// The glyph's coverage at `pixelSize` (1..256) as its own bitmap, rows top to bottom, with
  /// its box in `box` (uv left at 0): for pictures painted once, which should not fill the
  /// interface's atlas with large type.
  std::vector<uint8_t> GlyphBitmap(int glyph, int pixelSize, AtlasGlyph& box) const;

  /// The shared atlas: white RGB, coverage in alpha.
  static std::shared_ptr<Texture> Atlas();
  /// Changes whenever glyph positions in the atlas move.
  static uint64_t AtlasGeneration();

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl, std::string name);
  std::unique_ptr<Impl> impl_;
  std::string name_;
};

}  // namespace rt
