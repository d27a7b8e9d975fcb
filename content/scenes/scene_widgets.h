#pragma once
// Building blocks of the loading scene's and the ads' code-made interface (lengths in units of
// the 1280 x 720 reference screen).

#include <string>

#include "engine/core/scene.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace content {

/// A child object of `parent`, shown or hidden.
rt::SceneObject& Child(const char* name, rt::SceneObject& parent, bool active);
/// An element filling its parent.
rt::SceneObject& Stretched(const char* name, rt::SceneObject& parent, bool active);
/// An element of a fixed size anchored at a point of its parent (0..1 each way).
rt::SceneObject& Placed(const char* name, rt::SceneObject& parent, bool active, rt::Vector2 anchor,
                        rt::Vector2 size, rt::Vector2 offset = {});
/// A tinted background, square or with rounded corners.
rt::Image& Panel(rt::SceneObject& o, rt::Color color, bool rounded = false);
/// A centred label that never catches the pointer.
rt::Text& Label(rt::SceneObject& o, std::string text, int size, bool bold = false);
/// A rounded button on `o` with a bold caption.
rt::Button& ButtonOn(rt::SceneObject& o, rt::Color color, const char* caption, int size);

}  // namespace content
