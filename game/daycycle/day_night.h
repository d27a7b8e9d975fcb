#pragma once
// A day/night look switcher bound in the scene (not driven by the clock): the sky, the sun or
// moon, the ambient colours, paired day/night materials below one object, and street lights.

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/inspect/inspector.h"
#include "engine/math/color.h"
#include "engine/render/light.h"
#include "engine/render/material.h"

namespace game {

class DayNight : public rt::Component {
  RT_INSPECTABLE(DayNight)
 public:
  static DayNight* instance;

  /// Index-paired: materialDay[k] is swapped for materialNight[k] at night and back by day.
  std::vector<std::shared_ptr<rt::Material>> materialDay;
  std::vector<std::shared_ptr<rt::Material>> materialNight;
  std::shared_ptr<rt::Material> skyBoxDay;
  std::shared_ptr<rt::Material> skyBoxNight;
  rt::Ref<rt::Light> directionalLight;
  bool isNight = false;
  /// The directional light stays on at night as a moon.
  bool isMoonLight = false;
  /// Percentages.
  float intenseMoonLight = 0.2f;
  float intenseSunLight = 1.f;
  rt::Color skyColorDay{0.74f, 0.62f, 0.6f, 1};
  rt::Color equatorColorDay{0.74f, 0.74f, 0.74f, 1};
  rt::Color skyColorNight{0.78f, 0.72f, 0.72f, 1};
  rt::Color equatorColorNight{0.16f, 0.16f, 0.16f, 1};
  rt::Color sunLightColor = rt::Color::White();
  rt::Color moonLightColor{0.6f, 0.65f, 0.9f, 1};
  std::vector<rt::Ref<rt::Light>> garaLights;
  /// The renderers below this object are restyled.
  rt::Ref<rt::SceneObject> GmObj;

  void OnCreate() override;
  void OnDestroyed() override;
  void ChangeMaterial();
  void UpdateColor();
  void SetDirectionalLight();
  void SetStreetLights();
};

/// Lets a light's intensity wander between two levels (a flickering lamp).
class LightFlicker : public rt::Component {
  RT_INSPECTABLE(LightFlicker)
 public:
  float MinLightIntensity = 0.6f;
  float MaxLightIntensity = 1.f;
  /// Seconds from one level to the next.
  float AccelerateTime = 0.15f;
  float targetIntensity = 1;
  float lastIntensity = 1;
  float timePassed = 0;
  rt::Ref<rt::Light> light;

  void OnStart() override;
  void OnStep() override;
  /// One physics step of `dt` seconds.
  void Step(float dt);
};

/// Switches a light off while the player is farther than availableDistance from it.
class LightOptimize : public rt::Component {
  RT_INSPECTABLE(LightOptimize)
 public:
  float availableDistance = 60;
  float Distance = 0;
  rt::Ref<rt::Light> light;
  rt::Ref<rt::SceneObject> Player;

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace game
