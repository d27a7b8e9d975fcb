/*
 * Decides whether an object takes input by walking from it to the root past the enabled groups at
 * each level.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/scene_object.h"

namespace rt {

RT_INSPECT(CanvasGroup) {
  RT_FIELDS(i, alpha, interactable, blocksRaycasts, ignoreParentGroups);
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (!g || !g->enabled()) continue;
      if (!g->interactable) return false;
      // Tested after interactable, so a group that ignores its parents can still refuse.
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace rt
