#pragma once
// Layout of the interface (private to the ui facility): where every element's rectangle lies
// on screen, the pointer hit list in drawing order, and the frame's draw list.

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_rect.h"

namespace rt::ui_detail {

/// Where an element's local units land: a map onto its canvas's plane, and its rectangle.
struct UiSpace {
  const Canvas* canvas = nullptr;
  Affine2 toCanvas;
  UiBox rect;
};

/// The rectangle of a root canvas in canvas units, origin at the canvas pivot.
UiBox CanvasRootRect(const Canvas& canvas);
/// Canvas plane to screen pixels; false when a world canvas cannot be projected.
bool CanvasToScreen(const Canvas& canvas, Vector2 p, Vector2& screen);
/// Places a child rectangle in its parent's (`rt` may be null: the parent's rectangle).
void PlaceChild(const UiBox& parentRect, const UiRect* rt, const Transform& transform,
                Affine2& localToParent, UiBox& rect);
/// The space of `object`, found by walking up to its root canvas; false when there is none.
bool SpaceOf(const SceneObject& object, UiSpace& out);
/// Screen corners of a rectangle in a space.
bool ScreenCorners(const UiSpace& space, const UiBox& r, Vector2 corners[4]);
/// The topmost enabled canvas at or above `object` (nested canvases are part of it).
const Canvas* RootCanvasOf(const SceneObject& object);

/// A graphic that can catch the pointer, in drawing order.
struct UiHitTarget {
  Graphic* graphic = nullptr;
  Vector2 corners[4];
  bool clipped = false;
  UiBox clip;
  bool blocks = true;  // every canvas group above lets raycasts through to it
};

/// One walk over every canvas: the hit list, and the draw list when asked for.
class UiLayoutPass {
 public:
  /// Walks the canvases now; fills `drawList` (cleared first) when not null.
  void Build(UiDrawList* drawList);
  /// The object of the topmost hit-able graphic under a screen point, or nullptr.
  SceneObject* Raycast(Vector2 screen) const;
  const std::vector<UiHitTarget>& targets() const { return targets_; }

 private:
  struct Context {
    const Canvas* canvas;
    bool world;
    Affine2 canvasToScreen;  // overlay canvases
    float alpha;
    bool blocks;
    bool clipped;
    UiBox clip;
  };
  bool ToScreen(const Context& ctx, const Affine2& toCanvas, Vector2 p, Vector2& out) const;
  void Visit(SceneObject& object, const Affine2& toCanvas, const UiBox& rect, Context ctx,
             UiDrawList* drawList);
  std::vector<UiHitTarget> targets_;
  UiMesh mesh_;
};

/// Brings every button, slider and toggle's look up to date (tints, fill and handle rects,
/// check marks) before a layout pass.
void RefreshSelectables();

}  // namespace rt::ui_detail
