/*
 * Loads TrueType faces through stb_truetype and turns their glyphs into bitmaps, either packed
 * into one atlas shared by all fonts or returned singly. Rasterize looks a glyph up by font, size
 * and index; on a miss it asks the atlas for room, copies the coverage in and remembers the place.
 * When space runs out the atlas grows or starts over and raises its generation, which makes
 * texture coordinates handed out earlier invalid. The atlas is changed without a lock, so its
 * users must stay on one thread; GlyphBitmap leaves it alone.
 */
#include "engine/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

namespace rt {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 1024;
constexpr int kAtlasMaxHeight = 4096;
constexpr int kPadding = 1;
constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Placed {
  int x = 0, y = 0, w = 0, h = 0;  // pixels in the atlas
  // The glyph's box relative to the pen, as in AtlasGlyph.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Shelf packing: glyphs fill rows left to right; a new row opens below the tallest glyph.
struct GlyphAtlas {
  std::shared_ptr<Texture> texture;
  std::unordered_map<uint64_t, Placed> glyphs;
  int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;
  // Raised when placements or texture coordinates change, whereas the texture's version also rises
  // for each glyph added.
  uint64_t generation = 1;

  GlyphAtlas() {
    texture = std::make_shared<Texture>();
    texture->name = "ui/glyph-atlas";
    texture->filter = true;
    Reset(kAtlasStartHeight);
  }

  void Reset(int height) {
    texture->width = kAtlasWidth;
    texture->height = height;
    texture->pixels.assign(static_cast<size_t>(kAtlasWidth) * height * 4, 0);
    for (size_t i = 0; i < texture->pixels.size(); i += 4) {
      // White even where alpha is 0, so filtering between neighbouring texels does not darken
      // glyph edges.
      texture->pixels[i] = texture->pixels[i + 1] = texture->pixels[i + 2] = 255;
    }
    glyphs.clear();
    shelfX = shelfY = kPadding;
    shelfHeight = 0;
    ++texture->version;
    ++generation;
  }

  void Grow() {
    const int oldHeight = texture->height;
    const int height = oldHeight * 2;
    // The width is fixed, so existing rows keep their offsets and the stored pixel positions stay
    // right.
    texture->pixels.resize(static_cast<size_t>(kAtlasWidth) * height * 4, 0);
    for (size_t i = static_cast<size_t>(kAtlasWidth) * oldHeight * 4; i < texture->pixels.size();
         i += 4) {
      texture->pixels[i] = texture->pixels[i + 1] = texture->pixels[i + 2] = 255;
    }
    texture->height = height;
    ++texture->version;
    // Texture coordinates still change: a glyph at y 512 has v 0.5 in a height of 1024 and 0.25 in
    // 2048.
    ++generation;
  }

  // Finds room for a w x h bitmap; false when even a fresh maximal atlas has none.
  bool Allocate(int w, int h, int& x, int& y) {
    // Refuses what could not fit even an empty atlas of full height, so the loop below can
    // succeed.
    if (w + 2 * kPadding > kAtlasWidth || h + 2 * kPadding > kAtlasMaxHeight) return false;
    // Four tries are enough: grow to 2048, grow to 4096, start over, then place.
    for (int tries = 0; tries < 8; ++tries) {
      // With shelfX at 1000, a glyph 24 wide needs 1025 pixels and wraps. If the first row's
      // tallest glyph is 30, the next row starts at 1 + 30 + 1 = 32.
      if (shelfX + w + kPadding > kAtlasWidth) {
        shelfX = kPadding;
        shelfY += shelfHeight + kPadding;
        shelfHeight = 0;
      }
      if (shelfY + h + kPadding <= texture->height) {
        x = shelfX;
        y = shelfY;
        shelfX += w + kPadding;
        shelfHeight = std::max(shelfHeight, h);
        return true;
      }
      if (texture->height < kAtlasMaxHeight) {
        Grow();
      } else {
        // Forgets the glyphs of all fonts, not just the one asking.
        Reset(texture->height);
      }
    }
    return false;
  }
};

GlyphAtlas& SharedAtlas() {
  static GlyphAtlas atlas;
  return atlas;
}

// Ids are not handed out again when a font goes away, so its leftover atlas entries cannot be
// taken for another font's.
std::atomic<uint32_t> g_nextFontId{1};

}  // namespace

struct Font::Impl {
  // Must live as long as info, because stb_truetype keeps a pointer into these bytes.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float emScale = 0;  // font units to pixels at size 1
  int ascent = 0, descent = 0, lineGap = 0;
  uint32_t id = 0;
};

Font::Font(std::unique_ptr<Impl> impl, std::string name)
    : impl_(std::move(impl)), name_(std::move(name)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("font " + path.string() + " cannot be read; its text will not show");
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (impl->data.empty() || offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
    Log::Error("font " + path.string() + " is not a TrueType font; its text will not show");
    return nullptr;
  }
  // For a face of 2048 units per em this is 1/2048, so an ascent of 1900 units at size 32 comes to
  // about 29.7.
  impl->emScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.f);
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  impl->id = g_nextFontId++;
  // The constructor is private, which rules out make_shared.
  return std::shared_ptr<Font>(new Font(std::move(impl), path.stem().string()));
}

