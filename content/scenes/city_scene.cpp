// The city scene. For now the bare ground the rest of the city is built on.

#include "engine/core/engine.h"

namespace content {

void BuildCityScene(rt::Scene&) {
  rt::SceneObject& city = rt::CreateObject("City");
  rt::SceneObject& ground = rt::CreateObject("Ground", &city.transform());
  ground.SetLayer(0);
}

}  // namespace content
