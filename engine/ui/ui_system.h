#pragma once
// The interface facility: routes pointers during input polling and builds the frame's draw
// list in the render phase (before the renderer draws it).

#include <functional>
#include <map>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/draw_list.h"

namespace rt {

class SceneObject;

/// Add one to the Engine after the InputSystem (so it polls after it) and before the
/// renderer. PollInput hands this frame's pointers (Input::pointers()) to the current
/// EventSystem; Render fills CurrentUiDrawList() in screen pixels, back to front.
class UiSystem final : public Subsystem {
 public:
  UiSystem();
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// The most recently constructed system still alive, or nullptr.
  static UiSystem* Current();

  /// Routes this frame's pointers through the current event system (nothing without one).
  void PollInput() override;
  /// Builds CurrentUiDrawList() (see SetDrawListWanted).
  void Render() override;

  /// The object of the topmost graphic that catches the pointer at a screen point, laid out
  /// as things stand now; nullptr when none does.
  SceneObject* RaycastTop(Vector2 screen);
  /// Lays the interface out and fills `out` now (what Render does for the current list).
  void BuildDrawList(UiDrawList& out);
  /// Render builds the list only while `wanted` says something will draw it (a run without a
  /// renderer skips the work); null (the default) always builds.
  void SetDrawListWanted(std::function<bool()> wanted) { wanted_ = std::move(wanted); }

 private:
  UiSystem* previous_ = nullptr;
  std::function<bool()> wanted_;
};

/// Presses interface controls the way a finger would, for scenarios: each press or hold is a
/// touch of its own (finger ids from 100 up) at the centre of the object's rectangle, queued
/// for the input facility. The down lands at the next poll, a press's release one poll later
/// (so the click comes in that frame's pointer events).
class UiPointerDriver {
 public:
  /// Clicks the control on the active object `name`. Returns "" or what is wrong: "no active
  /// object 'X'", "object 'X' has no button", no rectangle, no canvas, off screen, no event
  /// system, no input.
  std::string Press(const std::string& name);
  /// down = true puts a finger on the control and keeps it there; false lifts it (at its
  /// last place, even when the object is gone meanwhile). Errors as for Press, and for
  /// lifting a finger that is not down or putting down one that already is.
  std::string Hold(const std::string& name, bool down);
  /// Lifts every held finger (a scenario ending).
  void ReleaseAll();

 private:
  std::string Target(const std::string& name, Vector2& at) const;
  struct Held {
    int finger;
    Vector2 at;
  };
  std::map<std::string, Held> held_;
  int nextFinger_ = 100;
};

}  // namespace rt
