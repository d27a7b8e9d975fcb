/*
 * Builds interface objects in layers. Child makes the object, Stretched and Placed add its
 * rectangle, and Panel and Label add what is drawn. ButtonOn joins these into a background on the
 * object itself and a caption on a child.
 */
#include "content/scenes/scene_widgets.h"

#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"

namespace content {

rt::SceneObject& Child(const char* name, rt::SceneObject& parent, bool active) {
  rt::SceneObject& o = rt::CreateObject(name, &parent.transform());
  o.SetActive(active);
  return o;
}

/// An element filling its parent.
rt::SceneObject& Stretched(const char* name, rt::SceneObject& parent, bool active) {
  rt::SceneObject& o = Child(name, parent, active);
  auto& r = o.Add<rt::UiRect>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.sizeDelta = {0, 0};
  return o;
}

/// An element of a fixed size anchored at a point of its parent (0..1 each way).
rt::SceneObject& Placed(const char* name, rt::SceneObject& parent, bool active, rt::Vector2 anchor,
                        rt::Vector2 size, rt::Vector2 offset) {
  rt::SceneObject& o = Child(name, parent, active);
  auto& r = o.Add<rt::UiRect>();
  // With both anchors on one point the parent's size adds nothing, so a size of {200, 60} stays
  // 200 x 60 in a parent of any size.
  r.anchorMin = r.anchorMax = anchor;
  r.sizeDelta = size;
  r.anchoredPosition = offset;
  return o;
}

rt::Image& Panel(rt::SceneObject& o, rt::Color color, bool rounded) {
  auto& image = o.Add<rt::Image>();
  image.color = color;
  if (rounded) {
    image.sprite = rt::UiSprites::RoundedPanel();
    image.type = rt::ImageType::Sliced;
  }
  return image;
}

rt::Text& Label(rt::SceneObject& o, std::string text, int size, bool bold) {
  auto& label = o.Add<rt::Text>();
  label.text = std::move(text);
  label.fontSize = size;
  label.fontStyle = bold ? rt::FontStyle::Bold : rt::FontStyle::Normal;
  label.alignment = rt::TextAnchor::MiddleCenter;
  label.raycastTarget = false;
  return label;
}

rt::Button& ButtonOn(rt::SceneObject& o, rt::Color color, const char* caption, int size) {
  Panel(o, color, true);
  auto& button = o.Add<rt::Button>();
  // The caption covers the whole button, so Label's raycastTarget = false is what lets presses
  // reach the button behind it.
  Label(Stretched("Label", o, true), caption, size, true);
  return button;
}

}  // namespace content
