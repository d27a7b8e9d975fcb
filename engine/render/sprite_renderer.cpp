/*
 * Registers every SpriteRenderer in its type's ComponentList from construction until destruction,
 * and exposes four drawing fields, but not `sprite`, for inspection.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/inspect/inspector.h"
#include "engine/render/component_list.h"

namespace rt {

RT_INSPECT(SpriteRenderer) {
  i.Base<Renderer>();
  RT_FIELDS(i, color, flipX, flipY, billboard);
}

SpriteRenderer::SpriteRenderer() {
  ComponentList<SpriteRenderer>::Add(this);
}

SpriteRenderer::~SpriteRenderer() {
  ComponentList<SpriteRenderer>::Remove(this);
}

}  // namespace rt
