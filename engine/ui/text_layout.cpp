/*
 * Turns UTF-8 text into glyphs with pen positions inside a rectangle. LayoutText decodes the
 * bytes, looks up one glyph index per code point and hands both arrays to Place, which has
 * BreakLines split them at one size and then positions the lines it keeps. Best fit repeats Place
 * at different sizes. Line ranges index both arrays, so the two must stay equally long.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"

namespace rt {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

struct Line {
  size_t begin = 0, end = 0;  // code point range, trailing spaces excluded
  float width = 0;
};

// Place turns brokeWord into fits = false, which sends best fit to smaller sizes.
struct Broken {
  std::vector<Line> lines;
  bool brokeWord = false;
};

// Greedy line breaking at `size`; maxWidth < 0 means no wrapping.
Broken BreakLines(const Font& font, const std::vector<uint32_t>& cps,
                  const std::vector<int>& glyphs, float size, float maxWidth) {
  Broken out;
  size_t i = 0;
  const size_t n = cps.size();
  // The bound is i <= n so that empty text, or text ending in '\n', still yields a last empty
  // line.
  while (i <= n) {
    Line line;
    line.begin = i;
    float pen = 0;
    size_t lastSpace = SIZE_MAX;  // index of a space we may break at
    float widthAtSpace = 0;
    int prev = -1;
    bool done = false;
    while (i < n && cps[i] != '\n') {
      const int g = glyphs[i];
      const float kern = prev >= 0 ? font.Kerning(prev, g, size) : 0.f;
      const float advance = font.Advance(g, size);
      const bool space = cps[i] == ' ';
      // Spaces may hang past the edge, and the first code point of a line is accepted at any
      // width, so even a zero width makes progress. With 10-unit glyphs, no kerning and maxWidth
      // 50, "aaa bbb" overflows at the second b (60): the line becomes [0, 3) with width 30 and i
      // restarts at 4.
      if (!space && maxWidth >= 0 && pen + kern + advance > maxWidth + 1e-3f && i > line.begin) {
        if (lastSpace != SIZE_MAX) {
          line.end = lastSpace;
          line.width = widthAtSpace;
          i = lastSpace;
        } else {
          line.end = i;
          line.width = pen;
          out.brokeWord = true;
        }
        while (i < n && cps[i] == ' ') ++i;  // spaces at a wrap vanish
        done = true;
        break;
      }
      // In a run of spaces after a word the first one is recorded, so the width leaves out the
      // whole run.
      if (space && i > line.begin && (lastSpace == SIZE_MAX || cps[i - 1] != ' ')) {
        lastSpace = i;
        widthAtSpace = pen;
      }
      pen += kern + advance;
      prev = g;
      ++i;
    }
    if (!done) {
      line.end = i;
      // Trailing spaces do not count toward the width used for alignment.
      size_t end = i;
      while (end > line.begin && cps[end - 1] == ' ') --end;
      line.end = end;
      // pen already includes the trailing spaces, so the trimmed range is measured again.
      float w = 0;
      int p = -1;
      for (size_t k = line.begin; k < end; ++k) {
        w += (p >= 0 ? font.Kerning(p, glyphs[k], size) : 0.f) + font.Advance(glyphs[k], size);
        p = glyphs[k];
      }
      line.width = w;
      out.lines.push_back(line);
      if (i >= n) break;
      ++i;  // past the '\n'
      continue;
    }
    out.lines.push_back(line);
    if (i >= n) break;
  }
  return out;
}

TextLayout Place(const Font& font, const std::vector<uint32_t>& cps, const std::vector<int>& glyphs,
                 Vector2 rect, const TextLayoutSettings& s, int size) {
  const float fsize = static_cast<float>(size);
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  Broken broken = BreakLines(font, cps, glyphs, fsize, wrap ? std::max(0.f, rect.x) : -1.f);
  const float lineHeight = font.LineHeight(fsize) * s.lineSpacing;
  const float ascent = font.Ascent(fsize);
  const float descent = font.Descent(fsize);

  TextLayout out;
  out.fontSize = size;
  out.fits = !broken.brokeWord;
  size_t keep = broken.lines.size();
  if (s.verticalOverflow == VerticalWrapMode::Truncate) {
    // A line is kept when its descent still lies inside the rectangle.
    keep = 0;
    // With ascent 10, descent -3, line height 15 and height 30, one line needs 13 and two need 28,
    // but three need 43, so keep is 2.
    while (keep < broken.lines.size() && keep * lineHeight + ascent - descent <= rect.y + 1e-3f) {
      ++keep;
    }
  }
  if (keep < broken.lines.size()) out.fits = false;
  const float blockHeight = keep == 0 ? 0.f : (keep - 1) * lineHeight + ascent - descent;
  out.height = blockHeight;

  // The anchor values run row by row: MiddleRight is 5, giving column 2 and row 1.
  const int column = static_cast<int>(s.alignment) % 3;
  const int row = static_cast<int>(s.alignment) / 3;
  float top = rect.y;  // y of the block's top edge
  if (row == 1) top = rect.y - (rect.y - blockHeight) * 0.5f;
  if (row == 2) top = blockHeight;
  for (size_t l = 0; l < keep; ++l) {
    const Line& line = broken.lines[l];
    out.width = std::max(out.width, line.width);
    // Checked in either overflow mode, so best fit also shrinks text that does not wrap.
    if (line.width > rect.x + 1e-3f) out.fits = false;
    out.lineWidths.push_back(line.width);
    float x = 0;
    if (column == 1) x = (rect.x - line.width) * 0.5f;
    if (column == 2) x = rect.x - line.width;
    const float baseline = top - ascent - l * lineHeight;
    int prev = -1;
    for (size_t k = line.begin; k < line.end; ++k) {
      if (prev >= 0) x += font.Kerning(prev, glyphs[k], fsize);
      out.glyphs.push_back({glyphs[k], x, baseline});
      x += font.Advance(glyphs[k], fsize);
      prev = glyphs[k];
    }
  }
  return out;
}

}  // namespace

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // i + extra is the index of the last continuation byte, which must exist before the loop reads
    // it. E2 82 AC builds up 2, 0x82, then 0x20AC.
    bool ok = i + extra < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
      } else {
        cp = (cp << 6) | (cc & 0x3F);
      }
    }
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms such as C0 80 (0, below 0x80) are rejected, as are surrogates. Only the lead
    // byte is consumed, so one bad sequence can give several replacements.
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

TextLayout LayoutText(const Font& font, std::string_view text, Vector2 size,
                      const TextLayoutSettings& settings) {
  const std::vector<uint32_t> cps = DecodeUtf8(text);
  std::vector<int> glyphs(cps.size());
  // A newline needs no real glyph, because line ranges leave it out.
  for (size_t i = 0; i < cps.size(); ++i) glyphs[i] = cps[i] == '\n' ? 0 : font.GlyphIndex(cps[i]);
  if (!settings.bestFit) {
    return Place(font, cps, glyphs, size, settings, std::max(1, settings.fontSize));
  }
  // If minSize exceeds maxSize, both ends become maxSize; neither goes below 1.
  int lo = std::max(1, std::min(settings.minSize, settings.maxSize));
  int hi = std::max(lo, settings.maxSize);
  // Fitting is monotonic in the size, so the largest fitting size can be searched for.
  TextLayout best = Place(font, cps, glyphs, size, settings, lo);
  if (!best.fits) return best;
  while (lo < hi) {
    // Invariant: lo fits and best is its layout. mid rounds up, since otherwise lo = mid could
    // stop advancing: from 39 and 40 it tries 40.
    const int mid = lo + (hi - lo + 1) / 2;
    TextLayout tryMid = Place(font, cps, glyphs, size, settings, mid);
    if (tryMid.fits) {
      lo = mid;
      best = std::move(tryMid);
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

}  // namespace rt
