#pragma once
// What the game reads of the player's input: keys, the mouse, touches, named axes, the
// accelerometer and the gamepad. A snapshot taken once per frame, before the physics steps, so
// every step and frame call of a frame sees the same values ("went down this frame" stays true
// for every step of that frame).
//
// The readers answer from the running InputSystem (input_system.h); without one every key is
// up, every axis 0 and the screen 1280 x 720.

#include <string_view>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/vector.h"

namespace rt {

/// Where a touch is in its life. A touch is listed with Ended in the frame its finger lifts
/// and is gone the frame after. Canceled is never produced here (a lost window focus ends
/// touches as Ended), but readers should treat it as Ended.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// One finger on the screen. The mouse is finger 0 while its primary button is held.
struct Touch {
  int fingerId = 0;
  /// Screen pixels, origin bottom-left.
  Vector2 position;
  /// Change of `position` since the previous frame, in pixels; zero in the Began frame.
  Vector2 deltaPosition;
  /// Real seconds since the previous frame.
  float frameDelta = 0;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

/// A pointer as the interface's event system sees it: the mouse (id 0, present once the
/// window has reported it, pressed while its primary button is held) or a touch (present
/// while down and in the frame it lifts).
struct PointerState {
  int id = 0;
  Vector2 position;  ///< screen pixels, origin bottom-left
  Vector2 delta;     ///< pixels moved since the previous frame
  bool pressed = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  bool isMouse = false;
};

/// Static readers of the current frame's input snapshot.
class Input {
 public:
  // --- keys (by code or by the window's key name, see key_code.h) ---
  /// Held this frame.
  static bool KeyHeld(KeyCode key);
  static bool KeyHeld(std::string_view name);
  /// Went down this frame (true for one frame per press, in every step of that frame).
  static bool KeyPressed(KeyCode key);
  static bool KeyPressed(std::string_view name);
  /// Went up this frame.
  static bool KeyReleased(KeyCode key);
  static bool KeyReleased(std::string_view name);
  /// Any key or mouse button held / went down this frame.
  static bool anyKey();
  static bool anyKeyDown();

  // --- mouse (0 primary, 1 secondary, 2 middle; other numbers read false) ---
  static bool MouseHeld(int button);
  static bool MousePressed(int button);
  static bool MouseReleased(int button);
  /// Screen pixels, origin bottom-left, z = 0; (0, 0, 0) until the window reports the mouse.
  static Vector3 mousePosition();
  /// Wheel notches this frame (y: positive away from the player).
  static Vector2 mouseScrollDelta();
  /// True once the window has reported a mouse.
  static bool mousePresent();

  // --- touches, in the order the fingers went down ---
  static int touchCount();
  /// The touch at `index` (0..touchCount()-1); a default Touch when out of range.
  static Touch TouchAt(int index);
  static const std::vector<Touch>& touches();

  // --- named axes ("Horizontal", "Vertical", "Jump", "Mouse X", "Mouse Y", ...) ---
  /// Smoothed value: keys ramp toward -1/0/+1 at the binding's sensitivity and fall back at
  /// its gravity (units per second), snapping through 0 on reversal; sticks and the mouse are
  /// not smoothed. An axis that is not bound logs one error and reads 0.
  static float Axis(std::string_view name);
  /// Unsmoothed value: -1, 0 or +1 from keys, the stick value past the dead zone, or the
  /// scaled mouse movement of this frame.
  static float RawAxis(std::string_view name);
  /// RawAxis when `raw`, else Axis.
  static float Axis(std::string_view name, bool raw);
  /// A positive key or gamepad button of the axis is held / went down / went up this frame.
  static bool ButtonHeld(std::string_view name);
  static bool ButtonPressed(std::string_view name);
  static bool ButtonReleased(std::string_view name);

  // --- named actions ("Interact", "Phone", "Pause", ...: input_bindings.h) ---
  /// One of the action's keys or gamepad buttons is held / the action went down / went up
  /// this frame. An action that is not bound logs one error and reads false.
  static bool ActionHeld(std::string_view name);
  static bool ActionPressed(std::string_view name);
  static bool ActionReleased(std::string_view name);

  // --- devices ---
  /// The accelerometer in g: (0, 0, -1) for a device lying face up. On the desktop it is
  /// emulated from the tilt axes of the bindings (keys or a stick), x and y each in -1..1.
  static Vector3 acceleration();
  static bool gamepadConnected();
  /// The pad the player used last (the latest to push a stick or press a button) was
  /// unplugged this frame. A pad never used, or one the player has not touched since another
  /// took over, goes without notice.
  static bool activeGamepadLost();
  /// A gamepad axis by name ("LeftX", "LeftY", "RightX", "RightY", "TriggerLeft",
  /// "TriggerRight"), -1..1 with y up, before any dead zone; 0 when absent. With several
  /// pads, the one pushed furthest.
  static float GamepadAxis(std::string_view name);
  /// A gamepad button by name ("A", "B", "X", "Y", "Start", ...).
  static bool GamepadButtonHeld(std::string_view name);
  static bool GamepadButtonPressed(std::string_view name);
  static bool GamepadButtonReleased(std::string_view name);

  // --- the screen and the window ---
  /// Screen size in pixels: 1280 x 720 until the window reports a size.
  static int screenWidth();
  static int screenHeight();
  /// False after the window lost focus, until it gains it again.
  static bool hasFocus();
  /// Every pointer the interface should route this frame, mouse first, then touches in the
  /// order they went down.
  static const std::vector<PointerState>& pointers();
};

}  // namespace rt