// Loaded on first use, once, from whichever thread asks first: pictures are painted with the
// bold face on a worker (the city's signs) while the loading screen draws its text. Never
// freed, so a worker still painting while the program exits finds its font in place.
std::shared_ptr<Font> Font::Default(FontStyle style) {
  if (style == FontStyle::Bold) {
    // A failed load is kept as well, as a null pointer, so later calls do not retry it.
    static const auto* bold = new std::shared_ptr<Font>(Load(kBoldPath));
    return *bold;
  }
  static const auto* regular = new std::shared_ptr<Font>(Load(kRegularPath));
  return *regular;
}

float Font::Ascent(float size) const {
  return impl_->ascent * impl_->emScale * size;
}
float Font::Descent(float size) const {
  return impl_->descent * impl_->emScale * size;
}
float Font::LineHeight(float size) const {
  // Descent is negative, so subtracting it adds: 1900 + 500 with no gap, at size 32 and 2048 units
  // per em, gives 37.5.
  return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->emScale * size;
}
int Font::GlyphIndex(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
}
float Font::Advance(int glyph, float size) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
  return advance * impl_->emScale * size;
}
float Font::Kerning(int left, int right, float size) const {
  return stbtt_GetGlyphKernAdvance(&impl_->info, left, right) * impl_->emScale * size;
}

AtlasGlyph Font::Rasterize(int glyph, int pixelSize) {
  // Sizes outside the range are drawn at the nearest limit, and the returned box is then in pixels
  // of that limit.
  pixelSize = std::clamp(pixelSize, 1, 256);
  GlyphAtlas& atlas = SharedAtlas();
  // The low 24 bits hold the glyph, the next 16 the size and the rest the font id, so the parts
  // cannot overlap.
  const uint64_t key = (static_cast<uint64_t>(impl_->id) << 40) |
                       (static_cast<uint64_t>(pixelSize) << 24) |
                       (static_cast<uint64_t>(glyph) & 0xFFFFFF);
  auto it = atlas.glyphs.find(key);
  if (it == atlas.glyphs.end()) {
    const float scale = impl_->emScale * static_cast<float>(pixelSize);
    Placed p;
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &p.x0, &p.y0, &p.x1, &p.y1);
    p.w = std::max(0, p.x1 - p.x0);
    p.h = std::max(0, p.y1 - p.y0);
    if (p.w > 0 && p.h > 0) {
      // A failure is not stored, so the next request tries again.
      if (!atlas.Allocate(p.w, p.h, p.x, p.y)) return {};
      std::vector<unsigned char> coverage(static_cast<size_t>(p.w) * p.h);
      stbtt_MakeGlyphBitmap(&impl_->info, coverage.data(), p.w, p.h, p.w, scale, scale, glyph);
      std::vector<uint8_t>& px = atlas.texture->pixels;
      for (int row = 0; row < p.h; ++row) {
        for (int col = 0; col < p.w; ++col) {
          const size_t at = (static_cast<size_t>(p.y + row) * kAtlasWidth + (p.x + col)) * 4;
          px[at + 3] = coverage[static_cast<size_t>(row) * p.w + col];
        }
      }
      ++atlas.texture->version;
    }
    // Inserted only after Allocate, which may have emptied the map. Blank glyphs are stored too,
    // without taking room.
    it = atlas.glyphs.emplace(key, p).first;
  }
  const Placed& p = it->second;
  AtlasGlyph g;
  g.x0 = p.x0;
  g.y0 = p.y0;
  g.x1 = p.x1;
  g.y1 = p.y1;
  if (p.w > 0 && p.h > 0) {
    // Worked out from the current size on each call, so stored glyphs stay correct after the atlas
    // grows.
    const float w = static_cast<float>(atlas.texture->width);
    const float h = static_cast<float>(atlas.texture->height);
    g.u0 = p.x / w;
    g.v0 = p.y / h;
    g.u1 = (p.x + p.w) / w;
    g.v1 = (p.y + p.h) / h;
  } else {
    g.x1 = g.x0;  // blank
  }
  return g;
}

std::vector<uint8_t> Font::GlyphBitmap(int glyph, int pixelSize, AtlasGlyph& box) const {
  pixelSize = std::clamp(pixelSize, 1, 256);
  const float scale = impl_->emScale * static_cast<float>(pixelSize);
  // A box 12 wide and 20 high yields 240 bytes; a blank glyph yields an empty vector.
  box = {};
  stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &box.x0, &box.y0, &box.x1, &box.y1);
  const int w = std::max(0, box.x1 - box.x0), h = std::max(0, box.y1 - box.y0);
  std::vector<uint8_t> coverage(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (w > 0 && h > 0)
    stbtt_MakeGlyphBitmap(&impl_->info, coverage.data(), w, h, w, scale, scale, glyph);
  return coverage;
}

std::shared_ptr<Texture> Font::Atlas() {
  return SharedAtlas().texture;
}

uint64_t Font::AtlasGeneration() {
  return SharedAtlas().generation;
}

}  // namespace rt
