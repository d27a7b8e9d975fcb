// The renderer's lit test scene as a scene of its own (ground, coloured boxes, shapes, a sun
// with shadows, a lamp, a route line, a picture bubble, exhaust particles and a sky), for
// looking at rendering without the city.

#include "engine/core/scene.h"
#include "engine/render/sample_scene.h"

namespace content {

void BuildRenderTestScene(rt::Scene&) {
  rt::BuildRenderSampleScene();
}

}  // namespace content
