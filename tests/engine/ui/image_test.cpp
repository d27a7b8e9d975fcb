/*
 * Checks UI images at three levels: the meshes made by the fill and slice helpers, the draw list
 * built from a tree of boxes, and single pixels of the generated sprites. The fill test does not
 * compare corners; Measure reduces a mesh to its area and centroid, which stay the same however
 * the shape is cut into quads. The draw list tests place boxes about the centre of the fixture's
 * screen and expect corners in pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image_fill.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_sprites.h"
#include "tests/engine/ui/ui_fixture.h"

namespace rt {
namespace {

// Half the absolute cross product of two edges, so the winding does not matter: (0, 0), (100, 0),
// (0, 100) gives 5000 in either order.
float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
  return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// Area covered by a quad list (each quad as the two triangles 0-1-2 and 0-2-3), its centroid,
// and its bounding box.
struct Coverage {
  float area = 0;
  Vector2 centroid;
  UiBox bounds;
};
Coverage Measure(const std::vector<UiMeshQuad>& quads) {
  Coverage c;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  Vector2 weighted;
  for (const UiMeshQuad& q : quads) {
    const Vector2* p = q.corners;
    // Both triangles start at corner 0. A quad with two corners in the same place still measures
    // correctly, as the collapsed triangle adds an area of 0.
    for (auto [i, j, k] : {std::tuple{0, 1, 2}, std::tuple{0, 2, 3}}) {
      const float a = TriangleArea(p[i], p[j], p[k]);
      c.area += a;
      // The corner sum divided by 3 is the triangle's centroid; weighting it by area lets a large
      // triangle count for more than a sliver.
      weighted += (p[i] + p[j] + p[k]) * (a / 3.f);
    }
    for (int i = 0; i < 4; ++i) {
      x0 = std::min(x0, p[i].x);
      y0 = std::min(y0, p[i].y);
      x1 = std::max(x1, p[i].x);
      y1 = std::max(y1, p[i].y);
    }
  }
  // A mesh without area keeps the default centroid instead of dividing by zero; the "nothing" case
  // relies on this.
  if (c.area > 0) c.centroid = weighted / c.area;
  c.bounds = {x0, y0, x1 - x0, y1 - y0};
  return c;
}

TEST(ImageFill, HalfFillsCoverHalfOnTheSideTheirOriginNames) {
  // The square covers 10000 and is centred on the origin, so the sign of a centroid tells which
  // side is filled. Up is positive y here.
  const UiBox r{-50, -50, 100, 100};  // the square about its centre
  // What origin means depends on the method: 0 is the left for a horizontal fill but the bottom
  // for a full radial one. Centroids follow from the part left out: three quarters from the right,
  // anticlockwise, miss the bottom-right quarter at (25, -25), so the rest balances at 2500 * 25 /
  // 7500 = 8.3333 on the opposite side of both axes.
  struct Case {
    const char* what;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    Vector2 centroid;
  } cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.5f, 5000, {-25, 0}},
      {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.5f, 5000, {25, 0}},
      {"vertical from the top", FillMethod::Vertical, 1, true, 0.25f, 2500, {0, 37.5f}},
      {"radial from the bottom, clockwise: the left half",
       FillMethod::Radial360,
       0,
       true,
       0.5f,
       5000,
       {-25, 0}},
      {"radial from the bottom, anticlockwise: the right half",
       FillMethod::Radial360,
       0,
       false,
       0.5f,
       5000,
       {25, 0}},
      {"radial quarter from the top, clockwise: top-right",
       FillMethod::Radial360,
       2,
       true,
       0.25f,
       2500,
       {25, 25}},
      {"radial three quarters from the right",
       FillMethod::Radial360,
       1,
       false,
       0.75f,
       7500,
       {-8.3333f, 8.3333f}},
      {"half turn about the bottom edge, half way",
       FillMethod::Radial180,
       0,
       true,
       0.5f,
       5000,
       {-25, 0}},
      {"quarter turn about the bottom-left corner, half way",
       FillMethod::Radial90,
       0,
       true,
       0.5f,
       5000,
       {-16.6667f, 16.6667f}},
      {"nothing", FillMethod::Radial360, 0, true, 0.f, 0, {0, 0}},
      {"everything", FillMethod::Radial360, 0, true, 1.f, 10000, {0, 0}},
  };
  for (const Case& c : cases) {
    UiMesh mesh;
    ui_detail::AddFilled(mesh, r, {0, 1}, {1, 0}, c.method, c.amount, c.origin, c.clockwise,
                         Color::White(), nullptr);
    const Coverage cov = Measure(mesh.quads);
    EXPECT_NEAR(cov.area, c.area, 0.5f) << c.what;
    EXPECT_NEAR(cov.centroid.x, c.centroid.x, 0.05f) << c.what;
    EXPECT_NEAR(cov.centroid.y, c.centroid.y, 0.05f) << c.what;
  }
}

TEST(ImageFill, FilledPartsKeepTheirTextureCoordinatesAndSlicesKeepTheirBorders) {
  UiMesh mesh;
  ui_detail::AddFilled(mesh, {0, 0, 200, 100}, {0, 1}, {1, 0}, FillMethod::Horizontal, 0.5f, 0,
                       true, Color::White(), nullptr);
  ASSERT_EQ(mesh.quads.size(), 1u);
  EXPECT_EQ(mesh.quads[0].corners[1], Vector2(100, 0));
  EXPECT_EQ(mesh.quads[0].uvs[1], Vector2(0.5f, 1));  // half of the picture, not squeezed

  mesh.quads.clear();
  // A border of 16 units takes a quarter of the texture. The first quad thus ends at u = 0.25 and
  // v = 1 - 0.25 = 0.75, and the last one starts at (200 - 16, 100 - 16).
  ui_detail::AddSliced(mesh, {0, 0, 200, 100}, {16, 16, 16, 16}, {0, 1}, {1, 0},
                       {0.25f, 0.25f, 0.25f, 0.25f}, true, Color::White(), nullptr);
  ASSERT_EQ(mesh.quads.size(), 9u);
  EXPECT_EQ(mesh.quads[0].corners[2], Vector2(16, 16));  // the corner keeps its size
  EXPECT_EQ(mesh.quads[0].uvs[2], Vector2(0.25f, 0.75f));
  EXPECT_EQ(mesh.quads[8].corners[0], Vector2(184, 84));

  mesh.quads.clear();  // a rectangle smaller than the borders squeezes them
  // Two borders of 16 need 32 units but only 20 are there. The middle row and column shrink to
  // nothing, which leaves the four corners to cover 20 * 20 = 400.
  ui_detail::AddSliced(mesh, {0, 0, 20, 20}, {16, 16, 16, 16}, {0, 1}, {1, 0},
                       {0.25f, 0.25f, 0.25f, 0.25f}, false, Color::White(), nullptr);
  EXPECT_EQ(mesh.quads.size(), 4u);
  EXPECT_NEAR(Measure(mesh.quads).area, 400, 1e-3);
}

TEST_F(UiFixture, TheDrawListHasVisibleGraphicsInScreenPixelsBackToFront) {
  SceneObject& panel = Box("Panel", 0, 0, 400, 200);
  panel.Get<Image>()->color = {1, 0, 0, 1};
  // A child of the panel, so it has to come after its parent in the list to be drawn on top.
  SceneObject& gauge = Box("Gauge", 0, 0, 100, 100, &panel);
  Image& g = *gauge.Get<Image>();
  g.sprite = UiSprites::Ring();
  g.type = ImageType::Filled;
  g.fillMethod = FillMethod::Horizontal;
  g.fillAmount = 0.5f;
  SceneObject& hidden = Box("Hidden", 0, 0, 10, 10);
  hidden.SetActive(false);
  SceneObject& clear = Box("Clear", 0, 0, 10, 10);
  clear.Get<Image>()->color.a = 0;

  UiDrawList list;
  ui.BuildDrawList(list);
  EXPECT_EQ(list.screenWidth, 1280);
  ASSERT_EQ(list.quads.size(), 2u);  // the hidden and the transparent box draw nothing
  EXPECT_EQ(list.quads[0].color, Color(1, 0, 0, 1));
  // The screen's centre is (640, 360), so a centred box of 400 x 200 starts at (640 - 200, 360 -
  // 100).
  EXPECT_EQ(list.quads[0].corners[0], Vector2(440, 260));
  EXPECT_EQ(list.quads[1].texture, UiSprites::Ring()->texture);
  EXPECT_EQ(list.quads[1].corners[0], Vector2(590, 310));
  EXPECT_EQ(list.quads[1].corners[2], Vector2(640, 410));  // half the gauge

  // Group alpha multiplies in, a pressed button tints its graphic, a mask clips.
  panel.Add<UiGroup>().alpha = 0.5f;
  // A button that is not interactable tints the Image on its object. The tint's alpha of 0.502 is
  // then multiplied by the 0.5 of the group on the parent, which gives about 0.251.
  Button& b = gauge.Add<Button>();
  b.interactable = false;
  panel.Add<UiClip>();
  // The list is reused without clearing it; a count that is still 2 shows that building replaces
  // the old quads.
  ui.BuildDrawList(list);
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.5f);
  EXPECT_NEAR(list.quads[1].color.r, 0.7843137f, 1e-6);
  EXPECT_NEAR(list.quads[1].color.a, 0.5019608f * 0.5f, 1e-6);
  // The clip on the panel reaches its child's quad as the panel's left edge, 440, and its width,
  // 400.
  EXPECT_EQ(list.quads[1].clip[0], 440);
  EXPECT_EQ(list.quads[1].clip[2], 400);

  // Render fills the frame's list.
  Frame();
  EXPECT_EQ(CurrentUiDrawList().quads.size(), 2u);
}

TEST_F(UiFixture, NativeSizeAndPreserveAspectFollowTheSprite) {
  SceneObject& icon = Box("Icon", 0, 0, 10, 10);
  Image& image = *icon.Get<Image>();
  image.sprite = UiSprites::Ring();  // 128 x 128
  image.SetNativeSize();
  EXPECT_EQ(icon.Get<UiRect>()->sizeDelta, Vector2(128, 128));
  icon.Get<UiRect>()->sizeDelta = {200, 100};
  // A square picture in a 200 x 100 rectangle is limited by the shorter side, so it shrinks to 100
  // x 100 rather than spilling over.
  image.preserveAspect = true;
  UiDrawList list;
  ui.BuildDrawList(list);
  ASSERT_EQ(list.quads.size(), 1u);
  EXPECT_EQ(list.quads[0].corners[0], Vector2(590, 310));  // 100 x 100, centred by the pivot
  EXPECT_EQ(list.quads[0].corners[2], Vector2(690, 410));
}

TEST(UiSprites, GeneratedPicturesHaveTheirShapeAndAreFoundByName) {
  struct Case {
    const char* name;
    int x, y;  // pixel, from the top-left
    bool opaque;
  } cases[] = {
      {"ui/circle", 32, 32, true}, {"ui/circle", 1, 1, false}, {"ui/ring", 64, 64, false},
      {"ui/ring", 64, 12, true},   {"ui/panel", 32, 32, true}, {"ui/panel", 0, 0, false},
      {"ui/arrow", 32, 8, true},   {"ui/arrow", 4, 60, false}, {"ui/white", 2, 2, true},
  };
  for (const Case& c : cases) {
    std::shared_ptr<Sprite> s = UiSprites::Find(c.name);
    ASSERT_TRUE(s && s->texture) << c.name;
    const Texture& t = *s->texture;
    // Pixels are stored row by row with four bytes each, alpha last. For (64, 12) in the 128-wide
    // ring the index is (12 * 128 + 64) * 4 + 3 = 6403.
    const uint8_t alpha = t.pixels[(static_cast<size_t>(c.y) * t.width + c.x) * 4 + 3];
    // The two checks together leave a gap: an alpha of 120 fails whichever way opaque is set.
    // Sample points must therefore lie clear of any soft edge.
    EXPECT_EQ(alpha > 200, c.opaque) << c.name << " at " << c.x << "," << c.y;
    EXPECT_EQ(alpha < 50, !c.opaque) << c.name << " at " << c.x << "," << c.y;
  }
  EXPECT_EQ(UiSprites::Find("ui/none"), nullptr);
}

}  // namespace
}  // namespace rt
