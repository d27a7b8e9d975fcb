/*
 * Assembles interface elements from a few shared steps. Rect makes the positioned object, and the
 * panel, label and button builders add their picture, text or button to it; Group alone makes its
 * own rectangle, as it stretches with its parent. The builders return references to what they
 * created, so callers can go on adjusting it.
 */
#include "content/city/hud_widgets.h"

#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprites.h"

namespace content::hud {
namespace {

// The rounded panel picture keeps its corners round at any size.
rt::Image& Rounded(rt::SceneObject& o, rt::Color color) {
  auto& image = o.Add<rt::Image>();
  image.sprite = rt::UiSprites::RoundedPanel();
  image.type = rt::ImageType::Sliced;
  // Slicing keeps a 16-unit border unstretched on each side, so only the middle grows with the
  // panel.
  image.sliceBorder = {16, 16, 16, 16};
  image.color = color;
  return image;
}

}  // namespace

rt::SceneObject& Rect(const std::string& name, rt::Transform& parent, rt::Vector2 anchor,
                      rt::Vector2 size, rt::Vector2 position) {
  rt::SceneObject& o = rt::CreateObject(name, &parent);
  auto& r = o.Add<rt::UiRect>();
  // With both anchors on one point the element doesn't stretch with its parent, which makes
  // sizeDelta its actual size. Sharing that point with the pivot means {1, 1} with {-10, -10}
  // leaves a 10-unit gap to the parent's far edges.
  r.anchorMin = r.anchorMax = r.pivot = anchor;
  r.sizeDelta = size;
  r.anchoredPosition = position;
  return o;
}

rt::Text& Label(rt::SceneObject& o, const std::string& text, int size, rt::TextAnchor align) {
  auto& t = o.Add<rt::Text>();
  t.text = text;
  t.fontSize = size;
  t.alignment = align;
  t.color = rt::Color::White();
  return t;
}

rt::SceneObject& LabelObject(const std::string& name, rt::Transform& parent, rt::Vector2 anchor,
                             rt::Vector2 size, rt::Vector2 position, const std::string& text,
                             int fontSize) {
  rt::SceneObject& o = Rect(name, parent, anchor, size, position);
  // Captions sit on buttons: a label that took the pointer would swallow the press.
  Label(o, text, fontSize).raycastTarget = false;
  return o;
}

rt::SceneObject& Panel(const std::string& name, rt::Transform& parent, rt::Vector2 anchor,
                       rt::Vector2 size, rt::Vector2 position, rt::Color color,
                       bool blocksPointer) {
  rt::SceneObject& o = Rect(name, parent, anchor, size, position);
  Rounded(o, color).raycastTarget = blocksPointer;
  return o;
}

rt::Button& ButtonObject(const std::string& name, rt::Transform& parent, rt::Vector2 position,
                         const std::string& caption, rt::Color color, rt::Vector2 size,
                         int fontSize) {
  rt::SceneObject& o = Rect(name, parent, {0.5f, 0.5f}, size, position);
  rt::Image& image = Rounded(o, color);
  auto& button = o.Add<rt::Button>();
  // The button tints this picture as its state changes; the caption is a separate child and keeps
  // its own colour.
  button.targetGraphic = &image;
  LabelObject(name + " Caption", o.transform(), {0.5f, 0.5f}, size, {0, 0}, caption, fontSize);
  return button;
}

rt::Button& RoundButton(const std::string& name, rt::Transform& parent, rt::Vector2 anchor,
                        float diameter, rt::Vector2 position, const std::string& caption,
                        rt::Color color, int fontSize) {
  rt::SceneObject& o = Rect(name, parent, anchor, {diameter, diameter}, position);
  auto& image = o.Add<rt::Image>();
  image.sprite = rt::UiSprites::Circle();
  image.color = color;
  auto& button = o.Add<rt::Button>();
  button.targetGraphic = &image;
  LabelObject(name + " Caption", o.transform(), {0.5f, 0.5f}, {diameter, diameter}, {0, 0}, caption,
              fontSize);
  return button;
}

void Anchor(rt::SceneObject& o, rt::Vector2 anchor, rt::Vector2 position) {
  auto* r = o.Get<rt::UiRect>();
  if (!r) return;
  // Size is left alone, so this suits elements of fixed size. A Group has a zero sizeDelta and
  // would collapse to nothing once its anchors meet.
  r->anchorMin = r->anchorMax = r->pivot = anchor;
  r->anchoredPosition = position;
}

rt::SceneObject& Group(const std::string& name, rt::Transform& parent) {
  rt::SceneObject& o = rt::CreateObject(name, &parent);
  auto& r = o.Add<rt::UiRect>();
  // Anchors at opposite corners tie the holder to its parent's edges, and the zero sizeDelta below
  // then means exactly the parent's size.
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.pivot = {0.5f, 0.5f};
  r.sizeDelta = {0, 0};
  return o;
}

}  // namespace content::hud
