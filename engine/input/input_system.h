#pragma once
// The input facility: once per frame, before the physics steps, it takes the window's queued
// events (input_events.h), updates keys, pointers, touches, the gamepad and the named axes, and
// applies the overrides a scenario holds. Input (input.h) reads the result.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_bindings.h"
#include "engine/input/input_events.h"

namespace rt {

/// Owns the input snapshot. Add one to the Engine as the first facility to poll; Input reads
/// the most recently constructed one still alive.
///
/// At most one change per key, mouse button, touch or gamepad button is applied per frame: a
/// release (or press) that follows another change of the same control in the same frame is
/// held over, with everything after it on that control, to the next frame. A click that comes
/// and goes between two frames is then still seen as down for one frame and up the next.
class InputSystem final : public Subsystem {
 public:
  explicit InputSystem(InputBindings bindings = DefaultInputBindings());
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  /// The most recently constructed system still alive, or nullptr.
  static InputSystem* Current();

  /// Takes the queued events and builds this frame's snapshot.
  void PollInput() override;

  void SetBindings(InputBindings bindings);
  const InputBindings& bindings() const { return bindings_; }

  /// Holds axes at fixed values (both Axis and RawAxis read the value; the axis also
  /// counts as a held button while non-zero), keys as held ("key:W" with a value > 0), and the
  /// controls of one more gamepad ("pad:LeftY" at -1..1, "pad:X" held with a value > 0), from
  /// the next poll until replaced. An empty map releases everything. Returns "" or an error
  /// naming an unbound axis, an unknown key or pad control, or a value that is not finite
  /// (then nothing changes).
  std::string SetOverrides(const std::map<std::string, float>& values);
  /// Replaces the emulated accelerometer with `tilt` while `active`.
  void SetTiltOverride(Vector3 tilt, bool active);

  /// The snapshot itself (defined in input_state.h, for the facility's own files).
  struct State;

 private:
  friend struct InputAccess;
  void Apply(const InputEvent& e);
  bool Defer(const InputEvent& e);
  void ReleaseEverything();
  void UpdateAxes(float dt);
  void BuildTouches(float dt);
  /// Canonical names of the bound keys, worked out once per set of bindings.
  void ResolveKeyNames();

  InputBindings bindings_;
  struct ResolvedKeys {
    std::vector<std::vector<std::string>> positive, negative;  // per axis
    std::vector<std::vector<std::string>> actions;             // per action
  } resolved_;
  std::unique_ptr<State> s_;
  InputSystem* previous_ = nullptr;
};

}  // namespace rt
