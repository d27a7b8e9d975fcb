/*
 * Turns pointer states into handler calls on scene objects. Process takes the pointers in turn,
 * raycasts each and hands its record to Press, Release, EnterExit and Drag, which find receivers
 * by climbing the parents and call them through Execute. The records in pointers_ carry press,
 * drag and hover state from frame to frame; the objects they name may be gone by the time they are
 * read, hence the null checks. The changed callback runs between events so that the next raycast
 * meets a fresh layout. Enabling and disabling decide which system is current.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/inspect/inspector.h"

namespace rt {

EventSystem* EventSystem::current = nullptr;

RT_INSPECT(EventSystem) {
  RT_STATICS(i, current);
  RT_FIELDS(i, pixelDragThreshold);
  RT_OPS(i, IsPointerOverGameObject);
}

namespace {

constexpr double kDoubleClickSeconds = 0.3;

// Kept in order of enabling, which is the order OnDisabled searches for a successor.
std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}

bool Takes(const Component& c) {
  return c.IsLive() && !c.destroyRequested();
}

template <class H>
bool HasHandler(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (dynamic_cast<H*>(c.get()) && Takes(*c)) return true;
  }
  return false;
}

// Every enabled component of `o` taking H receives the call.
template <class H, class Fn>
bool Execute(SceneObject* o, Fn&& fn) {
  if (!o || !o->IsActive()) return false;
  // Collected first, since a handler may add or remove components and upset a loop over the
  // object's own list.
  std::vector<Ref<Component>> targets;
  for (const auto& c : o->components()) {
    if (dynamic_cast<H*>(c.get()) && Takes(*c)) targets.emplace_back(c.get());
  }
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.get();
    if (c && Takes(*c)) fn(*dynamic_cast<H*>(c));  // an earlier call may have disabled it
  }
  // True when a receiver existed at the start, even if an earlier call switched it off before its
  // turn.
  return !targets.empty();
}

// The object itself or its nearest ancestor with an enabled H, or nullptr.
template <class H>
SceneObject* HandlerUp(SceneObject* o) {
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
    if (HasHandler<H>(t->object())) return &t->object();
  }
  return nullptr;
}

bool IsAncestorOrSelf(const SceneObject* ancestor, const SceneObject* of) {
  for (const Transform* t = of ? &of->transform() : nullptr; t; t = t->parent()) {
    if (&t->object() == ancestor) return true;
  }
  return false;
}

// Without an engine the clock stands at 0, so repeated presses on one object then count as one run
// of clicks.
double Now() {
  return Engine::HasCurrent() ? Time::realAsDouble() : 0.0;
}

}  // namespace

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (pointerId < 0) pointerId = 0;
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pointerEnter;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::Process(const std::vector<PointerState>& pointers,
                          const std::function<SceneObject*(Vector2)>& raycast,
                          const std::function<void()>& changed) {
  // Held in a member so that Press, Release, Drag and EnterExit can reach it; emptied again before
  // Process returns.
  changed_ = changed;
  processing_ = true;
  std::set<int> seen;
  for (const PointerState& p : pointers) {
    // A handler has disabled the system: the remaining pointers go unrouted and the records are
    // cleared at the end.
    if (forgetPointers_) break;
    seen.insert(p.id);
    // A map node stays put while other entries come and go, so this reference holds through the
    // handler calls.
    PointerEventData& e = pointers_[p.id];
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = p.delta;
    SceneObject* hit = raycast ? raycast(p.position) : nullptr;
    e.pointerCurrentRaycast = hit;
    // Press and release are tested separately, so a tap that begins and ends within one frame gets
    // both, in that order.
    if (p.pressedThisFrame) Press(e, hit);
    if (p.releasedThisFrame) {
      Release(e, hit, p.isMouse);
      // A touch loses its click history with its record; the mouse keeps its record, so quick
      // presses can add up.
      if (!p.isMouse) pointers_.erase(p.id);
      continue;
    }
    // A finger that is not down is not anywhere; the mouse hovers.
    if (p.isMouse || p.pressed) EnterExit(e, hit);
    Drag(e, p.pressed);
  }
  // Pointers that vanished without lifting (the input went away): let go of what they held.
  for (auto it = pointers_.begin(); it != pointers_.end() && !forgetPointers_;) {
    if (seen.count(it->first)) {
      ++it;
      continue;
    }
    PointerEventData& e = it->second;
    // A vanished pointer brings an up, an end of drag and the exits, but no click.
    if (SceneObject* press = e.pointerPress.get()) {
      Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    }
    if (e.dragging) {
      Execute<EndDragHandler>(e.pointerDrag.get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
    }
    EnterExit(e, nullptr);
    it = pointers_.erase(it);
  }
  changed_ = nullptr;
  processing_ = false;
  if (forgetPointers_) {
    forgetPointers_ = false;
    pointers_.clear();
  }
}

void EventSystem::Press(PointerEventData& e, SceneObject* hit) {
  e.eligibleForClick = true;
  e.dragging = false;
  e.useDragThreshold = true;
  e.pressPosition = e.position;
  // Hover moves first, so a finger's enter arrives before its down.
  EnterExit(e, hit);
  SceneObject* pressed = HandlerUp<PointerDownHandler>(hit);
  if (pressed) {
    Execute<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
    if (changed_) changed_();
  } else {
    // An object that takes clicks but not downs is still remembered as pressed, so that Release
    // can match it.
    pressed = HandlerUp<PointerClickHandler>(hit);
  }
  const double now = Now();
  // The gap runs from press to press: presses on one object at 5.0, 5.2 and 5.4 seconds count 1, 2
  // and 3, while one at 5.8 starts again at 1.
  if (pressed && pressed == e.lastPress.get() && now - e.clickTime < kDoubleClickSeconds) {
    ++e.clickCount;
  } else {
    e.clickCount = 1;
  }
  e.clickTime = static_cast<float>(now);
  e.lastPress = pressed;
  e.pointerPress = pressed;
  e.rawPointerPress = hit;
  // Looked up apart from the press, so the drag may belong to an ancestor of the pressed object.
  e.pointerDrag = HandlerUp<DragHandler>(hit);
  if (SceneObject* drag = e.pointerDrag.get()) {
    Execute<InitializePotentialDragHandler>(
        drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
  }
}

void EventSystem::Release(PointerEventData& e, SceneObject* hit, bool isMouse) {
  // The order is up, click, end of drag. The fields are reset only afterwards, so handlers can
  // still read them.
  SceneObject* press = e.pointerPress.get();
  if (press) {
    Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    if (changed_) changed_();
  }
  // The click goes to the pressed object only when the release lands on it (or a child).
  if (press && e.eligibleForClick && HandlerUp<PointerClickHandler>(hit) == press) {
    Execute<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    if (changed_) changed_();
  }
  if (e.dragging) {
    Execute<EndDragHandler>(e.pointerDrag.get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
    if (changed_) changed_();
  }
  e.eligibleForClick = false;
  e.dragging = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  e.pointerDrag = nullptr;
  EnterExit(e, isMouse ? hit : nullptr);
}

void EventSystem::Drag(PointerEventData& e, bool pressed) {
  SceneObject* drag = e.pointerDrag.get();
  if (!pressed || !drag) return;
  if (!e.dragging) {
    const float threshold = static_cast<float>(std::max(0, pixelDragThreshold));
    // Compares squared lengths. With a threshold of 10, a move of (6, 7) gives 85, under 100, and
    // waits; (6, 8) gives exactly 100 and starts the drag.
    if (e.useDragThreshold &&
        (e.position - e.pressPosition).SqrMagnitude() < threshold * threshold) {
      return;
    }
    Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
    // A drag that starts on something else than the pressed object takes the pointer over.
    if (SceneObject* press = e.pointerPress.get(); press != drag) {
      if (press) Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
      // With these cleared, the later release brings neither a second up nor a click.
      e.eligibleForClick = false;
      e.pointerPress = nullptr;
      e.rawPointerPress = nullptr;
    }
    if (changed_) changed_();
  }
  // The frame that begins a drag also reaches this point, so its movement is delivered too.
  if (e.delta.x != 0 || e.delta.y != 0) {
    Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(e); });
    if (changed_) changed_();
  }
}

void EventSystem::EnterExit(PointerEventData& e, SceneObject* target) {
  SceneObject* old = e.pointerEnter.get();
  // Covers leaving for nothing, arriving from nothing, and an old target that no longer exists,
  // whose remaining ancestors are still listed in hovered.
  if (!target || !old) {
    std::vector<Ref<SceneObject>> leaving;
    leaving.swap(e.hovered);
    for (const Ref<SceneObject>& h : leaving) {
      Execute<PointerExitHandler>(h.get(), [&](PointerExitHandler& x) { x.OnPointerExit(e); });
    }
    e.pointerEnter = nullptr;
    if (!target) return;
    old = nullptr;
  }
  if (old == target) return;
  // The nearest object both the old and the new target lie in keeps the pointer.
  SceneObject* common = nullptr;
  // Going from a label in button A to button B on the same panel, the panel is common: the label
  // and A get exits, B gets an enter, and the panel hears nothing.
  for (Transform* t = &target->transform(); t && old; t = t->parent()) {
    if (IsAncestorOrSelf(&t->object(), old)) {
      common = &t->object();
      break;
    }
  }
  for (Transform* t = old ? &old->transform() : nullptr; t && &t->object() != common;
       t = t->parent()) {
    SceneObject* o = &t->object();
    Execute<PointerExitHandler>(o, [&](PointerExitHandler& x) { x.OnPointerExit(e); });
    std::erase_if(e.hovered, [o](const Ref<SceneObject>& h) { return !h || h.get() == o; });
  }
  // Set between the two passes, so exit handlers see the old object and enter handlers the new
  // one.
  e.pointerEnter = target;
  for (Transform* t = &target->transform(); t && &t->object() != common; t = t->parent()) {
    SceneObject* o = &t->object();
    Execute<PointerEnterHandler>(o, [&](PointerEnterHandler& x) { x.OnPointerEnter(e); });
    // Listed even without an enter handler, since it may still take the exit.
    e.hovered.emplace_back(o);
  }
  if (changed_) changed_();
}

void EventSystem::OnEnabled() {
  auto& all = Systems();
  std::erase_if(all, [](const Ref<EventSystem>& s) { return !s; });
  if (std::find(all.begin(), all.end(), Ref<EventSystem>(this)) == all.end()) all.push_back(this);
  if (!current) current = this;
}

void EventSystem::OnDisabled() {
  auto& all = Systems();
  std::erase_if(all, [this](const Ref<EventSystem>& s) { return !s || s.get() == this; });
  // A handler may switch the system off while it routes: the pointer being handled must stay.
  if (processing_) {
    forgetPointers_ = true;
  } else {
    pointers_.clear();
  }
  if (current == this) {
    current = nullptr;
    for (const Ref<EventSystem>& s : all) {
      if (s && s->IsLive()) {
        current = s.get();
        break;
      }
    }
  }
}

}  // namespace rt
