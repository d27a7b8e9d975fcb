#pragma once
// Small builders for the code-made interface: rectangles anchored on their parent, labels,
// rounded panels and buttons. Shared by the city's HUD and the bike's handlebar phone.

#include <string>

#include "engine/core/scene.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace content::hud {

/// A panel's background tint.
inline const rt::Color kPanelColor{0.08f, 0.1f, 0.14f, 0.82f};

/// An element `size` units big whose anchor and pivot are both `anchor` (0..1 of the parent),
/// placed `position` units from that anchor.
rt::SceneObject& Rect(const std::string& name, rt::Transform& parent, rt::Vector2 anchor,
                      rt::Vector2 size, rt::Vector2 position);
/// Puts a white label on `o`.
rt::Text& Label(rt::SceneObject& o, const std::string& text, int size,
                rt::TextAnchor align = rt::TextAnchor::MiddleCenter);
/// A rectangle with a label; the label never catches the pointer.
rt::SceneObject& LabelObject(const std::string& name, rt::Transform& parent, rt::Vector2 anchor,
                             rt::Vector2 size, rt::Vector2 position, const std::string& text,
                             int fontSize);
/// A rounded panel tinted `color`; `blocksPointer` false lets touches pass through it.
rt::SceneObject& Panel(const std::string& name, rt::Transform& parent, rt::Vector2 anchor,
                       rt::Vector2 size, rt::Vector2 position, rt::Color color = kPanelColor,
                       bool blocksPointer = true);
/// A rounded button centred `position` units from its parent's centre, with a caption.
rt::Button& ButtonObject(const std::string& name, rt::Transform& parent, rt::Vector2 position,
                         const std::string& caption, rt::Color color, rt::Vector2 size = {150, 44},
                         int fontSize = 18);
/// A round button anchored like Rect, with a caption.
rt::Button& RoundButton(const std::string& name, rt::Transform& parent, rt::Vector2 anchor,
                        float diameter, rt::Vector2 position, const std::string& caption,
                        rt::Color color, int fontSize = 18);
/// Re-anchors an element made by one of the builders: anchor and pivot `anchor`, placed
/// `position` units from it (skipped without a UiRect).
void Anchor(rt::SceneObject& o, rt::Vector2 anchor, rt::Vector2 position);
/// An empty full-size holder (no picture, so it never catches the pointer).
rt::SceneObject& Group(const std::string& name, rt::Transform& parent);

}  // namespace content::hud
