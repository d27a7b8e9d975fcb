/*
 * Holds the storage and starting values of the scene-wide render settings, and puts them back on
 * request. The values are plain statics shared by the whole program, so a change made anywhere is
 * seen by the next code that reads them.
 */
#include "engine/render/render_settings.h"

namespace rt {

Color RenderSettings::ambientSkyColor{0.55f, 0.6f, 0.7f, 1};
Color RenderSettings::ambientEquatorColor{0.4f, 0.4f, 0.4f, 1};
Color RenderSettings::ambientGroundColor{0.4f, 0.4f, 0.4f, 1};
float RenderSettings::ambientIntensity = 1.f;
float RenderSettings::shadowDistance = 60.f;
int RenderSettings::shadowResolution = 1024;
int RenderSettings::maxPointLights = 8;
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.8f, 0.85f, 0.9f, 1};
float RenderSettings::fogStartDistance = 150.f;
float RenderSettings::fogEndDistance = 700.f;
float RenderSettings::fogDensity = 0.85f;
int RenderSettings::antiAliasing = 1;
bool RenderSettings::edgeFilter = false;
float RenderSettings::resolutionScale = 1.f;

std::shared_ptr<Material>& RenderSettings::skybox() {
  // Created on the first call, so other static initialisers can use it whatever their order.
  static std::shared_ptr<Material> sky;
  return sky;
}

void RenderSettings::Reset() {
  skybox().reset();
  // These values repeat the initialisers above; a changed default must be changed in both places.
  ambientSkyColor = {0.55f, 0.6f, 0.7f, 1};
  ambientEquatorColor = {0.4f, 0.4f, 0.4f, 1};
  ambientGroundColor = {0.4f, 0.4f, 0.4f, 1};
  ambientIntensity = 1.f;
  shadowDistance = 60.f;
  shadowResolution = 1024;
  maxPointLights = 8;
  fog = false;
  fogColor = {0.8f, 0.85f, 0.9f, 1};
  fogStartDistance = 150.f;
  fogEndDistance = 700.f;
  fogDensity = 0.85f;
  antiAliasing = 1;
  edgeFilter = false;
  resolutionScale = 1.f;
}

}  // namespace rt
