/*
 * Checks where anchors, pivots, offsets, rotation and scale place a rectangle on the screen, and
 * how a canvas derives its scale factor from the screen size. Screen positions are pixels measured
 * from the bottom-left corner with y growing upwards. GetScreenCorners fills four corners; for an
 * upright rectangle, index 0 is the bottom-left and index 2 the top-right. Resize() merely queues
 * an event, so a frame must run before anything is measured.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace rt {
namespace {

void Resize(float w, float h) {
  InputEvent e;
  e.kind = InputEvent::Kind::Resize;
  e.position = {w, h};
  QueueInputEvent(e);
}

// Two opposite corners are enough for an upright rectangle, but not for a rotated one. A failed
// ASSERT leaves this helper only; the calling test goes on.
void ExpectScreenRect(const UiRect& r, UiBox expected, const char* what) {
  Vector2 c[4];
  ASSERT_TRUE(r.GetScreenCorners(c)) << what;
  EXPECT_NEAR(c[0].x, expected.x, 1e-3) << what;
  EXPECT_NEAR(c[0].y, expected.y, 1e-3) << what;
  EXPECT_NEAR(c[2].x, expected.x + expected.width, 1e-3) << what;
  EXPECT_NEAR(c[2].y, expected.y + expected.height, 1e-3) << what;
}

// A 1280 x 720 layout on a 1920 x 1080 screen: every canvas unit is 1.5 pixels.
TEST_F(UiFixture, AnchorsAndPivotsPlaceRectanglesUnderScaleWithScreenSize) {
  Resize(1920, 1080);
  Frame();
  ASSERT_FLOAT_EQ(canvas->ScaleFactorNow(), 1.5f);
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    UiBox screen;
  } cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {10, 20},
       {100, 50},
       {960 + 15 - 75, 540 + 30 - 37.5f, 150, 75}},
      {"bottom-left corner, pivot at its own corner",
       {0, 0},
       {0, 0},
       {0, 0},
       {5, 5},
       {100, 100},
       {7.5f, 7.5f, 150, 150}},
      {"top-right corner, pivot at its own corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {200, 100},
       {1920 - 15 - 300, 1080 - 15 - 150, 300, 150}},
      {"stretched with a 10 unit margin",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -20},
       {15, 15, 1890, 1050}},
      {"bottom strip stretched across",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 40},
       {0, 80},
       {0, 60, 1920, 120}},
  };
  // For the centred case the pivot lands at x = 960 + 10 * 1.5 = 975, and half the 150 pixel width
  // puts the left edge at 900. With stretched anchors the size is added to the anchored span: 1280
  // - 20 = 1260 units, or 1890 pixels.
  for (const Case& c : cases) {
    SceneObject& o = Element(c.what, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    ExpectScreenRect(*o.Get<UiRect>(), c.screen, c.what);
  }
}

TEST_F(UiFixture, ChildrenFollowTheirParentsRectangleRotationAndScale) {
  // A 400 x 200 panel at the centre, turned a quarter turn anticlockwise and doubled.
  SceneObject& panel =
      Element("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  SceneObject& corner = Element("Corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20}, &panel);
  ExpectScreenRect(*corner.Get<UiRect>(), {640 + 150, 360 + 80, 50, 20}, "unrotated");

  panel.transform().SetLocalEulerAngles({0, 0, 90});
  panel.transform().SetLocalScale({2, 2, 1});
  Vector2 c[4];
  ASSERT_TRUE(corner.Get<UiRect>()->GetScreenCorners(c));
  // The child's top-right corner was (200, 100) from the panel's centre: now (-200, 400).
  EXPECT_NEAR(c[2].x, 640 - 200, 1e-3);
  EXPECT_NEAR(c[2].y, 360 + 400, 1e-3);

  // A grouping object without a rectangle passes its parent's rectangle through.
  SceneObject& group = CreateObject("Group", &panel.transform());
  // Stretched over its parent with no size change, so it takes the panel's 400 x 200. The
  // rectangle is in local units measured from the central pivot, hence the start at (-200, -100)
  // and no trace of the panel's rotation or scale.
  SceneObject& inner = Element("Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &group);
  EXPECT_EQ(inner.Get<UiRect>()->rect(), (UiBox{-200, -100, 400, 200}));

  // Screen points convert back to local units, and markers can be put on a screen point.
  Vector2 local;
  ASSERT_TRUE(corner.Get<UiRect>()->ScreenPointToLocal(c[2], local));
  EXPECT_NEAR(local.x, 0, 1e-3);  // the pivot is the top-right corner
  EXPECT_NEAR(local.y, 0, 1e-3);
  SceneObject& marker = Element("Marker", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  marker.Get<UiRect>()->SetScreenPosition({100, 200});
  EXPECT_NEAR(marker.Get<UiRect>()->screenCenter().x, 100, 1e-3);
  EXPECT_NEAR(marker.Get<UiRect>()->screenCenter().y, 200, 1e-3);
}

TEST_F(UiFixture, ScaleFactorBlendsWidthAndHeightAndConstantModeIgnoresTheScreen) {
  Resize(2560, 720);  // twice as wide, as tall
  Frame();
  struct Case {
    ScaleMode mode;
    float match;
    float expected;
  } cases[] = {
      {ScaleMode::ScaleWithScreenSize, 0.f, 2.f},
      {ScaleMode::ScaleWithScreenSize, 1.f, 1.f},
      {ScaleMode::ScaleWithScreenSize, 0.5f, 1.4142135f},
      {ScaleMode::ConstantPixelSize, 0.f, 1.25f},
  };
  // Only the constant mode uses this value; the other cases must come out the same despite it.
  canvas->scaleFactor = 1.25f;
  // The width ratio is 2560 / 1280 = 2 and the height ratio 720 / 720 = 1. Halfway between them is
  // the geometric mean, sqrt(2 * 1) = 1.414, not the average 1.5.
  for (const Case& c : cases) {
    canvas->uiScaleMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactorNow(), c.expected, 1e-5) << c.match;
  }
  // The loop ended in constant mode, so scaling is switched back on. Matching height gives a
  // factor of 1, and the canvas is as large in units as the screen is in pixels.
  canvas->uiScaleMode = ScaleMode::ScaleWithScreenSize;
  canvas->matchWidthOrHeight = 1.f;
  EXPECT_EQ(canvas->size(), Vector2(2560, 720));
}

}  // namespace
}  // namespace rt
