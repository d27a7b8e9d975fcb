/*
 * Connects the interface to the frame: polling sends the pointers to the current event system, and
 * rendering fills the draw list. Each call uses a layout pass of its own, built after the
 * selectables are refreshed, so no layout is carried from one call to the next. UiPointerDriver
 * works from the other end: it finds an object by name, checks that it can be touched and queues
 * touch events for the input system, to be polled later.
 */
#include "engine/ui/ui_system.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"

namespace rt {
namespace {

UiSystem* g_current = nullptr;

std::string PointText(Vector2 p) {
  auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
  return "(" + n(p.x) + ", " + n(p.y) + ")";
}

bool TakesPointer(const SceneObject& o) {
  for (const auto& c : o.components()) {
    Component* p = c.get();
    if (dynamic_cast<Selectable*>(p) || dynamic_cast<PointerDownHandler*>(p) ||
        dynamic_cast<PointerUpHandler*>(p) || dynamic_cast<PointerClickHandler*>(p)) {
      return true;
    }
  }
  return false;
}

void QueuePointer(InputEvent::Kind kind, int finger, Vector2 at) {
  InputEvent e;
  e.kind = kind;
  e.finger = finger;
  e.position = at;
  QueueInputEvent(e);
}

}  // namespace

UiSystem::UiSystem() : previous_(g_current) {
  // Systems nest like a stack: each remembers the one it replaced, and the destructor puts that
  // one back if this is still the current one.
  g_current = this;
}

UiSystem::~UiSystem() {
  if (g_current == this) g_current = previous_;
}

UiSystem* UiSystem::Current() {
  return g_current;
}

void UiSystem::PollInput() {
  EventSystem* events = EventSystem::current;
  if (!events || !events->IsLive()) return;
  const std::vector<PointerState>& pointers = Input::pointers();
  ui_detail::UiLayoutPass layout;
  // The layout is built at the first raycast, so a frame that needs none pays nothing. Further
  // raycasts share it until the callback below marks it stale.
  bool stale = true;
  auto raycast = [&](Vector2 at) {
    if (stale) {
      ui_detail::RefreshSelectables();
      // No draw list is passed: this layout serves only the hit test.
      layout.Build(nullptr);
      stale = false;
    }
    return layout.Raycast(at);
  };
  // Handlers may show, hide or move things: the next pointer sees the interface as it is.
  events->Process(pointers, raycast, [&] { stale = true; });
}

void UiSystem::Render() {
  if (wanted_ && !wanted_()) {
    // Without the clear, the previous frame's list would remain for whoever reads it. An unset
    // function counts as wanted.
    CurrentUiDrawList().Clear();
    return;
  }
  BuildDrawList(CurrentUiDrawList());
}

SceneObject* UiSystem::RaycastTop(Vector2 screen) {
  ui_detail::RefreshSelectables();
  ui_detail::UiLayoutPass layout;
  layout.Build(nullptr);
  return layout.Raycast(screen);
}

void UiSystem::BuildDrawList(UiDrawList& out) {
  ui_detail::RefreshSelectables();
  ui_detail::UiLayoutPass layout;
  layout.Build(&out);
}

// An empty result means `at` holds the centre of the rectangle; after an error callers must ignore
// it, as it may be unset or off screen. The checks stop at the first problem, so that is the one
// reported.
std::string UiPointerDriver::Target(const std::string& name, Vector2& at) const {
  SceneObject* o = FindObject(name);
  if (!o) {
    return FindObjectIncludingInactive(name)
               ? "no active object '" + name + "' (it exists but is hidden)"
               : "no active object '" + name + "'";
  }
  // Looks only at the object's own components, so naming a label inside a button is refused even
  // if a real touch there would reach the button.
  if (!TakesPointer(*o)) return "object '" + name + "' has no button";
  const UiRect* rt = o->Get<UiRect>();
  if (!rt) return "object '" + name + "' has no UiRect";
  if (!rt->canvas()) return "object '" + name + "' is not on a canvas";
  Vector2 corners[4];
  if (!rt->GetScreenCorners(corners)) return "object '" + name + "' cannot be placed on screen";
  at = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
  // The borders count as on screen: at a width of 1080, x = 1080 passes and 1080.5 does not.
  if (at.x < 0 || at.y < 0 || at.x > Input::screenWidth() || at.y > Input::screenHeight()) {
    return "object '" + name + "' is off screen (its centre is at " + PointText(at) + ")";
  }
  if (!EventSystem::current) return "the scene has no event system, so nothing can be pressed";
  if (!InputSystem::Current()) return "there is no input system to take the touch";
  return "";
}

std::string UiPointerDriver::Press(const std::string& name) {
  Vector2 at;
  if (std::string why = Target(name, at); !why.empty()) return why;
  // A new id per touch keeps presses apart from each other and from held fingers: the first gets
  // 100, the next 101.
  const int finger = nextFinger_++;
  // The input facility lets a finger change once per frame: the lift waits for the next poll.
  QueuePointer(InputEvent::Kind::PointerDown, finger, at);
  QueuePointer(InputEvent::Kind::PointerUp, finger, at);
  return "";
}

std::string UiPointerDriver::Hold(const std::string& name, bool down) {
  auto it = held_.find(name);
  if (!down) {
    if (it == held_.end()) return "object '" + name + "' is not being held";
    // Uses the stored finger and place and does not call Target, which would refuse a control that
    // has been hidden since.
    QueuePointer(InputEvent::Kind::PointerUp, it->second.finger, it->second.at);
    held_.erase(it);
    return "";
  }
  if (it != held_.end()) return "object '" + name + "' is already held";
  Vector2 at;
  if (std::string why = Target(name, at); !why.empty()) return why;
  const int finger = nextFinger_++;
  QueuePointer(InputEvent::Kind::PointerDown, finger, at);
  // Recorded only once the touch is queued, so a refused hold leaves nothing to lift.
  held_[name] = {finger, at};
  return "";
}

void UiPointerDriver::ReleaseAll() {
  for (const auto& [name, h] : held_) QueuePointer(InputEvent::Kind::PointerUp, h.finger, h.at);
  held_.clear();
}

}  // namespace rt
