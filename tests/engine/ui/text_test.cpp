/*
 * Checks how LayoutText breaks, aligns, truncates and sizes text, how DecodeUtf8 treats good and
 * bad bytes, and which quads a Text component produces. Expected widths and heights are computed
 * from the font's own measurements, so the layout tests do not depend on fixed glyph sizes. Tests
 * that need the default font are skipped when it cannot be loaded. The last test follows a label
 * from the canvas through the draw list to the pixels of the glyph atlas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/inspect/paths.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "tests/engine/ui/ui_fixture.h"

namespace rt {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // Skipping here keeps the test body from running, which is why the tests can dereference font
  // without checking it.
  void SetUp() override {
    font = Font::Default();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  }
  // With overflow allowed both ways, the empty rectangle neither wraps nor drops anything, so this
  // is the natural width of the text.
  float Width(const char* text, int size = 20) {
    TextLayoutSettings s;
    s.fontSize = size;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return LayoutText(*font, text, {0, 0}, s).width;
  }
  std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksWordsOnlyWhenTheyCannotFit) {
  TextLayoutSettings s;
  s.fontSize = 20;
  const float two = Width("hello world");
  TextLayout t = LayoutText(*font, "hello world foo", {two + 1, 500}, s);
  ASSERT_EQ(t.lineWidths.size(), 2u);
  // Equal to the width of "hello world" alone: the space at which the line breaks counts towards
  // neither line.
  EXPECT_FLOAT_EQ(t.lineWidths[0], two);
  EXPECT_FLOAT_EQ(t.lineWidths[1], Width("foo"));
  EXPECT_TRUE(t.fits);

  t = LayoutText(*font, "a\nb", {500, 500}, s);
  EXPECT_EQ(t.lineWidths.size(), 2u);

  // Room for four letters plus half a unit of slack against rounding. The single word has no space
  // to break at, so it is split, and a split word makes fits false even though the height is
  // ample.
  t = LayoutText(*font, "abcdefghij", {Width("abcd") + 0.5f, 500}, s);
  EXPECT_GT(t.lineWidths.size(), 2u);
  EXPECT_FALSE(t.fits);
  for (float w : t.lineWidths) EXPECT_LE(w, Width("abcd") + 0.5f);

  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  t = LayoutText(*font, "hello world foo", {two + 1, 500}, s);
  EXPECT_EQ(t.lineWidths.size(), 1u);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRectangle) {
  const Vector2 rect{300, 200};
  TextLayoutSettings s;
  s.fontSize = 20;
  const float w = Width("Hi");
  // Descent is negative, so subtracting it adds the depth below the baseline. With an ascent of 18
  // and a descent of -5 the block is 23 high, and baselines measured from the bottom are 182 for
  // the upper, 93.5 for the middle and 5 for the lower anchors.
  const float ascent = font->Ascent(20), block = ascent - font->Descent(20);
  struct Case {
    TextAnchor anchor;
    float x, baseline;
  } cases[] = {
      {TextAnchor::UpperLeft, 0, 200 - ascent},
      {TextAnchor::UpperRight, 300 - w, 200 - ascent},
      {TextAnchor::MiddleCenter, (300 - w) / 2, (200 + block) / 2 - ascent},
      {TextAnchor::LowerLeft, 0, block - ascent},
      {TextAnchor::LowerCenter, (300 - w) / 2, block - ascent},
  };
  for (const Case& c : cases) {
    s.alignment = c.anchor;
    TextLayout t = LayoutText(*font, "Hi", rect, s);
    ASSERT_FALSE(t.glyphs.empty());
    EXPECT_NEAR(t.glyphs[0].x, c.x, 1e-3) << static_cast<int>(c.anchor);
    EXPECT_NEAR(t.glyphs[0].baseline, c.baseline, 1e-3) << static_cast<int>(c.anchor);
  }
}

TEST_F(TextLayoutTest, TruncationDropsLinesAndBestFitPicksTheLargestSizeThatFits) {
  TextLayoutSettings s;
  s.fontSize = 20;
  // One line advance separates the two baselines; the first line adds its ascent above and the
  // second its descent below.
  const float twoLines = font->LineHeight(20) + font->Ascent(20) - font->Descent(20);
  TextLayout t = LayoutText(*font, "one\ntwo\nthree", {200, twoLines + 0.5f}, s);
  EXPECT_EQ(t.lineWidths.size(), 2u);
  EXPECT_FALSE(t.fits);
  s.verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(LayoutText(*font, "one\ntwo\nthree", {200, twoLines + 0.5f}, s).lineWidths.size(), 3u);

  s.verticalOverflow = VerticalWrapMode::Truncate;
  s.bestFit = true;
  s.minSize = 10;
  s.maxSize = 60;
  struct Case {
    const char* text;
    Vector2 rect;
  } cases[] = {{"Delivered!", {200, 40}}, {"Day 12", {80, 200}}, {"a long tip line", {120, 90}}};
  for (const Case& c : cases) {
    t = LayoutText(*font, c.text, c.rect, s);
    EXPECT_TRUE(t.fits) << c.text;
    EXPECT_GE(t.fontSize, 10);
    EXPECT_LE(t.fontSize, 60);
    // Proves that the chosen size is the largest: one size up, with best fit off, must no longer
    // fit. At 60 there is no larger permitted size to try.
    if (t.fontSize < 60) {
      TextLayoutSettings bigger = s;
      bigger.bestFit = false;
      bigger.fontSize = t.fontSize + 1;
      EXPECT_FALSE(LayoutText(*font, c.text, c.rect, bigger).fits) << c.text;
    }
  }
  // Nothing fits: the smallest size.
  EXPECT_EQ(LayoutText(*font, "too much text here", {5, 5}, s).fontSize, 10);
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"), (std::vector<uint32_t>{'a', 0xE9, 0x20AC}));
  // The literal is split because a hex escape takes every hex digit that follows, and 'b' is one.
  // The final 0xC3 announces a second byte that never comes, so it is replaced.
  EXPECT_EQ(DecodeUtf8("\xFF"
                       "b\xC3"),
            (std::vector<uint32_t>{0xFFFD, 'b', 0xFFFD}));
  // These two bytes would encode zero, which needs only one, so each is replaced separately.
  EXPECT_EQ(DecodeUtf8("\xC0\x80"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));  // overlong
}

TEST_F(UiFixture, LabelsDrawGlyphsFromTheAtlasAndAreReachedByTheInspector) {
  if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  SceneObject& label =
      Element("Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 60});
  Text& text = label.Add<Text>();
  text.text = "Hi 5";
  text.fontSize = 30;
  text.alignment = TextAnchor::MiddleCenter;
  UiDrawList list;
  ui.BuildDrawList(list);
  ASSERT_EQ(list.quads.size(), 3u);  // the space draws nothing
  const Texture& atlas = *Font::Atlas();
  for (const UiQuad& q : list.quads) {
    EXPECT_EQ(q.texture, Font::Atlas());
    // The glyph's cell in the atlas has ink in it.
    int ink = 0;
    // Corner 3 holds the smaller texture coordinates and corner 1 the larger, which gives the
    // cell's pixel range for the loops below.
    const int x0 = static_cast<int>(q.uvs[3].x * atlas.width);
    const int x1 = static_cast<int>(q.uvs[1].x * atlas.width);
    const int y0 = static_cast<int>(q.uvs[3].y * atlas.height);
    const int y1 = static_cast<int>(q.uvs[1].y * atlas.height);
    // Pixels take four bytes, and the fourth, alpha, carries the glyph's coverage. Values above
    // 128 count as ink.
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x)
        ink += atlas.pixels[(static_cast<size_t>(y) * atlas.width + x) * 4 + 3] > 128;
    }
    EXPECT_GT(ink, 10);
    EXPECT_GT(q.corners[0].x, 640 - 150);
    EXPECT_LT(q.corners[2].x, 640 + 150);
  }

  inspect::PathResult r = inspect::Read("@Label.Text.text");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, "Hi 5");
  // Writes through the path reach the live component, so the reference held here sees the new text
  // at once.
  EXPECT_TRUE(inspect::Write("@Label.Text.text", "Day 2").ok);
  EXPECT_EQ(text.text, "Day 2");
  EXPECT_TRUE(inspect::Write("@Label.Text.color", inspect::Json::array({1, 0, 0, 1})).ok);
  EXPECT_EQ(text.color, Color(1, 0, 0, 1));
  EXPECT_GT(text.preferredWidth(), 0.f);
}

}  // namespace
}  // namespace rt
