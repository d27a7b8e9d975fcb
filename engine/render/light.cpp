/*
 * Exposes a light's settings for inspection and keeps it in ComponentList<Light> from construction
 * until destruction.
 */
#include "engine/render/light.h"

#include "engine/inspect/inspector.h"
#include "engine/render/component_list.h"

namespace rt {

RT_INSPECT(Light) {
  RT_FIELDS(i, type, color, intensity, range, shadows, shadowStrength);
}

Light::Light() {
  ComponentList<Light>::Add(this);
}

Light::~Light() {
  ComponentList<Light>::Remove(this);
}

}  // namespace rt
