/*
 * Keeps each Outline in its ComponentList from construction to destruction, and registers color
 * and width for inspection.
 */
#include "engine/render/outline.h"

#include "engine/inspect/inspector.h"
#include "engine/render/component_list.h"

namespace rt {

RT_INSPECT(Outline) {
  RT_FIELDS(i, color, width);
}

Outline::Outline() {
  ComponentList<Outline>::Add(this);
}

Outline::~Outline() {
  ComponentList<Outline>::Remove(this);
}

}  // namespace rt
