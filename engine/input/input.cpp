/*
 * Answers input queries from the running system's per-frame state and changes nothing in it except
 * the sets of unbound names already reported. Keys, gamepad buttons and actions share HeldState,
 * whose `held` and `prev` flags tell held, pressed and released apart; axes and mouse buttons
 * compare pairs of their own. The private lookups return null when there is no system or no entry,
 * and the public readers turn that null into a neutral value.
 */
#include "engine/input/input.h"

#include "engine/core/log.h"
#include "engine/input/input_state.h"

namespace rt {
namespace {

InputSystem::State* S() {
  return InputAccess::Current();
}

// Names go through CanonicalKeyName first, so `keys` must be filled under canonical names. The
// result points into that map: use it at once and do not store it.
const HeldState* Key(std::string_view name) {
  InputSystem::State* s = S();
  if (!s) return nullptr;
  auto it = s->keys.find(CanonicalKeyName(name));
  return it == s->keys.end() ? nullptr : &it->second;
}

const HeldState* PadButton(std::string_view name) {
  InputSystem::State* s = S();
  if (!s) return nullptr;
  auto it = s->padButtons.find(std::string(name));
  return it == s->padButtons.end() ? nullptr : &it->second;
}

bool Held(const HeldState* k) {
  return k && k->held;
}
// An edge, not a level: a key kept down for three frames answers true in the first one only. A
// null entry counts as up.
bool Down(const HeldState* k) {
  return k && k->held && !k->prev;
}
bool Up(const HeldState* k) {
  return k && !k->held && k->prev;
}

// The mouse shares the pointer map with touches under id 0; until that entry exists, its buttons
// read false.
const PointerData* Mouse() {
  InputSystem::State* s = S();
  if (!s) return nullptr;
  auto it = s->pointers.find(0);
  return it == s->pointers.end() ? nullptr : &it->second;
}

// Callers test this before indexing the button arrays, so -1 or 3 reads false instead of being
// used as an index.
bool ValidButton(int button) {
  return button >= 0 && button < 3;
}

const AxisState* FindAxis(std::string_view name) {
  InputSystem* system = InputSystem::Current();
  if (!system) return nullptr;
  InputSystem::State* s = S();
  auto it = s->axes.find(std::string(name));
  if (it != s->axes.end()) return &it->second;
  // A bound axis may have no entry yet and then reads 0 quietly. For an unbound one,
  // insert().second is true just the first time, so a name polled every frame logs once.
  if (!system->bindings().Find(name) && s->warnedAxes.insert(std::string(name)).second) {
    Log::Error("input axis '" + std::string(name) + "' is not set up in the bindings; it reads 0");
  }
  return nullptr;
}

const HeldState* Action(std::string_view name) {
  InputSystem* system = InputSystem::Current();
  if (!system) return nullptr;
  InputSystem::State* s = S();
  // Searches with the string_view itself, without building a string as the axis lookup does, so
  // the `actions` container must accept that key type.
  if (auto it = s->actions.find(name); it != s->actions.end()) return &it->second;
  if (!system->bindings().FindAction(name) && s->warnedActions.insert(std::string(name)).second) {
    Log::Error("input action '" + std::string(name) +
               "' is not set up in the bindings; it never fires");
  }
  return nullptr;
}

}  // namespace

bool Input::KeyHeld(KeyCode key) {
  return KeyHeld(KeyName(key));
}
bool Input::KeyHeld(std::string_view name) {
  return Held(Key(name));
}
bool Input::KeyPressed(KeyCode key) {
  return KeyPressed(KeyName(key));
}
bool Input::KeyPressed(std::string_view name) {
  return Down(Key(name));
}
bool Input::KeyReleased(KeyCode key) {
  return KeyReleased(KeyName(key));
}
bool Input::KeyReleased(std::string_view name) {
  return Up(Key(name));
}

bool Input::anyKey() {
  InputSystem::State* s = S();
  if (!s) return false;
  for (const auto& [name, k] : s->keys) {
    if (k.held) return true;
  }
  // Mouse buttons count as keys here; gamepad buttons are not looked at.
  for (int b = 0; b < 3; ++b) {
    if (MouseHeld(b)) return true;
  }
  return false;
}

bool Input::anyKeyDown() {
  InputSystem::State* s = S();
  if (!s) return false;
  for (const auto& [name, k] : s->keys) {
    // One fresh press is enough, whatever else is down: with W held, pressing E still gives true.
    if (Down(&k)) return true;
  }
  for (int b = 0; b < 3; ++b) {
    if (MousePressed(b)) return true;
  }
  return false;
}

bool Input::MouseHeld(int button) {
  const PointerData* m = Mouse();
  return m && ValidButton(button) && m->buttons[button];
}
bool Input::MousePressed(int button) {
  const PointerData* m = Mouse();
  return m && ValidButton(button) && m->buttons[button] && !m->prevButtons[button];
}
bool Input::MouseReleased(int button) {
  const PointerData* m = Mouse();
  return m && ValidButton(button) && !m->buttons[button] && m->prevButtons[button];
}
Vector3 Input::mousePosition() {
  const PointerData* m = Mouse();
  return m ? Vector3{m->position.x, m->position.y, 0} : Vector3{};
}
Vector2 Input::mouseScrollDelta() {
  InputSystem::State* s = S();
  return s ? s->scroll : Vector2{};
}
bool Input::mousePresent() {
  InputSystem::State* s = S();
  return s && s->mouseKnown;
}

int Input::touchCount() {
  return static_cast<int>(touches().size());
}
Touch Input::TouchAt(int index) {
  const std::vector<Touch>& all = touches();
  // Compared as int so that a negative index is caught before the cast to size_t would turn it
  // into a huge one.
  if (index < 0 || index >= static_cast<int>(all.size())) return Touch{};
  return all[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
  // Gives the returned reference something to refer to when no system runs. Otherwise the
  // reference is to the live state, so copy the list to keep it past this frame.
  static const std::vector<Touch> none;
  InputSystem::State* s = S();
  return s ? s->touches : none;
}

float Input::Axis(std::string_view name) {
  const AxisState* a = FindAxis(name);
  return a ? a->value : 0.f;
}
float Input::RawAxis(std::string_view name) {
  const AxisState* a = FindAxis(name);
  return a ? a->raw : 0.f;
}
float Input::Axis(std::string_view name, bool raw) {
  return raw ? RawAxis(name) : Axis(name);
}
bool Input::ButtonHeld(std::string_view name) {
  const AxisState* a = FindAxis(name);
  return a && a->held;
}
bool Input::ButtonPressed(std::string_view name) {
  const AxisState* a = FindAxis(name);
  return a && a->held && !a->prevHeld;
}
bool Input::ButtonReleased(std::string_view name) {
  const AxisState* a = FindAxis(name);
  return a && !a->held && a->prevHeld;
}

bool Input::ActionHeld(std::string_view name) {
  return Held(Action(name));
}
bool Input::ActionPressed(std::string_view name) {
  return Down(Action(name));
}
bool Input::ActionReleased(std::string_view name) {
  return Up(Action(name));
}

Vector3 Input::acceleration() {
  InputSystem::State* s = S();
  // The fallback is a level device at rest, not zero: x and y show no tilt while z still carries 1
  // g.
  return s ? s->acceleration : Vector3{0, 0, -1};
}
bool Input::gamepadConnected() {
  InputSystem::State* s = S();
  return s && s->padConnected;
}
bool Input::activeGamepadLost() {
  InputSystem::State* s = S();
  return s && s->activePadLost;
}
float Input::GamepadAxis(std::string_view name) {
  InputSystem::State* s = S();
  if (!s) return 0;
  auto it = s->padAxes.find(std::string(name));
  return it == s->padAxes.end() ? 0.f : it->second;
}
bool Input::GamepadButtonHeld(std::string_view name) {
  return Held(PadButton(name));
}
bool Input::GamepadButtonPressed(std::string_view name) {
  return Down(PadButton(name));
}
bool Input::GamepadButtonReleased(std::string_view name) {
  return Up(PadButton(name));
}

int Input::screenWidth() {
  InputSystem::State* s = S();
  return s ? static_cast<int>(s->screen.x) : 1280;
}
int Input::screenHeight() {
  InputSystem::State* s = S();
  return s ? static_cast<int>(s->screen.y) : 720;
}
bool Input::hasFocus() {
  InputSystem::State* s = S();
  // Unlike the other yes/no readers, this one is true without a system, so code that pauses on
  // lost focus keeps running.
  return !s || s->focus;
}
const std::vector<PointerState>& Input::pointers() {
  static const std::vector<PointerState> none;
  InputSystem::State* s = S();
  return s ? s->pointerList : none;
}

}  // namespace rt
