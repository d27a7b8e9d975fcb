#pragma once
// The renderer's own lit test scene: ground, coloured boxes, a few shapes, a sun with
// shadows, a street lamp, a route line, a picture bubble, exhaust particles and a sky. The
// tests, the benchmark and the windowed shell (until the city has content) all use it.

#include "engine/core/scene_object.h"

namespace rt {

struct SampleSceneOptions {
  /// Boxes on a grid around the origin.
  int boxes = 24;
  /// Distinct materials the boxes cycle through (at least 1).
  int materials = 6;
  /// The line, sprite, particles, lamp, outline and shapes beside the boxes.
  bool extras = true;
  bool shadows = true;
};

/// Builds the scene into the active scene under a root named "RenderSample" and returns the
/// root. The camera is named "Main Camera", tagged "MainCamera", at (0, 7, -21) looking at
/// (0, 0, -3); the ground is "Ground" (60 x 60 m); boxes are "Box 0", "Box 1", ...
SceneObject& BuildRenderSampleScene(const SampleSceneOptions& options = {});

}  // namespace rt
