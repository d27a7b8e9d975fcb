#pragma once
// Routes the pointers to the interface: enter/exit, down/up/click and drags.

#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/inspect/inspectable.h"
#include "engine/ui/pointer_events.h"

namespace rt {

/// The scene's interface event system (put one on an object of every scene with interface).
/// The UI facility calls Process() during input polling, before the frame's physics steps,
/// so a button's click acts on that frame's steps and updates. Without an enabled event
/// system no pointer reaches the interface.
class EventSystem final : public Component {
  RT_INSPECTABLE(EventSystem)
 public:
  /// The event system in use: the first one enabled, or nullptr.
  static EventSystem* current;

  /// Pixels a pressed pointer must move before a drag begins.
  int pixelDragThreshold = 10;

  /// True when the pointer's last hit this frame was an interface element. -1 (and 0) name
  /// the mouse; a touch is over the interface from the frame it begins over an element until
  /// it lifts.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  /// Pointers currently known, by id (tests and diagnostics).
  const PointerEventData* pointer(int pointerId) const;

  /// Routes `pointers` (Input::pointers()) using `raycast` to find the object under a screen
  /// point; `changed` is called after every event delivered (so the caller can refresh its
  /// layout before the next raycast).
  void Process(const std::vector<PointerState>& pointers,
               const std::function<SceneObject*(Vector2)>& raycast,
               const std::function<void()>& changed);

  /// The first enabled system becomes `current`; disabling it hands over to another enabled
  /// one (or nullptr) and forgets its pointers.
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Press(PointerEventData& e, SceneObject* hit);
  void Release(PointerEventData& e, SceneObject* hit, bool isMouse);
  void Drag(PointerEventData& e, bool pressed);
  void EnterExit(PointerEventData& e, SceneObject* target);

  std::map<int, PointerEventData> pointers_;
  std::function<void()> changed_;
  bool processing_ = false;
  bool forgetPointers_ = false;  // disabled by a handler mid-way: forget them afterwards
};

}  // namespace rt
