#pragma once
// Clips the drawing and the pointer hits of everything below to an element's rectangle.

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/inspect/inspectable.h"

namespace rt {

/// While enabled on an active element, descendants draw only inside the element's rectangle
/// on screen (its bounding box when rotated) and catch the pointer only there. Nested masks
/// intersect.
class UiClip final : public Component {
  RT_INSPECTABLE(UiClip)
};

}  // namespace rt
