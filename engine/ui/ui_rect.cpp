/*
 * Answers where an interface element lies on screen, and moves or resizes it, by asking the layout
 * helpers in ui_detail afresh on each call. Questions start from the element's own space: its
 * rectangle is projected to four screen corners, and the hit test, centre and unit scale are
 * worked out from those. Changes are worked out in the parent's space and touch only
 * anchoredPosition or sizeDelta.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/scene_object.h"
#include "engine/inspect/inspector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"

namespace rt {

RT_INSPECT(UiRect) {
  RT_FIELDS(i, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
  RT_OPS(i, screenCenter, SetScreenPosition, SetSizeWithCurrentAnchors);
}

namespace {

// The space of the element's parent (the rectangle this one is placed in).
bool ParentSpace(const UiRect& self, ui_detail::UiSpace& out) {
  const Transform* parent = self.transform().parent();
  if (!parent) return false;
  const Canvas* own = ui_detail::RootCanvasOf(self.object());
  if (own && &own->object() == &self.object()) return false;  // the canvas itself
  return ui_detail::SpaceOf(parent->object(), out);
}

}  // namespace

UiBox UiRect::rect() const {
  ui_detail::UiSpace space;
  if (ui_detail::SpaceOf(object(), space)) return space.rect;
  // On no canvas: laid out as if in an empty parent.
  Affine2 local;
  UiBox r;
  ui_detail::PlaceChild({}, this, transform(), local, r);
  return r;
}

Canvas* UiRect::canvas() const {
  return const_cast<Canvas*>(ui_detail::RootCanvasOf(object()));
}

bool UiRect::GetScreenCorners(Vector2 corners[4]) const {
  ui_detail::UiSpace space;
  if (ui_detail::SpaceOf(object(), space) && ui_detail::ScreenCorners(space, space.rect, corners)) {
    return true;
  }
  for (int i = 0; i < 4; ++i) corners[i] = {};
  return false;
}

Vector2 UiRect::screenCenter() const {
  Vector2 c[4];
  if (!GetScreenCorners(c)) return {};
  return (c[0] + c[1] + c[2] + c[3]) * 0.25f;
}

bool UiRect::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
  ui_detail::UiSpace space;
  if (!ui_detail::SpaceOf(object(), space)) return false;
  // Three projected corners give the affine map screen <- local (exact for overlay canvases,
  // close enough for a small world panel).
  Vector2 c[4];
  if (!ui_detail::ScreenCorners(space, space.rect, c)) return false;
  const UiBox& r = space.rect;
  // Guards the divisions below; written as a negated test so that a NaN size is refused too.
  if (!(r.width > 0 && r.height > 0)) return false;
  // Screen pixels per local unit along each side: 200 units spanning 300 pixels give an axis of
  // length 1.5. The translation first moves the bottom-left corner (r.x, r.y) to zero, because
  // local zero is the pivot, not that corner.
  const Vector2 xAxis = (c[1] - c[0]) / r.width;
  const Vector2 yAxis = (c[3] - c[0]) / r.height;
  const Affine2 toScreen = Affine2::FromAxes(xAxis, yAxis, c[0]) * Affine2::Translate({-r.x, -r.y});
  Affine2 inverse;
  if (!toScreen.Invert(inverse)) return false;
  local = inverse.Apply(screen);
  return true;
}

bool UiRect::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

void UiRect::SetScreenPosition(Vector2 screen) {
  ui_detail::UiSpace parent;
  if (!ParentSpace(*this, parent)) return;
  // The parent's local units at the screen point, through its screen map.
  Vector2 c[4];
  if (!ui_detail::ScreenCorners(parent, parent.rect, c)) return;
  const UiBox& r = parent.rect;
  if (!(r.width > 0 && r.height > 0)) return;
  const Affine2 toScreen =
      Affine2::FromAxes((c[1] - c[0]) / r.width, (c[3] - c[0]) / r.height, c[0]) *
      Affine2::Translate({-r.x, -r.y});
  Affine2 inverse;
  if (!toScreen.Invert(inverse)) return;
  const Vector2 target = inverse.Apply(screen);
  Affine2 local;
  UiBox own;
  ui_detail::PlaceChild(r, this, transform(), local, own);
  // PlaceChild gives the pivot's present place in the parent's units, and anchoredPosition shifts
  // it one for one. With the pivot at 40, a target of 100 and anchoredPosition.x at 10, the new
  // value is 70.
  anchoredPosition += target - Vector2{local.tx, local.ty};
}

// Solves the layout's size formula for sizeDelta. Anchors at 0 and 1 in a parent 800 wide already
// span 800, so a size of 300 stores -500. Without a parent space the span counts as zero and
// sizeDelta becomes the size itself. Other axis numbers change nothing.
void UiRect::SetSizeWithCurrentAnchors(int axis, float size) {
  ui_detail::UiSpace parent;
  Vector2 parentSize{0, 0};
  if (ParentSpace(*this, parent)) parentSize = parent.rect.size();
  if (axis == 0) {
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parentSize.x;
  } else if (axis == 1) {
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parentSize.y;
  }
}

float UiRect::pixelsPerUnit() const {
  Vector2 c[4];
  const UiBox r = rect();
  if (!GetScreenCorners(c) || !(r.width > 0)) return 0.f;
  // The length of the bottom edge is used, not its x extent, so rotation on screen does not shrink
  // the result.
  return Vector2::Distance(c[0], c[1]) / r.width;
}

}  // namespace rt
