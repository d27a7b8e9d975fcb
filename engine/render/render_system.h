#pragma once
// The renderer: draws every camera's view of the scene, then the UI draw list, into the
// window or an off-screen picture, with the OpenGL context current on this thread.

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/render/texture.h"
#include "engine/ui/draw_list.h"

namespace rt {

/// Counts of the last rendered frame.
struct RenderStats {
  RT_INSPECTABLE(RenderStats)
 public:
  /// OpenGL draw calls, every pass included (shadows, cameras, outlines, sky, UI).
  int drawCalls = 0;
  int cameras = 0;
  /// Mesh renderers drawn (summed over cameras) and left out by frustum culling.
  int meshesDrawn = 0;
  int meshesCulled = 0;
  int uiQuads = 0;
  /// The directional light's shadow map was in use, and whether it was kept from the last
  /// frame because neither the light's view nor any caster changed.
  bool shadows = false;
  bool shadowsReused = false;
  /// The size the 3D scene was drawn at (the output's, or less by the resolution scale).
  int sceneWidth = 0;
  int sceneHeight = 0;
};

/// The render phase of the frame. Create it with the OpenGL 3.3 core context current (a
/// Window's or an OffscreenContext's) and use it on that thread only. Mesh renderers sharing a
/// mesh and a material draw in one instanced call, after frustum culling; the directional
/// light's shadow map covers RenderSettings::shadowDistance in front of the main camera.
class RenderSystem : public Subsystem {
 public:
  /// Null with `error` set when the context lacks OpenGL 3.3 or a shader fails.
  static std::unique_ptr<RenderSystem> Create(std::string& error);
  ~RenderSystem() override;

  /// The picture size in pixels (at least 1 x 1). `offscreen`: draw into the renderer's own
  /// framebuffer (for surfaceless contexts and tests); otherwise into the window.
  void SetOutput(int width, int height, bool offscreen);
  int width() const;
  int height() const;
  /// Drawn over the 3D view each frame (null: no UI). Must outlive the renderer or be reset.
  void SetUiDrawList(const UiDrawList* list);

  /// Draws the frame.
  void Render() override;
  const RenderStats& stats() const;
  /// The last drawn frame, rows top to bottom, RGBA. False (with `out` untouched) before the
  /// first frame.
  bool ReadPixels(Texture& out) const;

 private:
  RenderSystem();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
