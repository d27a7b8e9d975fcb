/*
 * Called repeatedly with the reference it last returned, it adds a bot only once, when the active
 * scene is the city.
 */
#include "app/autopilot_seat.h"

#include "content/scenes/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace app {

rt::Ref<game::Autopilot> SeatAutopilotInCity(rt::Ref<game::Autopilot> bot) {
  if (bot) return bot;
  rt::Scene* scene = rt::SceneManager::GetActiveScene();
  if (!scene || scene->buildIndex() != content::kCityScene) return bot;
  return &rt::CreateObject("Autopilot").Add<game::Autopilot>();
}

}  // namespace app
