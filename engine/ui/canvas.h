#pragma once
// The root of a piece of interface: everything below a Canvas in the hierarchy that carries a
// UiRect is laid out in the canvas's units and drawn over the 3D view.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/vector.h"

namespace rt {

/// Where a canvas is drawn.
enum class RenderMode {
  /// Over everything, in screen pixels scaled by the canvas scale factor.
  ScreenSpaceOverlay = 0,
  /// A flat panel in the world (the phone on the handlebar): canvas units are the canvas
  /// object's local units, projected through the world projector (SetWorldProjector).
  WorldSpace = 2,
};

/// How a screen canvas turns its units into pixels.
enum class ScaleMode {
  /// One unit is `scaleFactor` pixels whatever the screen.
  ConstantPixelSize = 0,
  /// Units scale with the screen so `referenceResolution` fills it (blended between matching
  /// the width and the height by `matchWidthOrHeight`, in log space).
  ScaleWithScreenSize = 1,
};

/// A canvas. Canvases draw in ascending `sortingOrder` (world canvases before overlay ones),
/// ties in creation order; a canvas below another canvas is simply part of it. Pointer
/// events test canvases in the reverse order.
class Canvas final : public Component {
  RT_INSPECTABLE(Canvas)
 public:
  /// Overlay (the HUD) or a panel in the world.
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// Higher draws later (on top) and is hit first.
  int sortingOrder = 0;
  /// How overlay canvas units become pixels.
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  /// The screen size the layout was authored for, in pixels (components at least 1).
  Vector2 referenceResolution{1280, 720};
  /// 0 matches the width, 1 the height, in between blends (clamped to 0..1).
  float matchWidthOrHeight = 0.5f;
  /// Pixels per unit with ConstantPixelSize (at least 0.01).
  float scaleFactor = 1.f;
  /// Sprite pixels per canvas unit at native size.
  float referencePixelsPerUnit = 100.f;

  /// Pixels per canvas unit right now (1 for world canvases).
  float ScaleFactorNow() const;
  /// The canvas's own size in canvas units (the screen divided by the scale factor for
  /// overlay canvases; the canvas object's UiRect size for world canvases).
  Vector2 size() const;

  /// The enabled root canvases on active objects, in drawing order.
  static std::vector<Canvas*> DrawOrder();
  /// Maps a world point to screen pixels (origin bottom-left); nullopt when behind the view.
  /// Installed by the renderer for world canvases; without one they draw nothing and catch no
  /// pointer.
  using WorldProjector = std::function<std::optional<Vector2>(Vector3 world)>;
  static void SetWorldProjector(WorldProjector projector);
  static const WorldProjector& worldProjector();

  /// Joins / leaves the drawing order.
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace rt
