#pragma once
// Scene-wide lighting: the sky, the three-colour ambient light and the shadow settings.

#include <memory>

#include "engine/math/color.h"
#include "engine/render/material.h"

namespace rt {

/// One set per run, read by every camera each frame, so changes show on the next frame.
class RenderSettings {
 public:
  /// The sky drawn by cameras that clear to the sky (see Material::Sky); null draws each
  /// camera's background colour instead.
  static std::shared_ptr<Material>& skybox();
  static void SetSkybox(std::shared_ptr<Material> sky) { skybox() = std::move(sky); }
  /// Ambient light from above, from the horizon and from below; blended by surface normal.
  static Color ambientSkyColor;
  static Color ambientEquatorColor;
  static Color ambientGroundColor;
  /// Scales all three ambient colours.
  static float ambientIntensity;
  /// Shadow distance in metres from the camera covered by the directional light's shadow
  /// map; 0 turns shadows off everywhere.
  static float shadowDistance;
  /// Shadow map size in pixels per side (256..4096).
  static int shadowResolution;
  /// Distance fog: surfaces blend into `fogColor` from `fogStartDistance` to
  /// `fogEndDistance` metres from the camera, up to `fogDensity` (0..1) of fog.
  static bool fog;
  static Color fogColor;
  static float fogStartDistance;
  static float fogEndDistance;
  static float fogDensity;
  /// Samples per pixel asked of off-screen pictures (1 = none; windows ask the driver for
  /// their own at creation). Edges of the scene are smoothed by the resolve.
  static int antiAliasing;
  /// Smooths the scene's edges with a full-screen filter where multisampling is not used (the
  /// window's default: it needs a fifth of the memory of 4x samples).
  static bool edgeFilter;
  /// Share of the output's width and height the 3D scene is drawn at (0.25..1; outside that it
  /// is clamped), scaled up to the output with bilinear filtering; the interface is always
  /// drawn at the full size. For slow machines: 0.5 draws a quarter of the pixels.
  static float resolutionScale;
  /// At most this many point lights (the nearest to each camera) light the scene (0..8).
  static int maxPointLights;
  /// Refreshes the environment lighting after a sky change. The renderer reads the settings
  /// every frame, so this is only a marker for the game's call and costs nothing.
  static void UpdateEnvironment() {}
  /// Back to the defaults (tests).
  static void Reset();
};

}  // namespace rt
