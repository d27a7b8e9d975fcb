/*
 * Binds each build index and name to the function that fills that scene; the builders are declared
 * here because scenes.h has none.
 */
#include "content/scenes/scenes.h"

#include "engine/core/scene.h"

namespace content {

void BuildLoadingScene(rt::Scene& scene);
void BuildCityScene(rt::Scene& scene);
void BuildSandboxScene(rt::Scene& scene);

void RegisterScenes() {
  rt::SceneManager::Register(kLoadingScene, "Loading", BuildLoadingScene);
  rt::SceneManager::Register(kCityScene, "City", BuildCityScene);
  rt::SceneManager::Register(kSandboxScene, "Sandbox", BuildSandboxScene);
}

}  // namespace content
