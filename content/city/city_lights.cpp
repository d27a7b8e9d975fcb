/*
 * Turns a light set's name into a LightSet and puts a set on the running scene from a fixed table
 * of looks. Apply looks up the sun and the street lamps by object name on each call, writes the
 * global sky, ambient and fog settings, and hands the glow level to CityBuilder. No state is kept
 * here between calls, so a set may be applied again or over another one.
 */
#include "content/city/city_lights.h"

#include "content/city/city_builder.h"
#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"

namespace content {
namespace {

struct Look {
  float sunPitch, sunYaw, sunIntensity;
  rt::Color sun, sky, horizon, ground, ambientSky, ambientEquator, ambientGround;
  float lamps, glow;
};

// Indexed by the LightSet value, so the rows must stay in the enum's order: Day 0, Afternoon 1,
// Night 2. Values are matched to the fields of Look by position alone; a field added in the middle
// shifts the rest.
const Look kLooks[] = {
    // Day: a high sun, a blue sky.
    {50,
     -30,
     1.0f,
     {1, 0.96f, 0.9f, 1},
     {0.35f, 0.55f, 0.85f, 1},
     {0.8f, 0.85f, 0.9f, 1},
     {0.35f, 0.35f, 0.33f, 1},
     {0.55f, 0.6f, 0.7f, 1},
     {0.4f, 0.4f, 0.4f, 1},
     {0.4f, 0.4f, 0.4f, 1},
     0,
     0},
    // Afternoon: a low, warm sun and a golden horizon.
    {22,
     60,
     0.85f,
     {1, 0.78f, 0.55f, 1},
     {0.38f, 0.5f, 0.75f, 1},
     {0.95f, 0.78f, 0.6f, 1},
     {0.33f, 0.3f, 0.28f, 1},
     {0.5f, 0.5f, 0.58f, 1},
     {0.45f, 0.38f, 0.33f, 1},
     {0.3f, 0.28f, 0.26f, 1},
     0,
     0.15f},
    // Night: no sun, a dark blue sky, the lamps and windows on.
    {-20,
     60,
     0.0f,
     {0.6f, 0.7f, 1, 1},
     {0.02f, 0.03f, 0.08f, 1},
     {0.1f, 0.12f, 0.2f, 1},
     {0.04f, 0.04f, 0.05f, 1},
     {0.12f, 0.14f, 0.22f, 1},
     {0.08f, 0.08f, 0.11f, 1},
     {0.05f, 0.05f, 0.06f, 1},
     1.6f,
     1},
};

}  // namespace

// The match is exact and case-sensitive, and out keeps its old value when false is returned.
bool CityLights::Parse(std::string_view name, LightSet& out) {
  if (name == "day")
    out = LightSet::Day;
  else if (name == "afternoon")
    out = LightSet::Afternoon;
  else if (name == "night")
    out = LightSet::Night;
  else
    return false;
  return true;
}

void CityLights::Apply(LightSet set) {
  const Look& l = kLooks[static_cast<int>(set)];
  if (rt::SceneObject* sun = rt::FindObject("Sun")) {
    sun->transform().SetEulerAngles({l.sunPitch, l.sunYaw, 0});
    if (rt::Light* light = sun->Get<rt::Light>()) {
      light->intensity = l.sunIntensity;
      light->color = l.sun;
    }
  }
  rt::RenderSettings::SetSkybox(rt::Material::Sky(l.sky, l.horizon, l.ground));
  rt::RenderSettings::ambientSkyColor = l.ambientSky;
  rt::RenderSettings::ambientEquatorColor = l.ambientEquator;
  rt::RenderSettings::ambientGroundColor = l.ambientGround;
  // The fog shares the horizon's colour, so distant things fade into the sky's lower edge.
  rt::RenderSettings::fogColor = l.horizon;
  if (rt::SceneObject* lamps = rt::FindObject("StreetLamps")) {
    for (rt::Light* lamp : lamps->FindAllInChildren<rt::Light>()) lamp->intensity = l.lamps;
  }
  CityBuilder::SetNightLights(l.glow);
}

}  // namespace content
