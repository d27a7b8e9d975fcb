/*
 * Answers whether the groups on and above an element let it respond.
 */
#include "engine/ui/ui_group.h"

#include "engine/core/scene_object.h"
#include "engine/inspect/inspector.h"

namespace rt {

RT_INSPECT(UiGroup) {
  RT_FIELDS(i, alpha, interactable, blocksRaycasts, ignoreParentGroups);
}

bool UiGroup::AllowsInteraction(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const auto& c : t->object().components()) {
      auto* g = dynamic_cast<UiGroup*>(c.get());
      if (!g || !g->enabled()) continue;
      // A group's own lock is tested before ignoreParentGroups, so a group that ignores its
      // parents can still lock what is below it.
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace rt
