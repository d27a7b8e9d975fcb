/*
 * Restyles a scene for day or night and manages single lamps. ChangeMaterial applies whatever
 * isNight holds, so the flag has to be set before the call. The ambient colours it writes are
 * global render settings, shared with any other code that sets them, and the last writer wins. The
 * two lamp components work independently of it: one ramps intensity per physics step, the other
 * toggles its light by player distance.
 */
#include "game/daycycle/day_night.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace game {

DayNight* DayNight::instance = nullptr;

RT_INSPECT(DayNight) {
  RT_STATICS(i, instance);
  RT_FIELDS(i, directionalLight, isNight, isMoonLight, intenseMoonLight, intenseSunLight,
            skyColorDay, equatorColorDay, skyColorNight, equatorColorNight, sunLightColor,
            moonLightColor, garaLights, GmObj);
  RT_OPS(i, ChangeMaterial, UpdateColor, SetDirectionalLight, SetStreetLights);
}

RT_INSPECT(LightFlicker) {
  RT_FIELDS(i, MinLightIntensity, MaxLightIntensity, AccelerateTime, targetIntensity, lastIntensity,
            timePassed, light);
}

RT_INSPECT(LightOptimize) {
  RT_FIELDS(i, availableDistance, Distance, light, Player);
}

void DayNight::OnCreate() {
  if (!instance) instance = this;
}

void DayNight::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

void DayNight::ChangeMaterial() {
  const std::shared_ptr<rt::Material>& sky = isNight ? skyBoxNight : skyBoxDay;
  if (sky) rt::RenderSettings::SetSkybox(sky);
  UpdateColor();
  if (GmObj) {
    const size_t n = std::min(materialDay.size(), materialNight.size());
    for (rt::Renderer* r : GmObj->FindAllInChildren<rt::Renderer>(true)) {
      std::vector<std::shared_ptr<rt::Material>> slots = r->sharedMaterials;
      for (auto& slot : slots) {
        for (size_t k = 0; k < n; ++k) {
          if (isNight && slot == materialDay[k]) {
            slot = materialNight[k];
            // One swap per slot: without the break, a material that is the night partner here and
            // the day entry of a later pair would be swapped again.
            break;
          }
          if (!isNight && slot == materialNight[k]) {
            slot = materialDay[k];
            break;
          }
        }
      }
      r->sharedMaterials = slots;
    }
  }
  SetDirectionalLight();
  SetStreetLights();
}

void DayNight::UpdateColor() {
  if (isNight) {
    if (directionalLight) directionalLight->color = moonLightColor;
    rt::RenderSettings::ambientSkyColor = skyColorNight;
    rt::RenderSettings::ambientEquatorColor = equatorColorNight;
    rt::RenderSettings::ambientGroundColor = {0.07f, 0.07f, 0.07f, 1};
  } else {
    if (directionalLight) directionalLight->color = sunLightColor;
    rt::RenderSettings::ambientSkyColor = skyColorDay;
    rt::RenderSettings::ambientEquatorColor = equatorColorDay;
    rt::RenderSettings::ambientGroundColor = {0.4f, 0.4f, 0.4f, 1};
  }
}

void DayNight::SetDirectionalLight() {
  if (!directionalLight) return;
  directionalLight->SetEnabled(!isNight || isMoonLight);
  // The fields are percentages, so 50 gives an intensity of 0.5.
  directionalLight->intensity = (isNight ? intenseMoonLight : intenseSunLight) / 100.f;
}

void DayNight::SetStreetLights() {
  // Lamps are only ever switched on here; a change to day leaves them as they are.
  if (!isNight) return;
  for (const auto& l : garaLights) {
    if (l && !l->enabled()) l->SetEnabled(true);
  }
}

void LightFlicker::OnStart() {
  if (!light) light = object().Get<rt::Light>();
  if (light) lastIntensity = light->intensity;
  Step(rt::Time::stepDelta());
}

void LightFlicker::OnStep() {
  Step(rt::Time::stepDelta());
}

void LightFlicker::Step(float dt) {
  timePassed += dt;
  // The ramp runs from lastIntensity, which stays fixed until the target is reached. From 0.6 to
  // 1.0 over 0.15 s, a 0.05 s step gives a share of 1/3 and an intensity of about 0.73. A zero or
  // negative AccelerateTime jumps straight to the target.
  const float share = AccelerateTime > 0 ? std::clamp(timePassed / AccelerateTime, 0.f, 1.f) : 1.f;
  const float intensity = lastIntensity + (targetIntensity - lastIntensity) * share;
  if (light) light->intensity = intensity;
  if (std::fabs(intensity - targetIntensity) < 0.0001f) {
    // The level just reached becomes the start of the next ramp, so the brightness does not jump.
    lastIntensity = intensity;
    targetIntensity = rt::Random::Range(MinLightIntensity, MaxLightIntensity);
    timePassed = 0;
  }
}

void LightOptimize::OnStart() {
  if (!light) light = object().Get<rt::Light>();
  rt::SceneObject* player = rt::FindWithTag("Player");
  if (!player) {
    // Without a player at start there is no distance to measure, so the component removes itself
    // and the light keeps its state.
    rt::Destroy(this);
    return;
  }
  Player = player;
}

void LightOptimize::OnFrame() {
  if (!Player || !light) return;
  Distance = rt::Vector3::Distance(Player->transform().position(), transform().position());
  // At exactly availableDistance neither branch applies and the light stays as it was.
  if (availableDistance > Distance) {
    light->SetEnabled(true);
  } else if (availableDistance < Distance) {
    light->SetEnabled(false);
  }
}

}  // namespace game
