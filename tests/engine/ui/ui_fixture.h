#pragma once
// A tiny interface scene: an engine with input and interface facilities, a canvas laid out for
// 1280 x 720 and an event system, plus helpers to add elements and to touch the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace rt {

/// Records the pointer events an object receives, as "down", "up", "click", "enter", ...
class EventLog : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
 public:
  std::vector<std::string> seen;
  void OnPointerDown(PointerEventData&) override { seen.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { seen.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { seen.push_back("click"); }
  void OnPointerEnter(PointerEventData&) override { seen.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { seen.push_back("exit"); }
  void OnBeginDrag(PointerEventData&) override { seen.push_back("begin-drag"); }
  void OnDrag(PointerEventData&) override { seen.push_back("drag"); }
  void OnEndDrag(PointerEventData&) override { seen.push_back("end-drag"); }
};

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    engine.AddSubsystem(input);
    engine.AddSubsystem(ui);
    canvasObject = &CreateObject("Canvas");
    canvas = &canvasObject->Add<Canvas>();
    CreateObject("EventSystem").Add<EventSystem>();
  }
  ~UiFixture() override {
    engine.Clear();
    engine.RemoveSubsystem(ui);
    engine.RemoveSubsystem(input);
    TakeQueuedInputEvents();
  }

  void Frame() { engine.Frame(1.0 / 90.0); }

  /// An element under `parent` (the canvas when null).
  SceneObject& Element(const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                       Vector2 position, Vector2 size, SceneObject* parent = nullptr) {
    SceneObject& o = CreateObject(name, &(parent ? parent : canvasObject)->transform());
    UiRect& r = o.Add<UiRect>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
  }
  /// A centred w x h element at (x, y) from the canvas centre, with an image.
  SceneObject& Box(const std::string& name, float x, float y, float w, float h,
                   SceneObject* parent = nullptr) {
    SceneObject& o =
        Element(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h}, parent);
    o.Add<Image>();
    return o;
  }
  /// A box with a button counting its clicks into `clicks[name]`.
  Button& ButtonBox(const std::string& name, float x, float y, float w, float h,
                    SceneObject* parent = nullptr) {
    SceneObject& o = Box(name, x, y, w, h, parent);
    Button& b = o.Add<Button>();
    b.onClick.AddListener([this, name] { clicked.push_back(name); });
    return b;
  }

  static void Pointer(InputEvent::Kind kind, int finger, Vector2 at) {
    InputEvent e;
    e.kind = kind;
    e.finger = finger;
    e.position = at;
    QueueInputEvent(e);
  }
  /// Finger down, a frame, finger up, a frame.
  void Tap(Vector2 at, int finger = 1) {
    Pointer(InputEvent::Kind::PointerDown, finger, at);
    Frame();
    Pointer(InputEvent::Kind::PointerUp, finger, at);
    Frame();
  }
  static Vector2 Centre() { return {640, 360}; }

  Engine engine;
  InputSystem input;
  UiSystem ui;
  SceneObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  std::vector<std::string> clicked;
};

}  // namespace rt
