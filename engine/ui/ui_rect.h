#pragma once
// The rectangle of an interface element, placed inside its parent's rectangle by anchors.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_geometry.h"

namespace rt {

class Canvas;

/// Sits beside the object's Transform on every interface element. The element's rectangle is
/// placed in the parent's rectangle (the canvas's for a direct child of the canvas):
///   anchor corners = parent rect min + anchorMin/anchorMax * parent size;
///   size = (anchorMax - anchorMin) * parent size + sizeDelta;
///   the pivot sits at the anchor point picked by `pivot` between the anchor corners, moved by
///   anchoredPosition.
/// Rotation (about the pivot) and scale come from the Transform's local rotation and scale;
/// the Transform's local position is not used (move elements with anchoredPosition). An
/// object without a UiRect under a canvas takes its parent's rectangle unchanged.
/// All lengths are canvas units (pixels at scale factor 1).
class UiRect final : public Component {
  RT_INSPECTABLE(UiRect)
 public:
  /// Anchor corners as fractions of the parent's size (0..1 is inside; others allowed).
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  /// The point of the own rectangle that sits at the anchor point and that rotation and
  /// scale turn about, as a fraction of the own size.
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  /// Size beyond the anchors' span: the size itself when both anchors coincide.
  Vector2 sizeDelta{100, 100};

  /// The own rectangle in local units, origin at the pivot.
  UiBox rect() const;
  /// The canvas this element draws on, or nullptr when there is none above it.
  Canvas* canvas() const;
  /// Corners (bottom-left, bottom-right, top-right, top-left) in screen pixels. False (and
  /// zeros) when the element is on no canvas or a world canvas cannot be projected.
  bool GetScreenCorners(Vector2 corners[4]) const;
  /// The rectangle's centre in screen pixels (zero when GetScreenCorners fails).
  Vector2 screenCenter() const;
  /// Converts a screen point to the element's local units (origin at the pivot). False when
  /// the element is on no canvas or is squashed flat.
  bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
  /// True when the screen point lies inside the element's rectangle.
  bool ContainsScreenPoint(Vector2 screen) const;
  /// Moves anchoredPosition so the pivot lands on a screen point (markers that follow the
  /// world); nothing happens on no canvas.
  void SetScreenPosition(Vector2 screen);
  /// Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  /// Screen pixels per local unit along the element's x axis (0 when it is on no canvas or
  /// has no width).
  float pixelsPerUnit() const;
};

}  // namespace rt
