/*
 * Lays out a string with a font and turns the glyphs into textured quads. Drawing goes through a
 * layout cached for one set of inputs, so an unchanged text is not laid out again for each mesh.
 * The preferred sizes make their own measurements and leave that cache alone. Glyph images are
 * rasterised at screen resolution, while their places come from the layout in canvas units, so a
 * change of scale sharpens the text without moving it.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/inspect/inspector.h"
#include "engine/ui/ui_rect.h"

namespace rt {

RT_INSPECT(Text) {
  i.Base<Graphic>();
  RT_FIELDS(i, text, fontSize, fontStyle, alignment, horizontalOverflow, verticalOverflow,
            lineSpacing, resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize);
  RT_OPS(i, preferredWidth, preferredHeight, cachedFontSize);
}

std::shared_ptr<Font> Text::ResolvedFont() const {
  // An assigned font wins; fontStyle matters here just for choosing the default.
  return font ? font : Font::Default(fontStyle);
}

TextLayoutSettings Text::Settings() const {
  TextLayoutSettings s;
  s.fontSize = std::max(1, fontSize);
  s.alignment = alignment;
  s.horizontalOverflow = horizontalOverflow;
  s.verticalOverflow = verticalOverflow;
  // NaN never equals itself, so letting it through would make the cache comparison in Layout fail
  // on every call.
  s.lineSpacing = std::isfinite(lineSpacing) ? lineSpacing : 1.f;
  s.bestFit = resizeTextForBestFit;
  s.minSize = resizeTextMinSize;
  s.maxSize = resizeTextMaxSize;
  return s;
}

// Returns a reference to the cached layout, which a later call with other inputs overwrites. The
// font is compared by address, and a change of fontStyle is noticed through the default font it
// resolves to.
const TextLayout& Text::Layout(Vector2 size) {
  std::shared_ptr<Font> f = ResolvedFont();
  const TextLayoutSettings s = Settings();
  const bool same =
      hasLayout_ && key_.text == text && key_.font == f.get() && key_.size == size &&
      key_.fontSize == s.fontSize && key_.alignment == static_cast<int>(s.alignment) &&
      key_.wrap == static_cast<int>(s.horizontalOverflow) &&
      key_.truncate == static_cast<int>(s.verticalOverflow) && key_.minSize == s.minSize &&
      key_.maxSize == s.maxSize && key_.bestFit == s.bestFit && key_.lineSpacing == s.lineSpacing;
  if (!same) {
    layout_ = f ? LayoutText(*f, text, size, s) : TextLayout{};
    // Without a font the layout is empty but still carries the requested size, which
    // cachedFontSize reports.
    if (!f) layout_.fontSize = s.fontSize;
    key_ = Key{text,
               f.get(),
               size,
               s.fontSize,
               static_cast<int>(s.alignment),
               static_cast<int>(s.horizontalOverflow),
               static_cast<int>(s.verticalOverflow),
               s.minSize,
               s.maxSize,
               s.bestFit,
               s.lineSpacing};
    hasLayout_ = true;
  }
  return layout_;
}

float Text::preferredWidth() {
  std::shared_ptr<Font> f = ResolvedFont();
  if (!f) return 0;
  TextLayoutSettings s = Settings();
  // With wrapping off the zero width passed below sets no limit, so this measures the unwrapped
  // text. Best fit is off too, so the size measured is fontSize.
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.bestFit = false;
  return LayoutText(*f, text, {0, 0}, s).width;
}

float Text::preferredHeight() {
  std::shared_ptr<Font> f = ResolvedFont();
  if (!f) return 0;
  TextLayoutSettings s = Settings();
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.bestFit = false;
  const UiRect* rt = rectTransform();
  // Height depends on where lines wrap, so the current width is used and the horizontal mode is
  // kept. Without a rectangle the width is 0.
  const float width = rt ? rt->rect().width : 0.f;
  return LayoutText(*f, text, {width, 0}, s).height;
}

int Text::cachedFontSize() {
  // After a layout this is the size it settled on, which best fit may have changed; a new fontSize
  // shows up after the next layout.
  return hasLayout_ ? layout_.fontSize : std::max(1, fontSize);
}

void Text::PopulateMesh(UiMesh& mesh, const UiBox& rect) {
  std::shared_ptr<Font> f = ResolvedFont();
  if (!f || text.empty()) return;
  const TextLayout& layout = Layout(rect.size());
  if (layout.glyphs.empty()) return;
  // Rasterise at the size the text covers on screen; place by the layout's exact metrics.
  const float size = static_cast<float>(layout.fontSize);
  // Size 14 at pixelScale 2 is rasterised at 28 pixels, each 0.5 units. Size 200 at that scale is
  // held to 256 pixels of 0.78125 units, so the text gets softer but keeps its size.
  const int pixels = std::clamp(static_cast<int>(std::lround(size * mesh.pixelScale)), 1, 256);
  const float unitsPerPixel = size / static_cast<float>(pixels);
  std::shared_ptr<Texture> atlas = Font::Atlas();
  for (const LaidGlyph& g : layout.glyphs) {
    const AtlasGlyph a = f->Rasterize(g.glyph, pixels);
    if (a.empty()) continue;
    const float left = rect.x + g.x + a.x0 * unitsPerPixel;
    const float right = rect.x + g.x + a.x1 * unitsPerPixel;
    // Glyph rows count downwards and the canvas upwards, hence the subtraction: y0 = -20 at 0.5
    // units per pixel puts the top 10 units above the baseline. The top edge takes v0 and the
    // bottom v1.
    const float top = rect.y + g.baseline - a.y0 * unitsPerPixel;
    const float bottom = rect.y + g.baseline - a.y1 * unitsPerPixel;
    mesh.AddRect({left, bottom, right - left, top - bottom}, {a.u0, a.v1}, {a.u1, a.v0}, color,
                 atlas);
  }
}

}  // namespace rt
