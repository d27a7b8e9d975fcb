#pragma once
// A text label.

#include <memory>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace rt {

/// Draws `text` in its rectangle with a TrueType font (DejaVu Sans, or Bold, unless `font` is
/// set). Glyphs are rasterised at the size they cover on screen, so text stays sharp at any
/// canvas scale. The layout is cached and redone only when something it depends on changes.
class Text final : public Graphic {
  RT_INSPECTABLE(Text)
 public:
  /// UTF-8; '\n' breaks a line.
  std::string text;
  /// Em size in canvas units (at least 1).
  int fontSize = 14;
  /// Picks the default font (regular or bold) when `font` is null.
  FontStyle fontStyle = FontStyle::Normal;
  /// Where the lines sit in the rectangle (see text_layout.h for the wrap and fit rules).
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  /// Multiplies the line height (a non-finite value reads as 1).
  float lineSpacing = 1.f;
  /// Shrinks or grows the text to the largest size in [min, max] that fits the rectangle.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  /// Null uses the default font for `fontStyle`.
  std::shared_ptr<Font> font;

  /// Width the text needs on one line per paragraph, in canvas units.
  float preferredWidth();
  /// Height the text needs when wrapped to the current width.
  float preferredHeight();
  /// The size drawn last (the best fit when that is on); fontSize before the first layout.
  int cachedFontSize();

  /// Adds the picture's quads for `rect`.
  void PopulateMesh(UiMesh& mesh, const UiBox& rect) override;

 private:
  std::shared_ptr<Font> ResolvedFont() const;
  const TextLayout& Layout(Vector2 size);
  TextLayoutSettings Settings() const;

  struct Key {
    std::string text;
    const Font* font = nullptr;
    Vector2 size;
    int fontSize = 0;
    int alignment = 0, wrap = 0, truncate = 0, minSize = 0, maxSize = 0;
    bool bestFit = false;
    float lineSpacing = 0;
  };
  Key key_;
  bool hasLayout_ = false;
  TextLayout layout_;
};

}  // namespace rt
