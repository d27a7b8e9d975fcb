#pragma once
// Fades and locks a whole branch of the interface at once.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"

namespace rt {

/// Applies to its object and every descendant: alphas multiply down the tree, and
/// interactable / blocksRaycasts are off below any group that turns them off, unless a group
/// sets `ignoreParentGroups` (then the groups above it count for nothing below it). A
/// disabled group has no effect.
class UiGroup final : public Component {
  RT_INSPECTABLE(UiGroup)
 public:
  /// 0 (invisible) .. 1; values outside are clamped when drawing.
  float alpha = 1.f;
  /// Buttons, sliders and toggles below respond to the pointer.
  bool interactable = true;
  /// Graphics below catch the pointer (false lets it fall through to what lies beneath).
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  /// True when the groups on `object` and above let its selectables respond.
  static bool AllowsInteraction(const SceneObject& object);
};

}  // namespace rt
