#pragma once
// Lights: one directional light (the sun or moon) and any number of point lights.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"
#include "engine/math/color.h"

namespace rt {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

/// A light on an enabled component of an active object. Only the first enabled directional
/// light (by creation) lights the scene and casts shadows; it shines along its transform's
/// +z. Point lights light what is within `range` metres, fading to nothing at the edge; only
/// the RenderSettings::maxPointLights nearest to each camera count. Spot lights are drawn as
/// point lights.
class Light : public Component {
  RT_INSPECTABLE(Light)
 public:
  Light();
  ~Light() override;

  LightType type = LightType::Directional;
  Color color = Color::White();
  /// Multiplies the colour; 0 switches the light off (percentages divided by 100 by callers).
  float intensity = 1.f;
  /// Metres, point lights only.
  float range = 10.f;
  /// Directional light only; Soft is drawn as Hard.
  LightShadows shadows = LightShadows::None;
  /// 0 no darkening .. 1 full shadow.
  float shadowStrength = 0.8f;
};

}  // namespace rt
