#pragma once
// Breaking text into lines and placing its glyphs in a rectangle.

#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace rt {

class Font;

/// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

/// How text treats the rectangle's width.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
/// How text treats the rectangle's height.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

/// How LayoutText breaks and places text.
struct TextLayoutSettings {
  /// Em size in layout units (at least 1).
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Wrap: break lines at spaces (inside a word when one word is wider than the rectangle).
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  /// Truncate: lines that do not fit in the height entirely are dropped.
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  /// Multiplies the font's line height.
  float lineSpacing = 1.f;
  /// Picks the largest size in [minSize, maxSize] at which the text fits (every line inside
  /// the height, no word broken, no line wider than the rectangle); minSize when none does.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
};

/// One placed glyph: its pen position on the baseline, in the rectangle's units with the
/// origin at the rectangle's bottom-left corner.
struct LaidGlyph {
  /// The font's glyph index.
  int glyph = 0;
  float x = 0;
  float baseline = 0;
};

/// The result of LayoutText.
struct TextLayout {
  std::vector<LaidGlyph> glyphs;
  /// Width of each kept line.
  std::vector<float> lineWidths;
  /// The size used (the best fit when asked for).
  int fontSize = 0;
  /// Widest kept line and the height of the kept lines.
  float width = 0;
  float height = 0;
  /// Everything fitted without dropping a line or breaking a word.
  bool fits = true;
};

/// Lays `text` (UTF-8; '\n' breaks a line; invalid bytes show the missing-glyph box) out in
/// a rectangle of `size`.
TextLayout LayoutText(const Font& font, std::string_view text, Vector2 size,
                      const TextLayoutSettings& settings);

/// The Unicode code points of UTF-8 text; invalid sequences give U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace rt
