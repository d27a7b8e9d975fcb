#pragma once
// Pointer events and the interfaces components implement to receive them.
//
//   class UiInputButton : public rt::Component, public rt::PointerDownHandler,
//                         public rt::PointerUpHandler {
//     void OnPointerDown(rt::PointerEventData& e) override { ... }
//     void OnPointerUp(rt::PointerEventData& e) override { ... }
//   };
//
// An event goes to the object the pointer hit or, when that object has no enabled component
// taking it, to the nearest ancestor that has one; every enabled component on that object
// that takes the event receives it.

#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector.h"

namespace rt {

/// What one pointer is doing, as handed to the handlers.
struct PointerEventData {
  /// 0 for the mouse, the finger id for touches.
  int pointerId = 0;
  /// Screen pixels, origin bottom-left.
  Vector2 position;
  /// Pixels moved since the previous frame.
  Vector2 delta;
  /// Where the pointer went down.
  Vector2 pressPosition;
  /// Presses in quick succession (within 0.3 s of real time) on the same object.
  int clickCount = 0;
  /// Real seconds since start of the last press.
  float clickTime = 0;
  /// Still a click: cleared when a drag takes the pointer over.
  bool eligibleForClick = false;
  bool dragging = false;
  /// A drag begins only after the pointer moved the event system's threshold (a handler of
  /// OnInitializePotentialDrag may clear this to drag at once, as sliders do).
  bool useDragThreshold = true;
  /// The object under the pointer now (null when none).
  Ref<SceneObject> pointerCurrentRaycast;
  /// The object the pointer entered last.
  Ref<SceneObject> pointerEnter;
  /// The object that took the press (a down or click handler), and the one hit at the press.
  Ref<SceneObject> pointerPress;
  Ref<SceneObject> rawPointerPress;
  /// The object being dragged (a drag handler found at the press).
  Ref<SceneObject> pointerDrag;
  Ref<SceneObject> lastPress;
  /// The pointer is inside these objects (the entered object and its ancestors).
  std::vector<Ref<SceneObject>> hovered;
};

/// Sent when a pointer comes over the object or one of its children.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
/// Sent when a pointer leaves the object and its children (a touch leaves when it lifts).
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
/// Sent when a pointer goes down on the object.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
/// Sent to the object that took the press, wherever the pointer is released.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// Sent when the pointer is released over the same object that took the press.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
/// Sent at the press to the object that would be dragged.
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
/// Sent when a drag begins (the pointer moved past the threshold while pressed).
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
/// Receiving drags also makes the object the drag target (found at the press).
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
/// Sent when the pointer that dragged lifts.
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace rt
