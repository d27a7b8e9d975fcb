#pragma once
// The input facility: once per frame, before the physics steps, it takes the window's queued
// events (input_events.h), updates keys, pointers, touches, the gamepad and the named axes, and
// applies the overrides a scenario holds. Input (input.h) reads the result.

#include <map>
#include <memory>
#include <optional>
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

  /// Replaces the bindings from the next poll. Axes and actions bound before and after keep
  /// their state: one held through the change is not pressed again.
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

  /// What a press capture listens for. Escape is always listened for too, so the player can
  /// give up waiting for a gamepad button from the keyboard.
  enum class CaptureKind { Key, GamepadButton };
  /// From the next poll, the first key known to key_code.h (or gamepad button) to go down is
  /// taken for the caller instead of the game: TakeCapturedPress() names it, and no reader
  /// (keys, buttons, axes, actions) sees that press, in its frame or while it stays held.
  /// Every other listened-for control that goes down in the same frame is held back the same
  /// way. One press ends the capture; arming again starts it afresh.
  void CapturePress(CaptureKind kind);
  /// Stops listening; a press already taken but not collected is dropped.
  void CancelCapture();
  /// Listening, or holding a taken press not collected yet.
  bool capturing() const { return capture_.has_value() || !captured_.empty(); }
  /// The press taken by the capture: a key's canonical name ("P", "Escape") or a gamepad
  /// button prefixed "pad:" ("pad:RightStick"); "" while none was taken. Collecting it ends
  /// the capture.
  std::string TakeCapturedPress();

  /// The snapshot itself (defined in input_state.h, for the facility's own files).
  struct State;

 private:
  friend struct InputAccess;
  void Apply(const InputEvent& e);
  bool Defer(const InputEvent& e);
  void ReleaseEverything();
  void UpdateAxes(float dt);
  void BuildTouches(float dt);
  /// Takes a press for the capture and keeps captured controls up until they are released.
  void HoldBackCaptured();
  /// Canonical names of the bound keys, worked out once per set of bindings.
  void ResolveKeyNames();

  InputBindings bindings_;
  struct ResolvedKeys {
    std::vector<std::vector<std::string>> positive, negative;  // per axis
    std::vector<std::vector<std::string>> actions;             // per action
  } resolved_;
  std::optional<CaptureKind> capture_;
  std::string captured_;
  std::unique_ptr<State> s_;
  InputSystem* previous_ = nullptr;
};

}  // namespace rt
